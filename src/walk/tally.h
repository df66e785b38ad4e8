// The endpoint tally: for every grid point (x, y) with -500 <= x, y <= 500, how many evaluations
// ended there since the tally was last cleared. Cell (i, j) belongs to (i - 500, j - 500).
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace korvanta {

class EndpointTally {
public:
    static constexpr int kHalf = 500;
    static constexpr int kSide = 2 * kHalf + 1;  // 1001 cells per row and column
    static constexpr std::size_t kCells = std::size_t(kSide) * kSide;

    EndpointTally();

    // The count of cell (i, j), 0 <= i, j <= 1000.
    std::uint64_t count(int i, int j) const { return m_cells[std::size_t(i) * kSide + std::size_t(j)]; }
    // The count of the grid point (x, y); 0 for points without a cell.
    std::uint64_t countAt(int x, int y) const;

    // Counts the endpoint (x, y): each coordinate + 500 is rounded to the nearest whole number
    // (halves to even) and the cell found there grows by 1. An endpoint without a cell is not
    // counted. Returns whether it was counted.
    bool add(double x, double y);

    // Adds factor * counts[i * height + j] to the grid point (x0 + i, y0 + j) for i < width,
    // j < height, where that point has a cell. A cell that would pass the largest count stays
    // at it.
    void addCounts(std::int64_t x0, std::int64_t y0, std::int64_t width, std::int64_t height,
                   const std::uint64_t* counts, std::uint64_t factor);

    // Sets every cell to 0.
    void clear();

    bool operator==(const EndpointTally& other) const;

private:
    struct FreeCells {
        void operator()(std::uint64_t* cells) const { std::free(cells); }
    };
    using Cells = std::unique_ptr<std::uint64_t[], FreeCells>;
    static Cells ZeroCells();

    Cells m_cells;
    // The rows (x + 500) that may hold counts, one bit each. Clearing zeroes only these, so the
    // rows no walk reaches are never written and take no memory, and a clear after a few
    // evaluations (a task put back evaluates walks that end far apart) costs a few rows.
    static constexpr int kRowWords = (kSide + 63) / 64;
    void markRow(int row) { m_rows[std::size_t(row) / 64] |= std::uint64_t(1) << (row % 64); }
    std::array<std::uint64_t, kRowWords> m_rows{};
};

}  // namespace korvanta
