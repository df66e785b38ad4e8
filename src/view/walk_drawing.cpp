// The walk on picWeg, and the dot that marks the endpoint of the latest evaluation.
#include "view/walk_view.h"

#include "toolkit/numbers.h"
#include "view/walk_look.h"
#include "walk/block_search.h"
#include "walk/step_columns.h"
#include "walk/step_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvanta {

// Redraws the grid, then follows the step table from the origin: each step a blue segment
// 2 pixels wide, a red dot 5 pixels wide on its start and end, and a black dot 8 pixels wide on
// the end of the last step (column N), drawn last. Codes other than exactly 0..3 move nothing.
// The walk is computed here from the boxes, so an edited table shows without evaluation, with the
// evaluation's rule for each step. Coordinates keep their fractions; they reach the surface in
// single precision, where points beyond its range are not drawn.
void WalkView::DrawWalk()
{
    DrawWalkSteps(kStepColumns);
}

// The walk as DrawWalk draws it, up to its first `steps` steps: the last step drawn ends on a red
// dot unless it is the walk's last, so all steps draw exactly DrawWalk's picture. While the
// drawing is held, DrawWalk keeps the walk instead (and drops an endpoint kept before it, which
// the walk's grid would cover).
void WalkView::DrawWalkSteps(int steps)
{
    if (m_held && steps >= kStepColumns) {
        TakeWalk(m_owedWalk);
        m_walkOwed = true;
        m_dotOwed = false;
        return;
    }
    DrawOwed();
    DrawWalkOf(TableWalk{m_table, RoundToInt(txtSkala.number()), m_table.txtN.number(), m_table.last()}, steps);
}

double WalkView::TableWalk::code(int i) const
{
    return table.txtSchritt[i].number();
}

double WalkView::TableWalk::length(int i) const
{
    return table.txtds[i].number();
}

void WalkView::TakeWalk(Walk& walk) const
{
    walk.scale = RoundToInt(txtSkala.number());
    walk.n = m_table.txtN.number();
    walk.last = m_table.last();
    for (int i = 0; i <= walk.last; ++i) {
        walk.codes[std::size_t(i)] = m_table.txtSchritt[i].number();
        walk.lengths[std::size_t(i)] = m_table.txtds[i].number();
    }
}

template <class Source>
void WalkView::DrawWalkOf(const Source& walk, int steps)
{
    DrawGridAt(walk.scale);
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    const double n = walk.n;
    const int last = std::min(walk.last, steps - 1);
    for (int i = 0; i <= last; ++i) {
        MoveByCode(walk.code(i), walk.length(i), x1, y1);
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

// A dark-red dot 6 pixels wide at the endpoint in txtxakt, txtyakt, on top of the drawing. While
// the drawing is held and a walk is kept, the dot is kept with it; a second one draws both first.
void WalkView::MarkEndpoint()
{
    const float x = Single(txtxakt.number());
    const float y = Single(txtyakt.number());
    if (m_held && m_walkOwed && !m_dotOwed) {
        m_owedDotX = x;
        m_owedDotY = y;
        m_dotOwed = true;
        return;
    }
    DrawOwed();
    DotAt(x, y);
}

void WalkView::DotAt(float x, float y)
{
    SetEndpointPen();
    picWeg.PSet(x, y);
}

void WalkView::DrawOwed()
{
    if (!m_walkOwed)
        return;
    m_walkOwed = false;
    DrawWalkOf(m_owedWalk, kStepColumns);
    if (m_dotOwed) {
        m_dotOwed = false;
        DotAt(m_owedDotX, m_owedDotY);
    }
}

void WalkView::PayDrawing()
{
    m_held = false;
    DrawOwed();
}

namespace {

// Pixels around the drawable area in which a dot's centre can lie and still touch it.
constexpr double kMargin = 8;
// Beyond every endpoint of usable lengths: the bound of the dots' rectangle on a degenerate scale.
constexpr double kFar = 1099511627776.0;  // 2^40

// The grid points from the lower of two user coordinates to the higher one, kept within kFar;
// coordinates that are no numbers (a degenerate scale) give the whole range.
std::pair<std::int64_t, std::int64_t> gridRange(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return {-std::int64_t(kFar), std::int64_t(kFar)};
    return {std::int64_t(std::floor(std::clamp(std::min(a, b), -kFar, kFar))),
            std::int64_t(std::ceil(std::clamp(std::max(a, b), -kFar, kFar)))};
}

}  // namespace

void WalkView::SetEndpointPen()
{
    picWeg.setDrawWidth(kEndpointDotWidth);
    picWeg.setForeColor(kEndpointRed);
}

// Only the grid points whose dot can touch the drawable area are dotted (a dot is 6 pixels wide).
void WalkView::DotEndpoints(const BlockSearch& passed)
{
    DrawOwed();
    SetEndpointPen();
    const QSize area = picWeg.areaSize();
    const QPointF corner1 = picWeg.toUser(QPointF(-kMargin, -kMargin));
    const QPointF corner2 = picWeg.toUser(QPointF(area.width() + kMargin, area.height() + kMargin));
    const auto [x0, x1] = gridRange(corner1.x(), corner2.x());
    const auto [y0, y1] = gridRange(corner1.y(), corner2.y());
    passed.forEachDot(x0, y0, x1, y1, [this](std::int64_t x, std::int64_t y) {
        picWeg.PSet(Single(double(x)), Single(double(y)));
    });
}

}  // namespace korvanta
