// What a drawing surface drew since its last erase, in its own user coordinates: each line, box,
// dot and text with its pen, and each change of the coordinates. A view that shows the drawing at
// another size (the board view) draws these shapes anew at that size, so every line lies where
// that size's mapping puts it and keeps its own width, instead of an enlarged picture.
//
// Bounded like the raster's own list (Raster::kDrawnCapacity shapes): a drawing with more shapes
// (a search dotting endpoints) is no longer recorded until the next erase, and `kept` says so.
// A picture put back (undo, redo) is not known as shapes in user coordinates either.
#pragma once

#include "toolkit/surface_mapping.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <vector>

namespace korvanta {

struct SurfaceRecord {
    enum class Kind : std::uint8_t {
        Line,       // from (x1, y1) to (x2, y2), `width` pixels wide
        Box,        // the rectangle with corners (x1, y1), (x2, y2), its border `width` wide
        FilledBox,  // the same rectangle filled
        Dot,        // a round dot `width` wide at (x1, y1)
        Text,       // texts[index], in rgb
        Scale,      // mappings[index] is in force from here on
    };
    struct Shape {
        Kind kind;
        int width;
        QRgb rgb;
        float x1;
        float y1;
        float x2;
        float y2;
        int index;
    };
    struct Text {
        QPointF topLeft;  // in user coordinates
        QString text;
        QFont font;
    };

    std::vector<Shape> shapes;
    std::vector<Text> texts;
    std::vector<SurfaceMapping> mappings;
    // False when the drawing since the last erase is not (wholly) recorded.
    bool kept = true;
};

}  // namespace korvanta
