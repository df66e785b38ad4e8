// What "Neu" brings back: the state of every control that routines change, as the window's
// layout left it (the designer state), recorded once when the window is built and put back with
// no change behaviour running.
#pragma once

#include "toolkit/control.h"
#include "toolkit/controls.h"
#include "toolkit/shapes.h"
#include "toolkit/text_box.h"

#include <QColor>
#include <QString>

#include <vector>

namespace korvanta {

class DesignerState {
public:
    // Recording, control by control, as the layout left them.
    void RecordBox(TextBox& box);          // text, colour, place and visibility
    void RecordList(MultiLineTextBox& box);  // text
    void RecordPlace(Control& control);    // place and visibility
    void RecordCheckBox(CheckBox& box);    // value
    void RecordScrollBar(ScrollBar& bar);  // value
    void RecordHiddenLine(LineShape& line);  // hidden again on restoring

    // Every recorded control back to its recorded state; no change behaviour runs.
    void Restore() const;

private:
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
    struct Value {
        CheckBox* box;
        int value;
    };
    struct Scroll {
        ScrollBar* bar;
        int value;
    };
    std::vector<Box> m_boxes;
    std::vector<List> m_lists;
    std::vector<Place> m_places;
    std::vector<Value> m_checkBoxes;
    std::vector<Scroll> m_scrollBars;
    std::vector<LineShape*> m_lines;
};

}  // namespace korvanta
