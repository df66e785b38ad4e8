// The endpoint tally: for every grid point (x, y) with -500 <= x, y <= 500, how many evaluations
// ended there since the tally was last cleared. Cell (i, j) belongs to (i - 500, j - 500).
#pragma once

#include <cstdint>
#include <vector>

namespace korvanta {

class EndpointTally {
public:
    static constexpr int kHalf = 500;
    static constexpr int kSide = 2 * kHalf + 1;  // 1001 cells per row and column

    EndpointTally();

    // The count of cell (i, j), 0 <= i, j <= 1000.
    std::uint64_t count(int i, int j) const { return m_cells[std::size_t(i) * kSide + std::size_t(j)]; }
    // The count of the grid point (x, y); 0 for points without a cell.
    std::uint64_t countAt(int x, int y) const;

    // Counts the endpoint (x, y): each coordinate + 500 is rounded to the nearest whole number
    // (halves to even) and the cell found there grows by 1. An endpoint without a cell is not
    // counted. Returns whether it was counted.
    bool add(double x, double y);

    // Sets every cell to 0.
    void clear();

private:
    std::vector<std::uint64_t> m_cells;  // allocated once, never resized
};

} // namespace korvanta
