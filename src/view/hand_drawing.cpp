// Hand drawing on picWeg and the cursor cross that follows the pointer.
//
// The cross (lineX, lineY) and the rubber band (Line5) are line shapes over the drawing: they move
// without touching it, and clearing the surface leaves them. Segments drawn by hand are drawing
// and vanish with the next grid.
#include "view/hand_drawing.h"

#include "toolkit/look.h"
#include "view/walk_view.h"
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

HandDrawing::HandDrawing(Controls controls, WalkView& view)
    : picWeg(controls.picWeg),
      txtKoordinate(controls.txtKoordinate),
      lineX(controls.lineX),
      lineY(controls.lineY),
      Line5(controls.Line5),
      m_view(view)
{
}

// Shows the grid point nearest to the pointer in txtKoordinate(0..1), the cross on that point, and
// pulls the rubber band's second end to it (also while it is hidden). The hint bar has shown the
// surface's hint before.
void HandDrawing::PointerMoved(double x, double y)
{
    const double gridX = snap(x);
    const double gridY = snap(y);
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
void HandDrawing::PointerPressed(double x, double y)
{
    const double gridX = snap(x);
    const double gridY = snap(y);
    if (m_handClick == 0) {
        m_handStartX = gridX;
        m_handStartY = gridY;
        Line5.setVisible(true);
        Line5.setX1(gridX);
        Line5.setY1(gridY);
        Line5.setX2(gridX);
        Line5.setY2(gridY);
    } else {
        m_handEndX = gridX;
        m_handEndY = gridY;
        picWeg.setForeColor(QBColor(5));
        picWeg.setDrawWidth(3);
        picWeg.Line(Single(m_handStartX), Single(m_handStartY), Single(m_handEndX), Single(m_handEndY));
        Line5.setVisible(false);
    }
    m_handClick = 1 - m_handClick;
}

// "x": the grid alone; a segment begun is dropped.
void HandDrawing::ClearDrawing()
{
    m_view.DrawGrid();
    Line5.setVisible(false);
    m_handClick = 0;
}

// "cl": grid and walk without the segments drawn by hand; a segment begun is dropped.
void HandDrawing::ClearHandDrawing()
{
    m_view.DrawWalk();
    Line5.setVisible(false);
    m_handClick = 0;
}

// The pointer has left the surface: the cross goes.
void HandDrawing::HideCross()
{
    lineX.setVisible(false);
    lineY.setVisible(false);
}

void HandDrawing::Reset()
{
    m_handClick = 0;
    m_handStartX = m_handStartY = m_handEndX = m_handEndY = 0;
}

}  // namespace korvanta
