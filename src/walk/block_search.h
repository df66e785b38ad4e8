// A target search that passes whole blocks of candidates at once, with exactly the results of
// running them one by one.
//
// The odometer runs through the combinations like a counter whose lowest digit is column 0. A
// block of level L is the run of combinations that share the codes of columns L..N while columns
// 0..L-1 take every value their bounds allow: after a carry each of these columns sweeps from its
// "von" up to its "bis" (or stays at "von" when "von" is above "bis"). For every level the search
// keeps a table of where the walks of columns 0..L-1 end and how many end at each point. A block
// whose walks cannot reach the target, once the steps of its fixed columns are added, is passed
// at once: its candidates are owed to the tally (twice each, as the search evaluates every
// candidate twice) and their endpoints dotted. A block that can reach it is searched one level
// lower. So the search stops on the same combination as counting through one by one, and counts
// nothing after it.
//
// It works on whole numbers only: codes, bounds and lengths that are whole and not too large
// (see usable). It knows nothing of the window nor of the tally: SearchTarget reads the step
// table, hands it over, writes back what a run reports and keeps what the run owes the tally
// until it is paid (see tally_debt.h).
#pragma once

#include "walk/tally_debt.h"
#include "walk/whole_table.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace korvanta {

class EndpointTally;

// The tables of one step table: by level L, where the walks of columns 0..L-1 end and how many
// end at each point. While the step table stays, levels are only added; what a run owes the
// tally is paid the same with any number of them.
struct BlockTables {
    // Where the walks of columns 0..L-1 end: counts over a rectangle of grid points, column by
    // column (x-major), and how many candidates a block of this level holds.
    struct Level {
        std::int64_t x0 = 0;
        std::int64_t y0 = 0;
        std::int64_t width = 1;
        std::int64_t height = 1;
        std::vector<std::uint64_t> counts{1};
        std::uint64_t members = 1;

        std::uint64_t at(std::int64_t x, std::int64_t y) const
        {
            const std::uint64_t i = std::uint64_t(x - x0);
            const std::uint64_t j = std::uint64_t(y - y0);
            if (i >= std::uint64_t(width) || j >= std::uint64_t(height))
                return 0;
            return counts[std::size_t(i * std::uint64_t(height) + j)];
        }
    };

    WholeStepTable table;
    std::array<std::int64_t, WholeStepTable::kColumns> top{};  // a column's highest value in a sweep
    std::vector<Level> levels;

    // Counts every candidate after the combination `from` up to `to` twice, block by block.
    void payInto(EndpointTally& tally, const WholeCodes& from, const WholeCodes& to) const;
};

class BlockSearch {
public:
    using Clock = std::chrono::steady_clock;

    // What a run ended with.
    enum class Outcome {
        Target,     // the last candidate passed ends at the target
        SliceOver,  // the time was up; the search goes on after letting events run
        OneByOne,   // the next candidate wraps the odometer or is its lowest combination: it has to
                    // take the full pass of the search
    };

    // What the last run did, for the window to show.
    struct Slice {
        std::uint64_t candidates = 0;  // how many candidates it passed (saturating)
        std::uint32_t written = 0;     // the columns whose code text was written (bit i: column i)
        int lastDigit = 0;             // the column the last step of the odometer raised
        // The step that moved last in the last candidate that moved at all: its column and code;
        // column -1 when no candidate passed had a step that moves.
        int labelColumn = -1;
        std::int64_t labelCode = 0;
        // By column: the latest code 0..3 the column had in a candidate passed, which its length
        // box shows in its colour; -1 when it had none.
        std::array<std::int8_t, WholeStepTable::kColumns> colourCode{};
        // The endpoint of the last candidate passed.
        std::int64_t endX = 0;
        std::int64_t endY = 0;
    };

    // Numbers up to this size in codes, bounds and lengths: the endpoints stay far inside the
    // whole numbers a double holds exactly, and sums of block sizes inside 64 bits.
    static constexpr std::int64_t kLargestNumber = std::int64_t(1) << 31;
    static constexpr std::size_t kDefaultTableBytes = std::size_t(64) << 20;

    // By level L (0..29): where the walk of columns L..N goes.
    using Sums = std::array<std::int64_t, WholeStepTable::kColumns + 1>;

    // What a run ended with, and the counts of the candidates it passed that the tally is owed.
    struct Run {
        Outcome outcome;
        TallyDebt owed;
    };

    BlockSearch();
    ~BlockSearch();
    BlockSearch(const BlockSearch&) = delete;
    BlockSearch& operator=(const BlockSearch&) = delete;

    // Whether a number of the step table can be taken: whole, and at most kLargestNumber in size.
    static bool usable(double number);

    // The memory the tables of the levels may take; levels beyond it are not built, and the
    // search passes smaller blocks. Takes effect with the next table.
    void setTableBudget(std::size_t bytes) { m_budget = bytes; }
    // Ends every run after this many steps of the search as well (0: only the time ends it).
    void setStepsPerSlice(long steps) { m_stepsPerSlice = steps; }

    // Runs the search on from `codes`, the combination the odometer stands on, until the target
    // is reached, the deadline has passed or the next candidate needs the full pass. Builds the
    // tables first when the table changed (as far as the time allows). `codes` is left on the
    // last candidate passed; slice() tells what the run did, and the run returns the tally's
    // counts of the candidates passed as a debt (each candidate twice, as the search evaluates
    // every candidate twice), for the caller to pay. Needs table.last in 0..27 and every active
    // number usable. The target counts only when it is whole.
    Run run(const WholeStepTable& table, WholeCodes& codes, double targetX, double targetY,
            Clock::time_point deadline);

    const Slice& slice() const { return m_slice; }

    // Calls dot(x, y) once for every endpoint of the candidates of the last run that lies in the
    // rectangle x0..x1, y0..y1 (or once per candidate and point when that rectangle is too large
    // to note which points were called already).
    template <class Dot>
    void forEachDot(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Dot&& dot) const;

    // The levels built so far (level 0 is a single candidate) and the memory their tables take.
    int levels() const { return m_tables ? int(m_tables->levels.size()) : 0; }
    std::size_t tableBytes() const { return m_tableBytes; }

private:
    using Level = BlockTables::Level;

    // A block passed in the last run: its level and the point its walks are shifted by.
    struct Passed {
        int level;
        std::int64_t x;
        std::int64_t y;
    };

    void adopt(const WholeStepTable& table);
    bool buildNextLevel();
    void writeCode(int column, std::int64_t code);
    void passBlock(int level);
    TallyDebt finishRun(WholeCodes& codes);

    std::size_t m_budget = kDefaultTableBytes;
    long m_stepsPerSlice = 0;

    // The table and its levels (shared with the debts of runs not paid yet), and what follows
    // from its bounds.
    std::shared_ptr<BlockTables> m_tables;
    bool m_levelsComplete = false;
    std::size_t m_tableBytes = 0;
    std::array<std::int8_t, WholeStepTable::kColumns> m_maxMoving{};  // its highest code 0..3, or -1
    // By level L: the columns below L written while a block of that level is passed; the columns
    // below L whose highest value moves; the step that moved last in the last of the block's
    // candidates with a moving step, when its fixed columns move not (column -1: none); the
    // column the odometer raises last inside the block.
    std::array<std::uint32_t, WholeStepTable::kColumns + 1> m_blockWritten{};
    std::array<std::uint32_t, WholeStepTable::kColumns + 1> m_topMoving{};
    std::array<int, WholeStepTable::kColumns + 1> m_blockLabelColumn{};
    std::array<int, WholeStepTable::kColumns + 1> m_blockLastDigit{};  // -1: a single candidate

    // The combination the run started on, and what paying its candidates costs, in cell additions.
    WholeCodes m_runFrom{};
    std::uint64_t m_runWork = 0;

    // The state of the running search.
    WholeCodes m_value{};
    Sums m_aboveX{};
    Sums m_aboveY{};
    std::array<std::uint64_t, WholeStepTable::kColumns> m_writtenAt{};  // step of the last write
    std::uint64_t m_step = 0;                                           // blocks passed in this run
    std::uint32_t m_moving = 0;                                         // the columns whose code moves
    Slice m_slice;
    std::vector<Passed> m_passed;
};

template <class Dot>
void BlockSearch::forEachDot(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                             Dot&& dot) const
{
    if (m_passed.empty())
        return;
    // Narrow the rectangle to the points the passed blocks can reach.
    std::int64_t lowX = x1 + 1;
    std::int64_t lowY = y1 + 1;
    std::int64_t highX = x0 - 1;
    std::int64_t highY = y0 - 1;
    for (const Passed& block : m_passed) {
        const Level& level = m_tables->levels[std::size_t(block.level)];
        lowX = std::min(lowX, level.x0 + block.x);
        lowY = std::min(lowY, level.y0 + block.y);
        highX = std::max(highX, level.x0 + block.x + level.width - 1);
        highY = std::max(highY, level.y0 + block.y + level.height - 1);
    }
    x0 = std::max(x0, lowX);
    y0 = std::max(y0, lowY);
    x1 = std::min(x1, highX);
    y1 = std::min(y1, highY);
    if (x0 > x1 || y0 > y1)
        return;
    const std::uint64_t width = std::uint64_t(x1 - x0) + 1;
    const std::uint64_t height = std::uint64_t(y1 - y0) + 1;
    constexpr std::uint64_t kLargestNoted = std::uint64_t(1) << 26;
    const bool noting = width <= kLargestNoted && height <= kLargestNoted && width * height <= kLargestNoted;
    std::vector<bool> noted(noting ? std::size_t(width * height) : 0);
    for (const Passed& block : m_passed) {
        const Level& level = m_tables->levels[std::size_t(block.level)];
        const std::int64_t fromX = std::max(x0, level.x0 + block.x);
        const std::int64_t toX = std::min(x1, level.x0 + block.x + level.width - 1);
        const std::int64_t fromY = std::max(y0, level.y0 + block.y);
        const std::int64_t toY = std::min(y1, level.y0 + block.y + level.height - 1);
        for (std::int64_t x = fromX; x <= toX; ++x) {
            for (std::int64_t y = fromY; y <= toY; ++y) {
                if (level.at(x - block.x, y - block.y) == 0)
                    continue;
                if (!noting) {
                    dot(x, y);
                    continue;
                }
                const std::size_t cell = std::size_t(std::uint64_t(x - x0) * height + std::uint64_t(y - y0));
                if (!noted[cell]) {
                    noted[cell] = true;
                    dot(x, y);
                }
            }
        }
    }
}

}  // namespace korvanta
