// The designer state, recorded and put back.
#include "lesson/designer_state.h"

#include "toolkit/quiet_changes.h"

namespace korvanta {

void DesignerState::RecordBox(TextBox& box)
{
    m_boxes.push_back({&box, box.text(), box.backColor()});
    RecordPlace(box);
}

void DesignerState::RecordList(MultiLineTextBox& box)
{
    m_lists.push_back({&box, box.text()});
}

void DesignerState::RecordPlace(Control& control)
{
    m_places.push_back({&control, control.left(), control.top(), control.visible()});
}

void DesignerState::RecordCheckBox(CheckBox& box)
{
    m_checkBoxes.push_back({&box, box.value()});
}

void DesignerState::RecordScrollBar(ScrollBar& bar)
{
    m_scrollBars.push_back({&bar, bar.value()});
}

void DesignerState::RecordHiddenLine(LineShape& line)
{
    m_lines.push_back(&line);
}

// Restoring the designer state is no edit: the boxes' change behaviours stay quiet, since they
// would run the step-count cascade against a half-restored window.
void DesignerState::Restore() const
{
    for (const Box& box : m_boxes) {
        const QuietChanges quiet(*box.box);
        box.box->setText(box.text);
        box.box->setBackColor(box.back);
    }
    for (const Place& place : m_places) {
        place.control->setLeft(place.left);
        place.control->setTop(place.top);
        place.control->setVisible(place.visible);
    }
    for (const List& list : m_lists)
        list.box->setText(list.text);
    for (const Value& check : m_checkBoxes)
        check.box->setValue(check.value);
    for (const Scroll& scroll : m_scrollBars) {
        const QuietChanges quiet(*scroll.bar);
        scroll.bar->setValue(scroll.value);
    }
    for (LineShape* line : m_lines)
        line->setVisible(false);
}

}  // namespace korvanta
