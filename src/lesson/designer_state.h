// What "Neu" brings back: the state of every control that routines change, as createControls left
// it (the designer state), recorded once when the window is built.
#pragma once

#include "app/form1.h"

#include <vector>

namespace korvanta {

struct Form1::DesignerState {
    struct Box {
        TextBox* box;
        QString text;
        QColor back;
    };
    struct List {
        MultiLineTextBox* box;
        QString text;
    };
    struct Place {
        Control* control;
        int left;
        int top;
        bool visible;
    };
    std::vector<Box> boxes;     // every single-line text box
    std::vector<List> lists;    // the result list and the log
    std::vector<Place> places;  // every control a routine moves, shows or hides
    int laufZeigen = 0;         // Check1
    int scale = 0;              // hscSkala
};

}  // namespace korvanta
