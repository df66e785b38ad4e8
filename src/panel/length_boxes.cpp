// The length boxes show the direction of their step: the box of a horizontal step drops to the
// lower row, that of a vertical step rises to the upper row, and each direction has its colour.
#include "app/form1.h"
#include "walk/step_table.h"

namespace korvanta {

namespace {

// Tops of the length boxes inside Frame1, in twips.
constexpr int kUpperRow = 1920;   // direction code greater than 1
constexpr int kMiddleRow = 2040;  // designer position, and after a reset
constexpr int kLowerRow = 2160;   // direction code 1 or less

// Colours of the length boxes by direction code, as plain RGBA values (palette entries 12, 13,
// 10 and 11); a reset box is light red.
const QRgb kLinks = QBColor(12).rgba();
const QRgb kRechts = QBColor(13).rgba();
const QRgb kRunter = QBColor(10).rgba();
const QRgb kHoch = QBColor(11).rgba();

} // namespace

// Moves and colours the length boxes of the active columns by their direction codes. A code
// that is none of 0..3 moves its box by the same test and keeps its colour. Writing the top or
// colour a box already has costs a comparison.
void Form1::MarkLengthBoxes()
{
    const int last = LastActiveColumn(txtN.number(), kStepColumns);
    for (int i = 0; i <= last; ++i) {
        TextBox& box = txtds[i];
        const double code = txtSchritt[i].number();
        if (code > 1) {
            box.setTop(kUpperRow);
            if (code == 2)
                box.setBackRgb(kRunter);
            if (code == 3)
                box.setBackRgb(kHoch);
        } else {
            box.setTop(kLowerRow);
            if (code == 0)
                box.setBackRgb(kLinks);
            if (code == 1)
                box.setBackRgb(kRechts);
        }
    }
}

// The length boxes of the active columns back on the middle row, in light red.
void Form1::ResetLengthBoxes()
{
    const int last = LastActiveColumn(txtN.number(), kStepColumns);
    for (int i = 0; i <= last; ++i) {
        txtds[i].setTop(kMiddleRow);
        txtds[i].setBackRgb(kLinks);
    }
}

} // namespace korvanta
