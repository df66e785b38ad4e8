// The length boxes show the direction of their step: the box of a horizontal step drops to the
// lower row, that of a vertical step rises to the upper row, and each direction has its colour.
#include "panel/parameter_panel.h"

#include "toolkit/look.h"
#include "walk/step_table.h"

#include <array>

namespace korvanta {

namespace {

// Tops of the length boxes inside Frame1, in twips.
constexpr int kUpperRow = 1920;   // direction code greater than 1
constexpr int kMiddleRow = 2040;  // designer position, and after a reset
constexpr int kLowerRow = 2160;   // direction code 1 or less

// Colours of the length boxes by direction code 0..3 (palette entries 12, 13, 10 and 11), as
// plain RGBA values; a reset box is light red like a step to the left.
const std::array<QRgb, 4> kCodeColours = {QBColor(12).rgba(), QBColor(13).rgba(), QBColor(10).rgba(),
                                          QBColor(11).rgba()};

}  // namespace

// Moves and colours the length boxes of the active columns by their direction codes. A code
// that is none of 0..3 moves its box by the same test and keeps its colour. Writing the top or
// colour a box already has costs a comparison.
void ParameterPanel::MarkLengthBoxes()
{
    const int last = m_table.last();
    for (int i = 0; i <= last; ++i) {
        TextBox& box = m_table.txtds[i];
        const double code = m_table.txtSchritt[i].number();
        box.setTop(code > 1 ? kUpperRow : kLowerRow);
        // A table instead of a test per code: the codes of a search change from one combination
        // to the next, and a branch per code would be mispredicted as often.
        if (code >= 0 && code <= 3 && code == int(code))
            box.setBackRgb(kCodeColours[std::size_t(code)]);
    }
}

// The length box of a column in the colour of a direction code 0..3; other codes change nothing.
void ParameterPanel::ColourLengthBox(int index, int code)
{
    if (code >= 0 && code <= 3)
        m_table.txtds[index].setBackRgb(kCodeColours[std::size_t(code)]);
}

// The length boxes of the active columns back on the middle row, in light red.
void ParameterPanel::ResetLengthBoxes()
{
    const int last = m_table.last();
    for (int i = 0; i <= last; ++i) {
        m_table.txtds[i].setTop(kMiddleRow);
        m_table.txtds[i].setBackRgb(kCodeColours[0]);
    }
}

}  // namespace korvanta
