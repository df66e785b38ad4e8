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
#include "view/grid_lines.h"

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
    DrawOwed();
    DrawGridAt(RoundToInt(txtSkala.number()));
}

void WalkView::DrawGridAt(int scale)
{
    // 64 bits: a is at most 100 through the controls, but -a must not overflow for any text.
    DrawGridLines(picWeg, scale);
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
