// The walk on picWeg, and the dot that marks the endpoint of the latest evaluation.
#include "app/form1.h"
#include "toolkit/look.h"
#include "view/walk_look.h"
#include "walk/step_table.h"

namespace korvanta {

// Redraws the grid, then follows the step table from the origin: each step a blue segment
// 2 pixels wide, a red dot 5 pixels wide on its start and end, and a black dot 8 pixels wide on
// the end of the last step (column N), drawn last. Codes other than exactly 0..3 move nothing.
// The walk is computed here from the boxes, so an edited table shows without evaluation, with the
// evaluation's rule for each step. Coordinates keep their fractions; they reach the surface in
// single precision, where points beyond its range are not drawn.
void Form1::DrawWalk()
{
    DrawGrid();
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    const double n = txtN.number();
    const int last = LastActiveColumn(n, kStepColumns);
    for (int i = 0; i <= last; ++i) {
        MoveByCode(txtSchritt[i].number(), txtds[i].number(), x1, y1);
        picWeg.setDrawWidth(kSegmentWidth);
        picWeg.setForeColor(kSegmentBlue);
        picWeg.Line(Single(x0), Single(y0), Single(x1), Single(y1));
        picWeg.setDrawWidth(kStepDotWidth);
        picWeg.setForeColor(kStepDotRed);
        picWeg.PSet(Single(x0), Single(y0));
        if (i == n) {
            picWeg.setDrawWidth(kEndDotWidth);
            picWeg.setForeColor(kEndDotBlack);
        }
        picWeg.PSet(Single(x1), Single(y1));
        x0 = x1;
        y0 = y1;
    }
}

// A dark-red dot 6 pixels wide at the endpoint in txtxakt, txtyakt, on top of the drawing.
void Form1::MarkEndpoint()
{
    picWeg.setDrawWidth(6);
    picWeg.setForeColor(RGB(200, 50, 50));
    picWeg.PSet(Single(txtxakt.number()), Single(txtyakt.number()));
}

}  // namespace korvanta
