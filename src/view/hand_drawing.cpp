// Hand drawing on picWeg and the cursor cross that follows the pointer.
//
// The cross (lineX, lineY) and the rubber band (Line5) are line shapes over the drawing: they move
// without touching it, and clearing the surface leaves them. Segments drawn by hand are drawing
// and vanish with the next grid.
#include "app/form1.h"
#include "hints/hint_texts.h"
#include "toolkit/look.h"
#include "toolkit/numbers.h"

#include <cmath>

namespace korvanta {

namespace {

// The grid coordinate nearest to a user coordinate, halves going up: 2.5 -> 3, -2.5 -> -2.
double snap(double v)
{
    return std::floor(v + 0.5);
}

}  // namespace

// Shows the hint of the surface, the grid point nearest to the pointer in txtKoordinate(0..1),
// the cross on that point and pulls the rubber band's second end to it (also while it is hidden).
void Form1::PointerMoved(double x, double y)
{
    const double gridX = snap(x);
    const double gridY = snap(y);
    txtHilfe.setText(kHintDrawingSurface);
    txtKoordinate[0].setText(FormatPlain(gridX));
    txtKoordinate[1].setText(FormatPlain(gridY));
    lineY.setVisible(true);
    lineX.setVisible(true);
    lineY.setX1(gridX - 0.5);
    lineY.setY1(gridY - 0.5);
    lineY.setX2(gridX + 0.5);
    lineY.setY2(gridY + 0.5);
    lineX.setX1(gridX - 0.5);
    lineX.setY1(gridY + 0.5);
    lineX.setX2(gridX + 0.5);
    lineX.setY2(gridY - 0.5);
    Line5.setX2(gridX);
    Line5.setY2(gridY);
}

// Any button: the first click takes the grid point under the pointer as the start of a segment
// and shows the rubber band from it; the second draws the segment in magenta, 3 pixels wide, in
// the coordinates now in force, and hides the rubber band.
void Form1::PointerPressed(double x, double y)
{
    const double gridX = snap(x);
    const double gridY = snap(y);
    if (handClick == 0) {
        handStartX = gridX;
        handStartY = gridY;
        Line5.setVisible(true);
        Line5.setX1(gridX);
        Line5.setY1(gridY);
        Line5.setX2(gridX);
        Line5.setY2(gridY);
    } else {
        handEndX = gridX;
        handEndY = gridY;
        picWeg.setForeColor(QBColor(5));
        picWeg.setDrawWidth(3);
        picWeg.Line(Single(handStartX), Single(handStartY), Single(handEndX), Single(handEndY));
        Line5.setVisible(false);
    }
    handClick = 1 - handClick;
}

// "x": the grid alone; a segment begun is dropped.
void Form1::ClearDrawing()
{
    DrawGrid();
    Line5.setVisible(false);
    handClick = 0;
}

// "cl": grid and walk without the segments drawn by hand; a segment begun is dropped.
void Form1::ClearHandDrawing()
{
    DrawWalk();
    Line5.setVisible(false);
    handClick = 0;
}

}  // namespace korvanta
