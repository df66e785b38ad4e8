// The coordinate grid on picWeg and the three controls of the scale: the box txtSkala, the scroll
// bar hscSkala and the buttons "- 1" (Command7) and "+ 1" (Command6).
//
// The box may run ahead of the scroll bar: the buttons carry it up to 100 while the scroll bar
// stops at 60. Each button click follows a fixed order of drawing and assignments, and the quirks
// that result are what the user sees: above 60 "+ 1" draws the grid one step behind the box, and
// "- 1" always ends with the grid alone.
#include "view/walk_view.h"

#include "toolkit/look.h"
#include "toolkit/numbers.h"
#include "view/walk_look.h"

#include <cmath>

namespace korvanta {

WalkView::WalkView(const StepTable& table, Controls controls, TallyKeeper& tally)
    : m_table(table),
      picWeg(controls.picWeg),
      txtSkala(controls.txtSkala),
      hscSkala(controls.hscSkala),
      txtxakt(controls.txtxakt),
      txtyakt(controls.txtyakt),
      m_tally(tally)
{
}

// Clears picWeg and draws the grid for the scale a = txtSkala rounded: user coordinates from
// (-a, a) at the top-left to (a, -a) at the bottom-right, 2a + 1 vertical and horizontal lines
// 1 pixel wide, light grey with dark-grey axes, and a black dot 10 pixels wide on the origin.
// Leaves ForeColor black and DrawWidth 10.
void WalkView::DrawGrid()
{
    picWeg.Cls();
    // 64 bits: a is at most 100 through the controls, but -a must not overflow for any text.
    const qint64 a = RoundToInt(txtSkala.number());
    picWeg.Scale(double(-a), double(a), double(a), double(-a));
    picWeg.setDrawWidth(1);
    picWeg.setForeColor(kGridGrey);
    const float low = float(-a);
    const float high = float(a);
    // Lines a pixel or more apart cannot share pixels, as at every scale of the controls.
    const QPointF unit = picWeg.toPixel(1, 1) - picWeg.toPixel(0, 0);
    const bool ownPixels = std::abs(unit.x()) >= 1 && std::abs(unit.y()) >= 1;
    for (qint64 i = -a; i <= a; ++i) {
        if (!ownPixels)
            i = lastLineOnSamePixels(i, a);
        if (i == 0)
            picWeg.setForeColor(kAxisGrey);
        const float line = float(i);
        picWeg.Line(line, low, line, high);  // x = i
        picWeg.Line(low, line, high, line);  // y = i
        // Later light lines cross the axes and cover their pixels there.
        picWeg.setForeColor(kGridGrey);
    }
    picWeg.setForeColor(kOriginBlack);
    picWeg.setDrawWidth(kOriginDotWidth);
    picWeg.PSet(0, 0);
}

// Grid lines closer together than a pixel cover each other: when the lines x = i..k fall into one
// pixel column and y = i..k into one pixel row, lines k cover all the others, whatever their
// colour. Returns that k (i itself at the scales of the controls, where each line has its own
// pixels), so that a scale far beyond them, which only a text assigned by a routine can hold,
// still draws at once and gives the same picture.
qint64 WalkView::lastLineOnSamePixels(qint64 i, qint64 a) const
{
    // Where line k is drawn: at its coordinate in single precision.
    const auto pixelOf = [this](qint64 k) { return picWeg.pixelAt(float(k), float(k)); };
    const QPoint first = pixelOf(i);
    const auto same = [&](qint64 k) { return pixelOf(k) == first; };
    if (i == a || !same(i + 1))
        return i;
    // Columns and rows change monotonically with the line: search the end of the run.
    qint64 low = i + 1;   // on the same pixels
    qint64 high = a + 1;  // beyond the run, or beyond the last line
    while (high - low > 1) {
        const qint64 middle = low + (high - low) / 2;
        (same(middle) ? low : high) = middle;
    }
    return low;
}

// The scroll bar was clicked or dragged, or a routine moved it: its value becomes the scale, and
// grid and walk are drawn at it.
void WalkView::ScaleChanged()
{
    txtSkala.setText(FormatPlain(hscSkala.value()));
    DrawWalk();
}

// "+ 1": the grid at the old scale first; then the box goes one up (up to 100), and the scroll bar
// follows while the new value is at most 60, which redraws grid and walk at the new scale.
void WalkView::ScaleUp()
{
    DrawGrid();
    const double scale = txtSkala.number();
    if (scale < 100) {
        txtSkala.setText(FormatSigned(scale + 1));
        if (txtSkala.number() < 61)
            hscSkala.setValue(hscSkala.value() + 1);
    }
}

// "- 1": the box goes one down (not below 6) and the scroll bar follows, which redraws grid and
// walk; last the grid is drawn alone at the new scale.
void WalkView::ScaleDown()
{
    const double scale = txtSkala.number();
    if (scale > 6) {
        txtSkala.setText(FormatSigned(scale - 1));
        if (txtSkala.number() > 5)
            hscSkala.setValue(hscSkala.value() - 1);
    }
    DrawGrid();
}

}  // namespace korvanta
