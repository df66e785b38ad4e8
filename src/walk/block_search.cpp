#include "walk/block_search.h"

#include "walk/grid_step.h"
#include "walk/tally.h"

#include <bit>
#include <cmath>

namespace korvanta {

namespace {

constexpr int kColumns = WholeStepTable::kColumns;

// The largest number of candidates a block may hold: twice it, and sums of such counts over the
// grid points, stay within 64 bits.
constexpr std::uint64_t kLargestBlock = std::uint64_t(1) << 62;

// What paying for a passed block costs, in cell additions: its level's cells, plus a step's worth
// for the walk to it.
constexpr std::uint64_t kWorkPerStep = 16;

// The largest target coordinate taken as a whole number; beyond it no walk of usable lengths ends.
constexpr double kLargestTarget = 4503599627370496.0;  // 2^52

// Whether a direction code moves the walk: exactly 0, 1, 2 and 3 do.
constexpr bool moves(std::int64_t code)
{
    return std::uint64_t(code) <= 3;
}

// The columns 0..level-1.
constexpr std::uint32_t below(int level)
{
    return (std::uint32_t(1) << level) - 1;
}

// The first column that is not full (its code below its "bis"): the one the odometer raises
// next, after setting every column below it back to "von". last + 1 when all are full.
int carryColumn(const WholeStepTable& table, const WholeCodes& codes)
{
    int k = 0;
    while (k <= table.last && codes[std::size_t(k)] >= table.high[std::size_t(k)])
        ++k;
    return k;
}

// The first column from `from` up whose code is not its "von" (last + 1 when there is none).
int firstAboveLow(const WholeStepTable& table, const WholeCodes& codes, int from)
{
    int j = from;
    while (j <= table.last && codes[std::size_t(j)] == table.low[std::size_t(j)])
        ++j;
    return j;
}

// Where the walk of columns j..last goes, for j = from down to 0, each from the one above it.
void walkAbove(const WholeStepTable& table, const WholeCodes& codes, int from, BlockSearch::Sums& x,
               BlockSearch::Sums& y)
{
    for (int j = from; j >= 0; --j) {
        const GridStep step = StepOfCode(codes[std::size_t(j)], table.length[std::size_t(j)]);
        x[std::size_t(j)] = x[std::size_t(j + 1)] + step.x;
        y[std::size_t(j)] = y[std::size_t(j + 1)] + step.y;
    }
}

}  // namespace

BlockSearch::BlockSearch() = default;
BlockSearch::~BlockSearch() = default;

bool BlockSearch::usable(double number)
{
    constexpr double largest = double(kLargestNumber);
    return number >= -largest && number <= largest && number == double(std::int64_t(number));
}

// Takes a new table: the levels start again from level 0, a block of one candidate. The old
// levels stay with the debts that still need them.
void BlockSearch::adopt(const WholeStepTable& table)
{
    if (m_tables && table == m_tables->table)
        return;
    m_tables = std::make_shared<BlockTables>();
    m_tables->table = table;
    m_tables->levels.reserve(kColumns + 1);
    m_tables->levels.assign(1, Level{});
    m_levelsComplete = false;
    m_tableBytes = sizeof(std::uint64_t);
    std::array<std::int64_t, kColumns>& top = m_tables->top;

    const int last = table.last;
    for (int j = 0; j <= last; ++j) {
        top[std::size_t(j)] = std::max(table.low[std::size_t(j)], table.high[std::size_t(j)]);
        m_maxMoving[std::size_t(j)] = -1;
        for (int code = 3; code >= 0; --code) {
            if (table.low[std::size_t(j)] <= code && code <= top[std::size_t(j)]) {
                m_maxMoving[std::size_t(j)] = std::int8_t(code);
                break;
            }
        }
    }
    for (int level = 0; level <= last + 1; ++level) {
        // Inside a block, a carry into the highest column below the level that has two values or
        // more writes that column and every one below it.
        int sweeping = -1;
        int lowestSweeping = -1;
        std::uint32_t topMoving = 0;
        for (int j = 0; j < level; ++j) {
            if (top[std::size_t(j)] > table.low[std::size_t(j)]) {
                sweeping = j;
                if (lowestSweeping < 0)
                    lowestSweeping = j;
            }
            if (moves(top[std::size_t(j)]))
                topMoving |= std::uint32_t(1) << j;
        }
        m_blockWritten[std::size_t(level)] = sweeping >= 0 ? below(sweeping + 1) : 0;
        // The last step inside the block raises the lowest column that has two values or more.
        m_blockLastDigit[std::size_t(level)] = lowestSweeping;
        m_topMoving[std::size_t(level)] = topMoving;

        // The latest candidate of the block with a moving step, when none of the fixed columns
        // moves: from the highest column down, a column at its highest value that moves decides;
        // one that does not stays there as long as some column below it can still move;
        // otherwise the column itself takes its highest moving code, if it has one.
        int label = -1;
        for (int k = level - 1; k >= 0; --k) {
            if (moves(top[std::size_t(k)])) {
                label = k;
                break;
            }
            bool movingBelow = false;
            for (int i = 0; i < k; ++i)
                movingBelow = movingBelow || m_maxMoving[std::size_t(i)] >= 0;
            if (movingBelow)
                continue;
            if (m_maxMoving[std::size_t(k)] >= 0)
                label = k;
            break;
        }
        m_blockLabelColumn[std::size_t(level)] = label;
    }
}

// Level L + 1 from level L and column L: each value of the column shifts the counts of level L
// by its step; the values that move nothing all shift by nothing, together. Stops for good at
// level N, or when a level would pass the memory budget or hold too many candidates.
bool BlockSearch::buildNextLevel()
{
    if (m_levelsComplete)
        return false;
    BlockTables& tables = *m_tables;
    const WholeStepTable& table = tables.table;
    const int column = int(tables.levels.size()) - 1;
    if (column + 1 > table.last) {
        m_levelsComplete = true;
        return false;
    }
    const std::size_t c = std::size_t(column);
    const Level& from = tables.levels.back();
    const std::int64_t low = table.low[c];
    const std::uint64_t values = std::uint64_t(tables.top[c] - low) + 1;
    if (from.members > kLargestBlock / values) {
        m_levelsComplete = true;
        return false;
    }

    struct Shift {
        GridStep step;
        std::uint64_t weight;
    };
    std::array<Shift, 5> shifts{};
    int count = 0;
    std::uint64_t still = values;
    for (int code = 0; code <= 3; ++code) {
        if (low <= code && code <= tables.top[c]) {
            shifts[std::size_t(count++)] = {StepOfCode(code, table.length[c]), 1};
            --still;
        }
    }
    if (still > 0)
        shifts[std::size_t(count++)] = {{0, 0}, still};

    std::int64_t minX = from.x0 + shifts[0].step.x;
    std::int64_t minY = from.y0 + shifts[0].step.y;
    std::int64_t maxX = minX;
    std::int64_t maxY = minY;
    for (int s = 0; s < count; ++s) {
        const GridStep& step = shifts[std::size_t(s)].step;
        minX = std::min(minX, from.x0 + step.x);
        minY = std::min(minY, from.y0 + step.y);
        maxX = std::max(maxX, from.x0 + step.x + from.width - 1);
        maxY = std::max(maxY, from.y0 + step.y + from.height - 1);
    }
    const std::uint64_t width = std::uint64_t(maxX - minX) + 1;
    const std::uint64_t height = std::uint64_t(maxY - minY) + 1;
    const std::uint64_t room = (m_budget - std::min(m_budget, m_tableBytes)) / sizeof(std::uint64_t);
    if (width > room || height > room || width * height > room) {
        m_levelsComplete = true;
        return false;
    }

    Level next;
    next.x0 = minX;
    next.y0 = minY;
    next.width = std::int64_t(width);
    next.height = std::int64_t(height);
    next.members = from.members * values;
    next.counts.assign(std::size_t(width * height), 0);
    for (int s = 0; s < count; ++s) {
        const Shift& shift = shifts[std::size_t(s)];
        for (std::int64_t i = 0; i < from.width; ++i) {
            const std::uint64_t* source = &from.counts[std::size_t(i * from.height)];
            std::uint64_t* target = &next.counts[std::size_t((from.x0 + i + shift.step.x - minX) * next.height
                                                             + (from.y0 + shift.step.y - minY))];
            for (std::int64_t j = 0; j < from.height; ++j)
                target[j] += shift.weight * source[j];
        }
    }
    m_tableBytes += std::size_t(width * height) * sizeof(std::uint64_t);
    tables.levels.push_back(std::move(next));
    return true;
}

BlockSearch::Run BlockSearch::run(const WholeStepTable& table, WholeCodes& codes, double targetX,
                                  double targetY, Clock::time_point deadline)
{
    adopt(table);
    m_slice = Slice{};
    m_slice.colourCode.fill(-1);
    m_passed.clear();
    while (Clock::now() < deadline && buildNextLevel()) { }

    const int last = table.last;
    const std::vector<Level>& levels = m_tables->levels;
    m_runFrom = codes;
    m_runWork = 0;

    const bool aimed = std::abs(targetX) <= kLargestTarget && std::abs(targetY) <= kLargestTarget
        && targetX == std::floor(targetX) && targetY == std::floor(targetY);
    const std::int64_t aimX = aimed ? std::int64_t(targetX) : 0;
    const std::int64_t aimY = aimed ? std::int64_t(targetY) : 0;

    m_value = codes;
    m_step = 0;
    m_writtenAt.fill(0);
    m_moving = 0;
    for (int j = 0; j <= last; ++j) {
        if (moves(m_value[std::size_t(j)]))
            m_moving |= std::uint32_t(1) << j;
    }
    m_aboveX[std::size_t(last + 1)] = 0;
    m_aboveY[std::size_t(last + 1)] = 0;
    walkAbove(table, m_value, last, m_aboveX, m_aboveY);

    Outcome outcome = Outcome::SliceOver;
    for (long steps = 0;; ++steps) {
        if ((steps % 64 == 0 && Clock::now() >= deadline)
            || (m_stepsPerSlice > 0 && steps >= m_stepsPerSlice))
            break;
        // The odometer's next combination, and the largest block that starts there: as many
        // columns from 0 up as stand at "von".
        const int k = carryColumn(table, m_value);
        if (k > last) {
            outcome = Outcome::OneByOne;  // the carry wraps into the hidden columns
            break;
        }
        const std::int64_t raised = m_value[std::size_t(k)] + 1;
        const int lead = raised == table.low[std::size_t(k)] ? firstAboveLow(table, m_value, k + 1) : k;
        if (lead > last) {
            outcome = Outcome::OneByOne;  // the lowest combination ends the search with "Stop"
            break;
        }
        for (int j = 0; j < k; ++j)
            writeCode(j, table.low[std::size_t(j)]);
        writeCode(k, raised);
        m_slice.lastDigit = k;
        walkAbove(table, m_value, k, m_aboveX, m_aboveY);

        // The largest block starting here whose walks cannot reach the target is passed; a block
        // that can is searched one level lower, down to the single candidate, which is the hit.
        int level = std::min(lead, int(levels.size()) - 1);
        const auto reaches = [&](int l) {
            return levels[std::size_t(l)].at(aimX - m_aboveX[std::size_t(l)], aimY - m_aboveY[std::size_t(l)])
                != 0;
        };
        while (aimed && level > 0 && reaches(level))
            --level;
        passBlock(level);
        if (aimed && level == 0 && reaches(0)) {
            outcome = Outcome::Target;
            break;
        }
    }
    if (m_step == 0)
        return {outcome, {}};
    return {outcome, finishRun(codes)};
}

// A column gets a new code. The code it had goes into the colour of its length box if some
// candidate had it since it was written.
void BlockSearch::writeCode(int column, std::int64_t code)
{
    const std::size_t i = std::size_t(column);
    if (m_writtenAt[i] < m_step && moves(m_value[i]))
        m_slice.colourCode[i] = std::int8_t(m_value[i]);
    m_value[i] = code;
    m_writtenAt[i] = m_step;
    m_slice.written |= std::uint32_t(1) << column;
    if (moves(code))
        m_moving |= std::uint32_t(1) << column;
    else
        m_moving &= ~(std::uint32_t(1) << column);
}

// The report of a run that passed candidates: the endpoint of the last one, the colours its codes
// give; the codes go back to the caller, and the run owes the tally its candidates.
TallyDebt BlockSearch::finishRun(WholeCodes& codes)
{
    const WholeStepTable& table = m_tables->table;
    for (int j = 0; j <= table.last; ++j) {
        const std::size_t i = std::size_t(j);
        const GridStep step = StepOfCode(m_value[i], table.length[i]);
        m_slice.endX += step.x;
        m_slice.endY += step.y;
        if (m_writtenAt[i] < m_step && moves(m_value[i]))
            m_slice.colourCode[i] = std::int8_t(m_value[i]);
    }
    codes = m_value;
    return TallyDebt(m_tables, m_runFrom, m_value, m_runWork);
}

// Passes the block of this level that starts at the current combination: columns below the level
// end at their highest values, every one of its candidates is counted as owed and its endpoints
// noted for the dots.
void BlockSearch::passBlock(int level)
{
    const Level& passed = m_tables->levels[std::size_t(level)];
    for (int j = 0; j < level; ++j) {
        const std::size_t i = std::size_t(j);
        m_value[i] = m_tables->top[i];
        if (m_maxMoving[i] >= 0)
            m_slice.colourCode[i] = m_maxMoving[i];
        m_writtenAt[i] = m_step;
    }
    m_moving = (m_moving & ~below(level)) | m_topMoving[std::size_t(level)];
    m_slice.written |= m_blockWritten[std::size_t(level)];
    if (m_blockLastDigit[std::size_t(level)] >= 0)
        m_slice.lastDigit = m_blockLastDigit[std::size_t(level)];
    ++m_step;
    m_slice.candidates = m_slice.candidates > ~std::uint64_t(0) - passed.members
        ? ~std::uint64_t(0)
        : m_slice.candidates + passed.members;
    if (m_moving != 0) {
        m_slice.labelColumn = 31 - std::countl_zero(m_moving);
        m_slice.labelCode = m_value[std::size_t(m_slice.labelColumn)];
    } else if (m_blockLabelColumn[std::size_t(level)] >= 0) {
        m_slice.labelColumn = m_blockLabelColumn[std::size_t(level)];
        m_slice.labelCode = m_maxMoving[std::size_t(m_slice.labelColumn)];
    }
    m_passed.push_back({level, m_aboveX[std::size_t(level)], m_aboveY[std::size_t(level)]});
    m_runWork += passed.counts.size() + kWorkPerStep;
}

// It walks the same odometer from `from` and adds whole blocks: each largest block that ends before
// `to`, or the one that ends on it; a block that holds `to` further inside is split one level
// lower.
void BlockTables::payInto(EndpointTally& tally, const WholeCodes& from, const WholeCodes& to) const
{
    const int last = table.last;
    WholeCodes value = from;
    BlockSearch::Sums aboveX{};
    BlockSearch::Sums aboveY{};
    walkAbove(table, value, last, aboveX, aboveY);
    // `to` ends a block of level L exactly when its columns below L stand at their highest.
    int highest = 0;
    while (highest <= last && to[std::size_t(highest)] == top[std::size_t(highest)])
        ++highest;
    // The highest column in which the walk still differs from `to`; after a change of columns
    // 0..j it is looked for again only when it was among them.
    const auto differing = [&](int column) {
        int j = column;
        while (j >= 0 && value[std::size_t(j)] == to[std::size_t(j)])
            --j;
        return j;
    };
    int differs = differing(last);

    for (;;) {
        const int k = carryColumn(table, value);
        if (k > last)
            break;  // cannot happen: the candidates owed never wrap
        for (int j = 0; j < k; ++j)
            value[std::size_t(j)] = table.low[std::size_t(j)];
        ++value[std::size_t(k)];
        walkAbove(table, value, k, aboveX, aboveY);
        if (differs <= k)
            differs = differing(k);
        // The block of level L starting here holds `to` when they agree in columns L..N.
        int level = std::min(firstAboveLow(table, value, k), int(levels.size()) - 1);
        bool done = false;
        while (level > differs) {
            if (level <= highest) {
                done = true;
                break;
            }
            --level;
        }
        const Level& block = levels[std::size_t(level)];
        tally.addCounts(block.x0 + aboveX[std::size_t(level)], block.y0 + aboveY[std::size_t(level)],
                        block.width, block.height, block.counts.data(), 2);
        if (done)
            break;
        for (int j = 0; j < level; ++j)
            value[std::size_t(j)] = top[std::size_t(j)];
        if (differs < level)
            differs = differing(level - 1);
    }
}

}  // namespace korvanta
