// The design of a drawing surface laid out like the window's picWeg (5415 twips square, flat,
// black on white, its font for printed numbers), for tests that make a surface of their own.
#pragma once

#include "toolkit/control.h"
#include "toolkit/look.h"

namespace korvanta {

inline Design PicWegDesign()
{
    return {.left = 0,
            .top = 0,
            .width = 5415,
            .height = 5415,
            .font = MakeFont(Face::MsSansSerif, 8.25, true),
            .back = Qt::white,
            .fore = Qt::black,
            .flat = true};
}

}  // namespace korvanta
