// The endpoint tally shown on the grid: a yellow box with its count on every counted grid point.
#include "view/walk_view.h"

#include "walk/tally_keeper.h"
#include "toolkit/look.h"

namespace korvanta {

// For the grid points within the scroll bar's value s of the origin (x = -s..s, and within each x,
// y = -s..s), a filled yellow box from (x + 0.5, y - 0.5) to (x - 0.1, y + 0.1) with the count
// printed from its upper-left corner. The label takes the surface's ForeColor as the previous
// drawing left it. Nothing is cleared first. "B" pays the counts the block search owes first.
void WalkView::ShowTally()
{
    ShowCounts(m_tally.PayAndRead());
}

void WalkView::ShowCounts(const EndpointTally& tally)
{
    DrawOwed();
    const int s = hscSkala.value();
    const QColor yellow = QBColor(14);
    for (int i = EndpointTally::kHalf - s; i <= EndpointTally::kHalf + s; ++i) {
        for (int j = EndpointTally::kHalf - s; j <= EndpointTally::kHalf + s; ++j) {
            const std::uint64_t count = tally.count(i, j);
            if (count == 0)
                continue;
            const double x = i - EndpointTally::kHalf;
            const double y = j - EndpointTally::kHalf;
            picWeg.Box(Single(x + 0.5), Single(y - 0.5), Single(x - 0.1), Single(y + 0.1), yellow, true);
            picWeg.Print(double(count));
        }
    }
}

}  // namespace korvanta
