#include "walk/tally.h"

#include "toolkit/numbers.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <new>
#include <utility>

namespace korvanta {

EndpointTally::EndpointTally()
    : m_cells(ZeroCells())
{
}

// 8 MB of cells, all 0. A block this large comes from the system as pages that are 0 until first
// written, so the tally costs no start-up time, and no memory for the rows no walk reaches.
EndpointTally::Cells EndpointTally::ZeroCells()
{
    void* cells = std::calloc(kCells, sizeof(std::uint64_t));
    if (!cells)
        throw std::bad_alloc();
    return Cells(static_cast<std::uint64_t*>(cells));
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
    const int row = int(i);
    markRow(row);
    ++m_cells[std::size_t(row) * kSide + std::size_t(j)];
    return true;
}

void EndpointTally::addCounts(std::int64_t x0, std::int64_t y0, std::int64_t width, std::int64_t height,
                              const std::uint64_t* counts, std::uint64_t factor)
{
    if (factor == 0)
        return;
    // The part of the rectangle that has cells.
    const std::int64_t fromI = std::max<std::int64_t>(0, -kHalf - x0);
    const std::int64_t toI = std::min<std::int64_t>(width, kHalf + 1 - x0);
    const std::int64_t fromJ = std::max<std::int64_t>(0, -kHalf - y0);
    const std::int64_t toJ = std::min<std::int64_t>(height, kHalf + 1 - y0);
    if (fromI >= toI || fromJ >= toJ)
        return;
    for (std::int64_t i = fromI; i < toI; ++i)
        markRow(int(x0 + i + kHalf));
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    for (std::int64_t i = fromI; i < toI; ++i) {
        const std::uint64_t* from = counts + i * height;
        std::uint64_t* to = &m_cells[std::size_t(x0 + i + kHalf) * kSide + std::size_t(y0 + kHalf)];
        for (std::int64_t j = fromJ; j < toJ; ++j) {
            const std::uint64_t added = from[j] > kLargest / factor ? kLargest : from[j] * factor;
            to[j] = to[j] > kLargest - added ? kLargest : to[j] + added;
        }
    }
}

void EndpointTally::clear()
{
    for (std::size_t word = 0; word < m_rows.size(); ++word) {
        for (std::uint64_t rows = std::exchange(m_rows[word], 0); rows != 0; rows &= rows - 1) {
            const std::size_t row = word * 64 + std::size_t(std::countr_zero(rows));
            std::fill_n(m_cells.get() + row * kSide, kSide, 0);
        }
    }
}

bool EndpointTally::operator==(const EndpointTally& other) const
{
    return std::equal(m_cells.get(), m_cells.get() + kCells, other.m_cells.get());
}

}  // namespace korvanta
