#include "walk/tally.h"

#include "app/form1.h"
#include "toolkit/numbers.h"

#include <algorithm>

namespace korvanta {

EndpointTally::EndpointTally()
    : m_cells(std::size_t(kSide) * kSide, 0)
{
}

std::uint64_t EndpointTally::countAt(int x, int y) const
{
    if (x < -kHalf || x > kHalf || y < -kHalf || y > kHalf)
        return 0;
    return count(x + kHalf, y + kHalf);
}

bool EndpointTally::add(double x, double y)
{
    const double i = RoundHalfEven(x + kHalf);
    const double j = RoundHalfEven(y + kHalf);
    // Written so that NaN fails the test as well.
    if (!(i >= 0 && i < kSide && j >= 0 && j < kSide))
        return false;
    ++m_cells[std::size_t(i) * kSide + std::size_t(j)];
    return true;
}

void EndpointTally::clear()
{
    std::fill(m_cells.begin(), m_cells.end(), 0);
}

// "del" on the drawing surface; also the last action of a change of the step count.
void Form1::ClearTally()
{
    endpointTally.clear();
}

} // namespace korvanta
