// The count of the walks that end at the target, without listing them (see walk_count.h).
#include "walk/walk_count.h"

#include "toolkit/numbers.h"
#include "walk/count_texts.h"
#include "walk/grid_step.h"
#include "walk/step_table.h"
#include "walk/tally.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <QStringList>

namespace korvanta {

namespace {

constexpr WalkCount kMaxCount = ~WalkCount(0);

// The moves a code makes: 0 left, 1 right, 2 down, 3 up, 4 none.
constexpr int kMoves = 5;
constexpr int kNoMove = 4;

int MoveOf(double code)
{
    if (code == 0)
        return 0;
    if (code == 1)
        return 1;
    if (code == 2)
        return 2;
    if (code == 3)
        return 3;
    return kNoMove;
}

// The number a code reads as once the odometer has written it: "next" writes FormatSigned(c + 1),
// a carry FormatSigned of the "von" number, and the next use reads the text back.
double Rewritten(double number)
{
    return ParseNumber(FormatSigned(number));
}

// Whether the search takes the endpoint (x, y) for the target: txtxakt and txtyakt hold the
// FormatSigned texts of the endpoint, and their numbers are compared exactly with the target's.
bool ReadAsTarget(double value, double target)
{
    // A written number differs from the value by less than its 15th significant digit: far ones
    // are told at once, without writing them.
    if (value != target && !(std::abs(value - target) <= 1e-13 * std::abs(target)))
        return false;
    return Rewritten(value) == target;
}

bool AtTargetAsSearched(double x, double y, const CountTable& table)
{
    return ReadAsTarget(x, table.targetX) && ReadAsTarget(y, table.targetY);
}

// a * b, false when the result passes the largest count.
bool MultiplyCounts(WalkCount a, WalkCount b, WalkCount& product)
{
    if (a != 0 && b > kMaxCount / a)
        return false;
    product = a * b;
    return true;
}

// The codes a column runs through from `start` while the odometer raises it: start, then each
// code + 1 as written and read back, up to the first code at or above "bis".
struct Run {
    CountStatus status = CountStatus::Done;
    std::array<WalkCount, kMoves> weight{};  // how many codes of the run make each move
    WalkCount size = 0;
    std::vector<double> codes;  // the run's codes in order, when at most kKeptCodes
    bool codesKept = true;
    // Codes before the first code equal to `stop`, when the run holds it.
    bool holdsStop = false;
    std::array<WalkCount, kMoves> beforeStop{};
};

constexpr WalkCount kKeptCodes = 1 << 20;
// The largest tally the count builds: beyond it the tally is left out.
constexpr std::size_t kMostTallyPoints = std::size_t(1) << 24;
constexpr long kMostSimulated = 1 << 22;
constexpr double kLargestExact = 1e15;  // whole numbers below it are written with every digit

// The run from `start`, without `start` itself when `skipStart`.
Run RunOfCodes(double start, double bis, bool skipStart, double stop)
{
    Run run;
    auto addCode = [&](double code) {
        const int move = MoveOf(code);
        if (!run.holdsStop && code == stop) {
            run.holdsStop = true;
            run.beforeStop = run.weight;
        }
        ++run.weight[std::size_t(move)];
        ++run.size;
        if (run.codesKept) {
            if (run.size > kKeptCodes) {
                run.codesKept = false;
                run.codes.clear();
                run.codes.shrink_to_fit();
            } else
                run.codes.push_back(code);
        }
    };
    // Whole codes below 10^15 go up by exactly 1, so their run is known without walking it.
    if (start == std::floor(start) && std::abs(start) < kLargestExact) {
        double end = start;
        if (start < bis) {
            end = std::ceil(bis);
            if (end >= kLargestExact)
                end = kLargestExact;  // from there on "+ 1" is lost in writing (see below)
        }
        const double first = skipStart ? start + 1 : start;
        if (first > end)
            return run;
        if (end - first + 1 <= double(kKeptCodes)) {
            for (double code = first; code <= end; ++code)
                addCode(code);
        } else {
            run.codesKept = false;
            run.codes.clear();
            run.size = WalkCount(end - first) + 1;
            for (int move = 0; move < 4; ++move)
                run.weight[std::size_t(move)] = (first <= move && move <= end) ? 1 : 0;
            run.weight[kNoMove] = run.size - run.weight[0] - run.weight[1] - run.weight[2] - run.weight[3];
            if (stop == std::floor(stop) && first <= stop && stop <= end) {
                run.holdsStop = true;
                for (int move = 0; move < 4; ++move)
                    run.beforeStop[std::size_t(move)] = (first <= move && move < stop) ? 1 : 0;
                run.beforeStop[kNoMove] = WalkCount(stop - first) - run.beforeStop[0] - run.beforeStop[1]
                                          - run.beforeStop[2] - run.beforeStop[3];
            }
        }
        if (end >= kLargestExact && end < bis)
            run.status = CountStatus::Endless;
        return run;
    }
    double code = start;
    for (long step = 0;; ++step) {
        if (step > 0 || !skipStart)
            addCode(code);
        if (!(code < bis))
            return run;
        if (step >= kMostSimulated) {
            run.status = CountStatus::TooLarge;
            return run;
        }
        const double next = Rewritten(code + 1);
        if (!(next > code)) {
            run.status = CountStatus::Endless;
            return run;
        }
        code = next;
    }
}

// What the count knows of one active column.
struct Column {
    double length = 0;
    Run cycle;          // the codes of the cycle, from the "von" number
    Run after;          // the codes the current code runs up to, after it
    int currentMove = kNoMove;
    bool currentIsVon = false;
    bool moves = false;    // some code of the cycle or of the current run moves
    bool movesX = false;   // ... left or right
    bool movesY = false;   // ... down or up
};

struct Analysis {
    CountStatus status = CountStatus::Done;
    QString problem;
    int last = -1;
    std::vector<Column> columns;
    WalkCount combinations = 1;
    // The block in which the candidates reach the lowest combination before the carry leaves
    // the active columns: the column whose run reaches its "von" (-1: none, the search ends on the
    // wrap).
    int stopBlock = -1;
};

Analysis Analyse(const CountTable& table)
{
    Analysis a;
    a.last = table.last();
    WalkCount candidates = 1;
    for (int i = 0; i <= a.last; ++i) {
        const CountColumn& c = table.columns[std::size_t(i)];
        Column column;
        column.length = c.length;
        const double von = c.von;
        if (Rewritten(von) != von) {
            a.status = CountStatus::Endless;
            a.problem = QString::fromUtf8(kCountVonTooLong).arg(i + 1);
            return a;
        }
        column.cycle = RunOfCodes(von, c.bis, false, von);
        column.after = RunOfCodes(c.code, c.bis, true, von);
        for (const Run* run : {&column.cycle, &column.after}) {
            if (run->status == CountStatus::Endless) {
                a.status = CountStatus::Endless;
                a.problem = QString::fromUtf8(kCountEndless).arg(i + 1);
                return a;
            }
            if (run->status == CountStatus::TooLarge) {
                a.status = CountStatus::TooMany;
                a.problem = QString::fromUtf8(kCountTooManyCodes).arg(i + 1);
                return a;
            }
        }
        column.currentMove = MoveOf(c.code);
        column.currentIsVon = c.code == von;
        auto any = [&](int move) {
            return column.cycle.weight[std::size_t(move)] != 0 || column.after.weight[std::size_t(move)] != 0
                   || column.currentMove == move;
        };
        column.movesX = any(0) || any(1);
        column.movesY = any(2) || any(3);
        column.moves = column.movesX || column.movesY;
        // The candidates from the current combination to the end of the cycle are at most the
        // product of each column's longer run: bounded as the cycle is.
        if (!MultiplyCounts(candidates, std::max(column.cycle.size, column.after.size + 1), candidates)
            || !MultiplyCounts(a.combinations, column.cycle.size, a.combinations)) {
            a.status = CountStatus::TooMany;
            a.problem = QString::fromUtf8(kCountTooManyCombinations);
            return a;
        }
        a.columns.push_back(std::move(column));
    }
    // The search ends on the first candidate that is the lowest combination. Before the carry
    // leaves the active columns that happens in block k when every column above k stands on its
    // "von" and column k's run reaches it.
    for (int k = 0; k <= a.last; ++k) {
        bool above = true;
        for (int j = k + 1; j <= a.last && above; ++j)
            above = a.columns[std::size_t(j)].currentIsVon;
        if (above && a.columns[std::size_t(k)].after.holdsStop) {
            a.stopBlock = k;
            break;
        }
    }
    return a;
}

// The weights of block k's column: its codes after the current one (up to the lowest
// combination in the block where the search ends there).
const std::array<WalkCount, kMoves>& BlockWeights(const Analysis& a, int k)
{
    const Column& column = a.columns[std::size_t(k)];
    return k == a.stopBlock ? column.after.beforeStop : column.after.weight;
}

int LastBlock(const Analysis& a)
{
    return a.stopBlock >= 0 ? a.stopBlock : a.last;
}

// Whole lengths, or lengths that are whole multiples of 2^-scale: their sums are exact in a double
// and their endpoints are written with every digit, so the target test is a plain comparison of
// whole numbers.
struct Scaling {
    bool whole = false;
    int scale = 0;  // lengths are multiplied by 2^scale
    std::vector<std::int64_t> lengths;
    std::int64_t reachX = 0;  // the largest |x| any prefix of a walk reaches, scaled
    std::int64_t reachY = 0;
    bool targetWhole = false;  // the target is a point of the scaled grid
    std::int64_t targetX = 0;
    std::int64_t targetY = 0;
};

Scaling ScaleLengths(const Analysis& a, const CountTable& table)
{
    Scaling s;
    constexpr int kLargestScale = 30;
    constexpr double kLargestSum = 4503599627370496.0;  // 2^52
    for (int scale = 0; scale <= kLargestScale; ++scale) {
        const double factor = std::ldexp(1.0, scale);
        bool fits = true;
        double sumX = 0;
        double sumY = 0;
        for (const Column& column : a.columns) {
            if (!column.moves)
                continue;
            const double scaled = column.length * factor;
            if (scaled != std::floor(scaled) || std::abs(scaled) > kLargestSum) {
                fits = false;
                break;
            }
            if (column.movesX)
                sumX += std::abs(scaled);
            if (column.movesY)
                sumY += std::abs(scaled);
        }
        if (!fits)
            continue;
        // Every endpoint must be written with all its digits: the whole part's digits and the
        // scale's decimals (2^-scale has `scale` of them) at most 15 together.
        const double largest = std::max(sumX, sumY) / factor;
        const int wholeDigits = largest < 1 ? 1 : int(std::floor(std::log10(largest))) + 1;
        if (sumX > kLargestSum || sumY > kLargestSum || wholeDigits + scale > 15)
            return s;
        s.whole = true;
        s.scale = scale;
        for (const Column& column : a.columns)
            s.lengths.push_back(column.moves ? std::int64_t(column.length * factor) : 0);
        s.reachX = std::int64_t(sumX);
        s.reachY = std::int64_t(sumY);
        const double tx = table.targetX * factor;
        const double ty = table.targetY * factor;
        // A target off the walks' rectangle is never reached; one of more than 15 digits is not
        // met either, since the endpoints are written with at most 15.
        s.targetWhole = tx == std::floor(tx) && ty == std::floor(ty) && std::abs(tx) <= kLargestSum
                        && std::abs(ty) <= kLargestSum && Rewritten(table.targetX) == table.targetX
                        && Rewritten(table.targetY) == table.targetY;
        if (s.targetWhole) {
            s.targetX = std::int64_t(tx);
            s.targetY = std::int64_t(ty);
        }
        return s;
    }
    return s;
}

// The counts of the walks of columns 0..k-1 over the rectangle of points they may reach: a full
// table over the whole walks' rectangle, of which the part the first k columns reach is used.
class DenseLayer {
public:
    DenseLayer(std::int64_t reachX, std::int64_t reachY)
        : m_reachX(reachX),
          m_reachY(reachY),
          m_height(2 * reachY + 1),
          m_cells(std::size_t((2 * reachX + 1) * m_height))
    {
    }

    WalkCount at(std::int64_t x, std::int64_t y) const
    {
        if (x < m_x0 || x > m_x1 || y < m_y0 || y > m_y1)
            return 0;
        return m_cells[index(x, y)];
    }
    WalkCount& cell(std::int64_t x, std::int64_t y) { return m_cells[index(x, y)]; }

    std::size_t index(std::int64_t x, std::int64_t y) const
    {
        return std::size_t((x + m_reachX) * m_height + (y + m_reachY));
    }

    std::int64_t m_reachX;
    std::int64_t m_reachY;
    std::int64_t m_height;
    std::vector<WalkCount> m_cells;
    // The part in use: where the walks of the columns taken so far may end.
    std::int64_t m_x0 = 0, m_x1 = 0, m_y0 = 0, m_y1 = 0;
};

std::size_t DenseBytes(const Scaling& s)
{
    const double cells = double(2 * s.reachX + 1) * double(2 * s.reachY + 1);
    return std::size_t(std::min(cells * 2 * sizeof(WalkCount), 1e18));
}

// next := the walks of `from` extended by one column with these weights.
bool ExtendDense(const DenseLayer& from, DenseLayer& next, const std::array<WalkCount, kMoves>& weight,
                 std::int64_t length, const std::function<bool(double)>& progress, double share)
{
    std::int64_t x0 = from.m_x0, x1 = from.m_x1, y0 = from.m_y0, y1 = from.m_y1;
    const std::int64_t reach = std::abs(length);
    if (weight[0] || weight[1]) {
        x0 -= reach;
        x1 += reach;
    }
    if (weight[2] || weight[3]) {
        y0 -= reach;
        y1 += reach;
    }
    next.m_x0 = x0, next.m_x1 = x1, next.m_y0 = y0, next.m_y1 = y1;
    for (std::int64_t x = x0; x <= x1; ++x)
        std::fill_n(&next.cell(x, y0), std::size_t(y1 - y0 + 1), WalkCount(0));
    long done = 0;
    for (int move = 0; move < kMoves; ++move) {
        const WalkCount w = weight[std::size_t(move)];
        if (w == 0)
            continue;
        const GridStep shift = StepOfCode(move, length);
        const std::size_t rows = std::size_t(from.m_y1 - from.m_y0 + 1);
        for (std::int64_t x = from.m_x0; x <= from.m_x1; ++x) {
            const WalkCount* source = &from.m_cells[from.index(x, from.m_y0)];
            WalkCount* target = &next.cell(x + shift.x, from.m_y0 + shift.y);
            if (w == 1) {
                for (std::size_t j = 0; j < rows; ++j)
                    target[j] += source[j];
            } else {
                for (std::size_t j = 0; j < rows; ++j)
                    target[j] += w * source[j];
            }
            if (progress && (++done & 1023) == 0 && !progress(share))
                return false;
        }
    }
    return true;
}

// The whole-number count.
CountResult CountDense(const Analysis& a, const Scaling& s, const CountOptions& options)
{
    CountResult result;
    result.combinations = a.combinations;
    DenseLayer layers[2] = {DenseLayer(s.reachX, s.reachY), DenseLayer(s.reachX, s.reachY)};
    layers[0].cell(0, 0) = 1;
    // Where the fixed columns above block k move: suffix sums of the current codes' moves.
    std::vector<GridStep> fixedAbove(std::size_t(a.last + 2));
    for (int j = a.last; j >= 0; --j) {
        const GridStep shift = StepOfCode(a.columns[std::size_t(j)].currentMove, s.lengths[std::size_t(j)]);
        fixedAbove[std::size_t(j)] = {fixedAbove[std::size_t(j + 1)].x + shift.x,
                                      fixedAbove[std::size_t(j + 1)].y + shift.y};
    }
    const int lastBlock = LastBlock(a);
    for (int k = 0; k <= a.last; ++k) {
        const DenseLayer& prefix = layers[k & 1];
        if (k <= lastBlock && s.targetWhole) {
            const std::array<WalkCount, kMoves>& weight = BlockWeights(a, k);
            const GridStep above = fixedAbove[std::size_t(k + 1)];
            for (int move = 0; move < kMoves; ++move) {
                if (weight[std::size_t(move)] == 0)
                    continue;
                const GridStep shift = StepOfCode(move, s.lengths[std::size_t(k)]);
                result.fromCurrent +=
                    weight[std::size_t(move)]
                    * prefix.at(s.targetX - shift.x - above.x, s.targetY - shift.y - above.y);
            }
        }
        const double share = double(k) / double(a.last + 1);
        if (options.progress && !options.progress(share)) {
            result.status = CountStatus::Cancelled;
            return result;
        }
        if (!ExtendDense(prefix, layers[(k + 1) & 1], a.columns[std::size_t(k)].cycle.weight,
                         s.lengths[std::size_t(k)], options.progress, share)) {
            result.status = CountStatus::Cancelled;
            return result;
        }
    }
    const DenseLayer& whole = layers[(a.last + 1) & 1];
    if (s.targetWhole)
        result.wholeCycle = whole.at(s.targetX, s.targetY);
    if (options.tally) {
        const double unit = std::ldexp(1.0, -s.scale);
        for (std::int64_t x = whole.m_x0; x <= whole.m_x1; ++x) {
            for (std::int64_t y = whole.m_y0; y <= whole.m_y1; ++y) {
                const WalkCount count = whole.at(x, y);
                if (count == 0 || !(std::abs(double(x) * unit) <= options.tallyReach)
                    || !(std::abs(double(y) * unit) <= options.tallyReach))
                    continue;
                if (result.tally.size() >= kMostTallyPoints) {
                    result.tally.clear();
                    result.tallyLeftOut = true;
                    return result;
                }
                result.tally.push_back({double(x) * unit, double(y) * unit, count});
            }
        }
    }
    return result;
}

// The endpoints the program computes, each with its count, ordered by x, then y.
struct State {
    double x;
    double y;
    WalkCount count;
};

void MoveState(double& x, double& y, int move, double length)
{
    if (move != kNoMove)
        MoveByCode(double(move), length, x, y);
    x += 0.0;  // -0 and 0 are the same endpoint
    y += 0.0;
}

bool MergeStates(std::vector<State>& states, std::size_t& peak)
{
    std::sort(states.begin(), states.end(), [](const State& p, const State& q) {
        return p.x < q.x || (p.x == q.x && p.y < q.y);
    });
    std::size_t out = 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (out > 0 && states[out - 1].x == states[i].x && states[out - 1].y == states[i].y)
            states[out - 1].count += states[i].count;
        else
            states[out++] = states[i];
    }
    states.resize(out);
    peak = std::max(peak, states.capacity() * sizeof(State));
    return true;
}

CountResult CountDoubles(const CountTable& table, const Analysis& a, const CountOptions& options)
{
    CountResult result;
    result.combinations = a.combinations;
    std::vector<State> states{{0, 0, 1}};
    std::vector<State> next;
    std::size_t peak = 0;
    const int lastBlock = LastBlock(a);
    for (int k = 0; k <= a.last; ++k) {
        const Column& column = a.columns[std::size_t(k)];
        const double share = double(k) / double(a.last + 1);
        if (k <= lastBlock) {
            const std::array<WalkCount, kMoves>& weight = BlockWeights(a, k);
            for (const State& state : states) {
                for (int move = 0; move < kMoves; ++move) {
                    if (weight[std::size_t(move)] == 0)
                        continue;
                    double x = state.x;
                    double y = state.y;
                    MoveState(x, y, move, column.length);
                    for (int j = k + 1; j <= a.last; ++j)
                        MoveState(x, y, a.columns[std::size_t(j)].currentMove, a.columns[std::size_t(j)].length);
                    if (AtTargetAsSearched(x, y, table))
                        result.fromCurrent += weight[std::size_t(move)] * state.count;
                }
            }
        }
        if (options.progress && !options.progress(share)) {
            result.status = CountStatus::Cancelled;
            return result;
        }
        next.clear();
        std::uint64_t passed = 0;
        for (const State& state : states) {
            for (int move = 0; move < kMoves; ++move) {
                const WalkCount w = column.cycle.weight[std::size_t(move)];
                if (w == 0)
                    continue;
                State moved{state.x, state.y, w * state.count};
                MoveState(moved.x, moved.y, move, column.length);
                next.push_back(moved);
            }
            if ((++passed & 0xffff) == 0 && options.progress && !options.progress(share)) {
                result.status = CountStatus::Cancelled;
                return result;
            }
            if ((next.size() + states.size()) * sizeof(State) > kMaxCountBytes / 3) {
                result.status = CountStatus::TooLarge;
                result.problem = QString::fromUtf8(kCountTooLarge);
                return result;
            }
        }
        MergeStates(next, peak);
        std::swap(states, next);
    }
    for (const State& state : states) {
        if (AtTargetAsSearched(state.x, state.y, table))
            result.wholeCycle += state.count;
        if (options.tally && std::abs(state.x) <= options.tallyReach && std::abs(state.y) <= options.tallyReach)
            result.tally.push_back({state.x, state.y, state.count});
    }
    return result;
}

// ---- x and y apart ---------------------------------------------------------------------------
// Where every column's codes split into a choice on one axis and a choice on the other, the
// endpoints of the walks are every pair of a sum on the one and a sum on the other, and the count
// of a point is the product of the two counts: two short lists instead of a table over the plane.
// Two ways to split: along x and y, when every column moves either only left/right or only
// down/up (the "90" preset); along the diagonals u = x + y and v = x - y, when a column's four
// directions make a product there (all four allowed: u and v each go by +-length).

// One axis: the values its sums take, ordered, each with its count.
struct AxisValue {
    double value;
    WalkCount count;
};
using Axis = std::vector<AxisValue>;

// A column's choice on one axis: how many of its codes go down (minus), stay, go up (plus).
struct AxisChoice {
    WalkCount minus = 0;
    WalkCount stay = 0;
    WalkCount plus = 0;
};

// The axis after one more column, each value moved as EvaluateWalk moves a coordinate.
Axis ExtendAxis(const Axis& from, const AxisChoice& choice, double length)
{
    Axis next;
    next.reserve(from.size() * 3);
    for (const AxisValue& v : from) {
        if (choice.minus != 0) {
            double x = v.value, y = 0;
            MoveByCode(0, length, x, y);
            next.push_back({x + 0.0, choice.minus * v.count});
        }
        if (choice.stay != 0)
            next.push_back({v.value, choice.stay * v.count});
        if (choice.plus != 0) {
            double x = v.value, y = 0;
            MoveByCode(1, length, x, y);
            next.push_back({x + 0.0, choice.plus * v.count});
        }
    }
    std::sort(next.begin(), next.end(), [](const AxisValue& p, const AxisValue& q) { return p.value < q.value; });
    std::size_t out = 0;
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (out > 0 && next[out - 1].value == next[i].value)
            next[out - 1].count += next[i].count;
        else
            next[out++] = next[i];
    }
    next.resize(out);
    return next;
}

WalkCount AxisAt(const Axis& axis, double value)
{
    const auto it = std::lower_bound(axis.begin(), axis.end(), value,
                                     [](const AxisValue& v, double x) { return v.value < x; });
    return it != axis.end() && it->value == value ? it->count : 0;
}

enum class Apart { No, AlongXY, AlongDiagonals };

// Splits a column's codes into a choice on each axis whose product gives back its codes; false
// when they do not split that way.
bool SplitColumn(const Column& column, Apart apart, AxisChoice& first, AxisChoice& second)
{
    const std::array<WalkCount, kMoves>& w = column.cycle.weight;
    first = {0, 1, 0};
    second = {0, 1, 0};
    if (column.length == 0 || (w[0] | w[1] | w[2] | w[3]) == 0) {
        first = {0, column.cycle.size, 0};
        return true;
    }
    if (apart == Apart::AlongXY) {
        if ((w[0] | w[1]) != 0 && (w[2] | w[3]) != 0)
            return false;
        if ((w[0] | w[1]) != 0)
            first = {w[0], w[kNoMove], w[1]};
        else
            second = {w[2], w[kNoMove], w[3]};
        return true;
    }
    // Along u = x + y and v = x - y: left is (u, v) = (-l, -l), right (l, l), down (-l, l), up
    // (l, -l). A product of a choice on u and one on v needs no code that stays, and the table
    // u\v of left, down / up, right of rank one.
    if (w[kNoMove] != 0)
        return false;
    if (w[0] * w[1] != w[2] * w[3])
        return false;
    // Rows: u = -l gives v = -l (left) or v = l (down); u = l gives v = -l (up) or v = l (right).
    WalkCount rowLow[2] = {w[0], w[2]};
    WalkCount rowHigh[2] = {w[3], w[1]};
    auto gcd = [](WalkCount p, WalkCount q) {
        while (q != 0) {
            const WalkCount r = p % q;
            p = q;
            q = r;
        }
        return p;
    };
    const WalkCount* base = (rowLow[0] | rowLow[1]) != 0 ? rowLow : rowHigh;
    const WalkCount g = gcd(base[0], base[1]);
    const WalkCount d = base[0] / g;
    const WalkCount f = base[1] / g;
    auto factor = [&](const WalkCount* row) { return d != 0 ? row[0] / d : row[1] / f; };
    first = {factor(rowLow), 0, factor(rowHigh)};
    second = {d, 0, f};
    return true;
}

bool SplitsApart(const Analysis& a, Apart apart, std::vector<AxisChoice>& first, std::vector<AxisChoice>& second)
{
    first.resize(a.columns.size());
    second.resize(a.columns.size());
    for (std::size_t k = 0; k < a.columns.size(); ++k) {
        if (!SplitColumn(a.columns[k], apart, first[k], second[k]))
            return false;
    }
    return true;
}

// Along x and y, on the doubles the program computes: each axis's sums follow EvaluateWalk's
// additions, and the target test looks at each coordinate alone, as the search's does.
CountResult CountAlongXY(const CountTable& table, const Analysis& a, const std::vector<AxisChoice>& xs,
                         const std::vector<AxisChoice>& ys, const CountOptions& options)
{
    CountResult result;
    result.combinations = a.combinations;
    Axis px{{0, 1}};
    Axis py{{0, 1}};
    const int lastBlock = LastBlock(a);
    // The walk's x after column k's move and the fixed columns above it.
    auto foldX = [&](double x, int move, int k) {
        double y = 0;
        MoveState(x, y, move == 0 || move == 1 ? move : kNoMove, a.columns[std::size_t(k)].length);
        for (int j = k + 1; j <= a.last; ++j) {
            const int fixed = a.columns[std::size_t(j)].currentMove;
            MoveState(x, y, fixed == 0 || fixed == 1 ? fixed : kNoMove, a.columns[std::size_t(j)].length);
        }
        return x;
    };
    auto foldY = [&](double y, int move, int k) {
        double x = 0;
        MoveState(x, y, move == 2 || move == 3 ? move : kNoMove, a.columns[std::size_t(k)].length);
        for (int j = k + 1; j <= a.last; ++j) {
            const int fixed = a.columns[std::size_t(j)].currentMove;
            MoveState(x, y, fixed == 2 || fixed == 3 ? fixed : kNoMove, a.columns[std::size_t(j)].length);
        }
        return y;
    };
    for (int k = 0; k <= a.last; ++k) {
        if (k <= lastBlock) {
            const std::array<WalkCount, kMoves>& weight = BlockWeights(a, k);
            for (int move = 0; move < kMoves; ++move) {
                if (weight[std::size_t(move)] == 0)
                    continue;
                WalkCount onX = 0;
                for (const AxisValue& v : px)
                    if (ReadAsTarget(foldX(v.value, move, k), table.targetX))
                        onX += v.count;
                if (onX == 0)
                    continue;
                WalkCount onY = 0;
                for (const AxisValue& v : py)
                    if (ReadAsTarget(foldY(v.value, move, k), table.targetY))
                        onY += v.count;
                result.fromCurrent += weight[std::size_t(move)] * onX * onY;
            }
        }
        if (options.progress && !options.progress(double(k) / double(a.last + 1))) {
            result.status = CountStatus::Cancelled;
            return result;
        }
        px = ExtendAxis(px, xs[std::size_t(k)], a.columns[std::size_t(k)].length);
        py = ExtendAxis(py, ys[std::size_t(k)], a.columns[std::size_t(k)].length);
    }
    WalkCount onX = 0;
    WalkCount onY = 0;
    for (const AxisValue& v : px)
        if (ReadAsTarget(v.value, table.targetX))
            onX += v.count;
    for (const AxisValue& v : py)
        if (ReadAsTarget(v.value, table.targetY))
            onY += v.count;
    result.wholeCycle = onX * onY;
    if (options.tally) {
        for (const AxisValue& x : px) {
            if (!(std::abs(x.value) <= options.tallyReach))
                continue;
            for (const AxisValue& y : py) {
                if (!(std::abs(y.value) <= options.tallyReach))
                    continue;
                if (result.tally.size() >= kMostTallyPoints) {
                    result.tally.clear();
                    result.tallyLeftOut = true;
                    return result;
                }
                result.tally.push_back({x.value, y.value, x.count * y.count});
            }
        }
    }
    return result;
}

// Along the diagonals, on whole numbers (scaled): exact sums, so a point's count is looked up.
CountResult CountAlongDiagonals(const Analysis& a, const Scaling& s, const std::vector<AxisChoice>& us,
                                const std::vector<AxisChoice>& vs, const CountOptions& options)
{
    CountResult result;
    result.combinations = a.combinations;
    Axis pu{{0, 1}};
    Axis pv{{0, 1}};
    std::vector<GridStep> fixedAbove(std::size_t(a.last + 2));
    for (int j = a.last; j >= 0; --j) {
        const GridStep shift = StepOfCode(a.columns[std::size_t(j)].currentMove, s.lengths[std::size_t(j)]);
        fixedAbove[std::size_t(j)] = {fixedAbove[std::size_t(j + 1)].x + shift.x,
                                      fixedAbove[std::size_t(j + 1)].y + shift.y};
    }
    auto at = [&](std::int64_t x, std::int64_t y) {
        const WalkCount onU = AxisAt(pu, double(x + y));
        return onU == 0 ? WalkCount(0) : onU * AxisAt(pv, double(x - y));
    };
    const int lastBlock = LastBlock(a);
    for (int k = 0; k <= a.last; ++k) {
        if (k <= lastBlock && s.targetWhole) {
            const std::array<WalkCount, kMoves>& weight = BlockWeights(a, k);
            const GridStep above = fixedAbove[std::size_t(k + 1)];
            for (int move = 0; move < kMoves; ++move) {
                if (weight[std::size_t(move)] == 0)
                    continue;
                const GridStep shift = StepOfCode(move, s.lengths[std::size_t(k)]);
                result.fromCurrent +=
                    weight[std::size_t(move)] * at(s.targetX - shift.x - above.x, s.targetY - shift.y - above.y);
            }
        }
        if (options.progress && !options.progress(double(k) / double(a.last + 1))) {
            result.status = CountStatus::Cancelled;
            return result;
        }
        pu = ExtendAxis(pu, us[std::size_t(k)], double(s.lengths[std::size_t(k)]));
        pv = ExtendAxis(pv, vs[std::size_t(k)], double(s.lengths[std::size_t(k)]));
    }
    if (s.targetWhole)
        result.wholeCycle = at(s.targetX, s.targetY);
    if (options.tally) {
        const double unit = std::ldexp(1.0, -s.scale);
        for (const AxisValue& u : pu) {
            for (const AxisValue& v : pv) {
                // Every walk's u and v have the same parity: x = (u + v) / 2, y = (u - v) / 2.
                const std::int64_t x2 = std::int64_t(u.value) + std::int64_t(v.value);
                const std::int64_t y2 = std::int64_t(u.value) - std::int64_t(v.value);
                const double x = double(x2 / 2) * unit;
                const double y = double(y2 / 2) * unit;
                if (!(std::abs(x) <= options.tallyReach && std::abs(y) <= options.tallyReach))
                    continue;
                if (result.tally.size() >= kMostTallyPoints) {
                    result.tally.clear();
                    result.tallyLeftOut = true;
                    return result;
                }
                result.tally.push_back({x, y, u.count * v.count});
            }
        }
        std::sort(result.tally.begin(), result.tally.end(), [](const CountPoint& p, const CountPoint& q) {
            return p.x < q.x || (p.x == q.x && p.y < q.y);
        });
    }
    return result;
}

// How many values one coordinate's sums can take at most: the span of its reach at the finest
// decimal step of the lengths (up to 6 decimals; beyond that, no bound but the combinations').
double FinestSpan(const Analysis& a)
{
    double reach = 0;
    int decimals = 0;
    for (const Column& column : a.columns) {
        if (!column.moves)
            continue;
        reach += std::abs(column.length);
        while (decimals <= 6) {
            const double scaled = column.length * std::pow(10.0, decimals);
            if (std::abs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, std::abs(scaled)))
                break;
            ++decimals;
        }
    }
    if (decimals > 6)
        return 1e300;
    return 2 * reach * std::pow(10.0, decimals) + 1;
}

bool UseDense(const Scaling& s)
{
    return s.whole && DenseBytes(s) <= kMaxCountBytes;
}

}  // namespace

QString CountDigits(WalkCount count)
{
    if (count == 0)
        return QStringLiteral("0");
    char digits[48];
    int size = 0;
    while (count != 0) {
        digits[size++] = char('0' + int(count % 10));
        count /= 10;
    }
    std::reverse(digits, digits + size);
    return QString::fromLatin1(digits, size);
}

int CountTable::last() const
{
    return LastActiveColumn(n, kStepColumns);
}

CountTable CountTableFromStepTable(const StepTable& steps, double targetX, double targetY)
{
    CountTable table;
    table.n = steps.txtN.number();
    for (int i = 0; i < kStepColumns; ++i) {
        CountColumn& column = table.columns[std::size_t(i)];
        column.von = steps.txtVon[i].number();
        column.bis = steps.txtBis[i].number();
        column.code = steps.txtSchritt[i].number();
        column.length = steps.txtds[i].number();
    }
    table.targetX = targetX;
    table.targetY = targetY;
    return table;
}

CountTable CountTableFromTexts(const QString& n, const std::array<CountColumnTexts, kStepColumns>& columns,
                               const QString& targetX, const QString& targetY)
{
    CountTable table;
    table.n = ParseNumber(n);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        table.columns[i].von = ParseNumber(columns[i].von);
        table.columns[i].bis = ParseNumber(columns[i].bis);
        table.columns[i].code = ParseNumber(columns[i].code);
        table.columns[i].length = ParseNumber(columns[i].length);
    }
    table.targetX = ParseNumber(targetX);
    table.targetY = ParseNumber(targetY);
    return table;
}

CountPlan PlanCount(const CountTable& table)
{
    CountPlan plan;
    const Analysis a = Analyse(table);
    if (a.status != CountStatus::Done) {
        plan.method = CountPlan::Method::NotCountable;
        return plan;
    }
    const Scaling s = ScaleLengths(a, table);
    std::vector<AxisChoice> first;
    std::vector<AxisChoice> second;
    const bool alongXY = SplitsApart(a, Apart::AlongXY, first, second);
    if (alongXY || (s.whole && SplitsApart(a, Apart::AlongDiagonals, first, second))) {
        plan.method = alongXY ? CountPlan::Method::AlongXY : CountPlan::Method::AlongDiagonals;
        // Each axis holds at most 3^k sums after k columns, and no more than the finest step of
        // the lengths allows between the ends of its reach; each block folds them once more.
        double values = 1;
        double work = 0;
        const double finest = FinestSpan(a);
        for (std::size_t k = 0; k < a.columns.size(); ++k) {
            values = std::min(values * 3, finest);
            work += 2 * values * (std::log2(values) + 1) + 2 * values * double(a.columns.size() - k) * (alongXY ? 1 : 0);
        }
        plan.work = work;
        plan.bytes = std::size_t(2 * values * 3 * sizeof(AxisValue));
    } else if (UseDense(s)) {
        plan.method = CountPlan::Method::WholeNumbers;
        // Each column updates at most the rectangle its prefix reaches, once per move it makes.
        double work = 0;
        double reachX = 0;
        double reachY = 0;
        for (std::size_t k = 0; k < a.columns.size(); ++k) {
            const Column& column = a.columns[k];
            int moves = 0;
            for (WalkCount w : column.cycle.weight)
                moves += w != 0;
            work += (2 * reachX + 1) * (2 * reachY + 1) * moves;
            if (column.movesX)
                reachX += double(std::abs(s.lengths[k]));
            if (column.movesY)
                reachY += double(std::abs(s.lengths[k]));
        }
        plan.work = work;
        plan.bytes = DenseBytes(s);
    } else {
        plan.method = CountPlan::Method::Doubles;
        // The distinct endpoints grow at most by the factor of the moves a column makes, and
        // not much beyond the points of the rectangle at the finest step of the lengths.
        double states = 1;
        double work = 0;
        const double finest = FinestSpan(a);
        for (const Column& column : a.columns) {
            int moves = 0;
            for (WalkCount w : column.cycle.weight)
                moves += w != 0;
            work += states * moves * (1 + std::log2(std::max(2.0, states * moves))) + states * double(a.last + 1);
            states = std::min(states * std::max(moves, 1), finest * finest);
        }
        plan.work = work;
        plan.bytes = std::size_t(std::min(states * 2 * sizeof(State), 1e18));
    }
    constexpr double kQuickWork = 3e8;
    plan.quick = plan.work <= kQuickWork && plan.bytes <= kMaxCountBytes;
    return plan;
}

CountResult CountWalks(const CountTable& table, const CountOptions& options)
{
    const Analysis a = Analyse(table);
    if (a.status != CountStatus::Done) {
        CountResult result;
        result.status = a.status;
        result.problem = a.problem;
        return result;
    }
    const Scaling s = ScaleLengths(a, table);
    std::vector<AxisChoice> xs, ys, us, vs;
    const bool alongXY = SplitsApart(a, Apart::AlongXY, xs, ys);
    const bool alongDiagonals = s.whole && SplitsApart(a, Apart::AlongDiagonals, us, vs);
    using Method = CountPlan::Method;
    Method method = options.method;
    if (!(method == Method::Doubles || (method == Method::AlongXY && alongXY)
          || (method == Method::AlongDiagonals && alongDiagonals) || (method == Method::WholeNumbers && UseDense(s))))
        method = alongXY ? Method::AlongXY
                 : alongDiagonals ? Method::AlongDiagonals
                 : UseDense(s) ? Method::WholeNumbers
                               : Method::Doubles;
    CountResult result;
    switch (method) {
    case Method::AlongXY:
        result = CountAlongXY(table, a, xs, ys, options);
        break;
    case Method::AlongDiagonals:
        result = CountAlongDiagonals(a, s, us, vs, options);
        break;
    case Method::WholeNumbers:
        result = CountDense(a, s, options);
        break;
    default:
        result = CountDoubles(table, a, options);
        break;
    }
    if (result.status != CountStatus::Done) {
        if (result.status == CountStatus::Cancelled && result.problem.isEmpty())
            result.problem = QString::fromUtf8(kCountCancelled);
        result.tally.clear();
        return result;
    }
    // The lowest combination: every column on its "von".
    double x = 0;
    double y = 0;
    for (int i = 0; i <= a.last; ++i)
        MoveState(x, y, MoveOf(table.columns[std::size_t(i)].von), table.columns[std::size_t(i)].length);
    result.lowestAtTarget = AtTargetAsSearched(x, y, table);
    if (options.progress)
        options.progress(1.0);
    return result;
}

void AddCountsTo(const CountResult& result, EndpointTally& tally, std::uint64_t factor)
{
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    for (const CountPoint& point : result.tally) {
        const double i = RoundHalfEven(point.x + EndpointTally::kHalf);
        const double j = RoundHalfEven(point.y + EndpointTally::kHalf);
        if (!(i >= 0 && i < EndpointTally::kSide && j >= 0 && j < EndpointTally::kSide))
            continue;
        WalkCount add = 0;
        if (!MultiplyCounts(point.count, factor, add) || add > kLargest)
            add = kLargest;
        const std::uint64_t count = std::uint64_t(add);
        tally.addCounts(std::int64_t(i) - EndpointTally::kHalf, std::int64_t(j) - EndpointTally::kHalf, 1, 1,
                        &count, 1);
    }
}

namespace {

// The walks of the cycle at the target on whole numbers: the tables of which points the walks of
// columns 0..k-1 reach, then every walk found backwards from the target, column N first, each
// column's codes in the odometer's order, so the walks come in the order the search finds them.
class DenseLister {
public:
    DenseLister(const Analysis& a, const Scaling& s)
        : m_a(a),
          m_s(s)
    {
    }

    bool build(const CountOptions& options)
    {
        DenseLayer layers[2] = {DenseLayer(m_s.reachX, m_s.reachY), DenseLayer(m_s.reachX, m_s.reachY)};
        layers[0].cell(0, 0) = 1;
        for (int k = 0; k <= m_a.last; ++k) {
            const DenseLayer& prefix = layers[k & 1];
            m_reached.push_back(Reached{prefix.m_x0, prefix.m_x1, prefix.m_y0, prefix.m_y1, {}});
            Reached& reached = m_reached.back();
            const std::int64_t height = prefix.m_y1 - prefix.m_y0 + 1;
            reached.bits.resize(std::size_t((prefix.m_x1 - prefix.m_x0 + 1) * height));
            for (std::int64_t x = prefix.m_x0; x <= prefix.m_x1; ++x)
                for (std::int64_t y = prefix.m_y0; y <= prefix.m_y1; ++y)
                    reached.bits[std::size_t((x - prefix.m_x0) * height + (y - prefix.m_y0))] = prefix.at(x, y) != 0;
            // Only whether a point is reached matters: counts of 1 keep the table small.
            std::array<WalkCount, kMoves> weight{};
            for (int move = 0; move < kMoves; ++move)
                weight[std::size_t(move)] = m_a.columns[std::size_t(k)].cycle.weight[std::size_t(move)] != 0;
            if (!ExtendDense(prefix, layers[(k + 1) & 1], weight, m_s.lengths[std::size_t(k)], options.progress,
                             double(k) / double(m_a.last + 1)))
                return false;
            DenseLayer& next = layers[(k + 1) & 1];
            for (std::int64_t x = next.m_x0; x <= next.m_x1; ++x)
                for (std::int64_t y = next.m_y0; y <= next.m_y1; ++y)
                    if (next.cell(x, y) != 0)
                        next.cell(x, y) = 1;
        }
        return true;
    }

    void list(std::vector<std::vector<double>>& walks)
    {
        m_walks = &walks;
        m_codes.assign(std::size_t(m_a.last + 1), 0);
        follow(m_a.last, m_s.targetX, m_s.targetY);
    }

private:
    struct Reached {
        std::int64_t x0, x1, y0, y1;
        std::vector<bool> bits;
        bool at(std::int64_t x, std::int64_t y) const
        {
            if (x < x0 || x > x1 || y < y0 || y > y1)
                return false;
            return bits[std::size_t((x - x0) * (y1 - y0 + 1) + (y - y0))];
        }
    };

    void follow(int k, std::int64_t x, std::int64_t y)
    {
        if (k < 0) {
            m_walks->push_back(m_codes);
            return;
        }
        const Column& column = m_a.columns[std::size_t(k)];
        for (double code : column.cycle.codes) {
            const GridStep shift = StepOfCode(MoveOf(code), m_s.lengths[std::size_t(k)]);
            if (!m_reached[std::size_t(k)].at(x - shift.x, y - shift.y))
                continue;
            m_codes[std::size_t(k)] = code;
            follow(k - 1, x - shift.x, y - shift.y);
        }
    }

    const Analysis& m_a;
    const Scaling& m_s;
    std::vector<Reached> m_reached;
    std::vector<std::vector<double>>* m_walks = nullptr;
    std::vector<double> m_codes;
};

// The walks of the cycle at the target on the program's doubles: every walk followed from column
// 0, passing over those that can no longer come near the target.
class DoubleLister {
public:
    DoubleLister(const CountTable& table, const Analysis& a)
        : m_table(table),
          m_a(a)
    {
        m_reachX.assign(std::size_t(a.last + 2), 0);
        m_reachY.assign(std::size_t(a.last + 2), 0);
        for (int k = a.last; k >= 0; --k) {
            const Column& column = a.columns[std::size_t(k)];
            const double length = std::abs(column.length);
            m_reachX[std::size_t(k)] = m_reachX[std::size_t(k + 1)] + (column.movesX ? length : 0);
            m_reachY[std::size_t(k)] = m_reachY[std::size_t(k + 1)] + (column.movesY ? length : 0);
        }
        m_margin = 1e-9 * (m_reachX[0] + m_reachY[0] + std::abs(table.targetX) + std::abs(table.targetY)) + 1e-300;
    }

    // false when cancelled or beyond the work it may take
    bool list(std::vector<std::vector<double>>& walks, std::size_t limit, const CountOptions& options)
    {
        m_walks = &walks;
        m_limit = limit;
        m_options = &options;
        m_codes.assign(std::size_t(m_a.last + 1), 0);
        return follow(0, 0, 0);
    }

    bool tooMany() const { return m_tooMany; }

private:
    bool follow(int k, double x, double y)
    {
        if ((++m_visited & 0xfffff) == 0 && m_options->progress && !m_options->progress(0.5))
            return false;
        if (k > m_a.last) {
            if (AtTargetAsSearched(x, y, m_table)) {
                if (m_walks->size() >= m_limit) {
                    m_tooMany = true;
                    return false;
                }
                m_walks->push_back(m_codes);
            }
            return true;
        }
        const double rx = m_reachX[std::size_t(k)] + m_margin;
        const double ry = m_reachY[std::size_t(k)] + m_margin;
        if (!(std::abs(m_table.targetX - x) <= rx) || !(std::abs(m_table.targetY - y) <= ry))
            return true;
        const Column& column = m_a.columns[std::size_t(k)];
        for (double code : column.cycle.codes) {
            double nx = x;
            double ny = y;
            MoveState(nx, ny, MoveOf(code), column.length);
            m_codes[std::size_t(k)] = code;
            if (!follow(k + 1, nx, ny))
                return false;
        }
        return true;
    }

    const CountTable& m_table;
    const Analysis& m_a;
    std::vector<double> m_reachX;
    std::vector<double> m_reachY;
    double m_margin = 0;
    std::vector<std::vector<double>>* m_walks = nullptr;
    std::size_t m_limit = 0;
    const CountOptions* m_options = nullptr;
    std::vector<double> m_codes;
    std::uint64_t m_visited = 0;
    bool m_tooMany = false;
};

}  // namespace

WalkListing ListWalksToTarget(const CountTable& table, std::size_t limit, const CountOptions& options)
{
    WalkListing listing;
    limit = std::min(limit, kMaxListedWalks);
    CountOptions counting = options;
    counting.tally = false;
    const CountResult count = CountWalks(table, counting);
    listing.status = count.status;
    listing.problem = count.problem;
    if (count.status != CountStatus::Done)
        return listing;
    listing.count = count.wholeCycle;
    if (count.wholeCycle > limit) {
        listing.tooMany = true;
        listing.problem = QString::fromUtf8(kCountTooManyToList).arg(CountDigits(count.wholeCycle)).arg(limit);
        return listing;
    }
    if (count.wholeCycle == 0)
        return listing;
    const Analysis a = Analyse(table);
    for (const Column& column : a.columns) {
        if (!column.cycle.codesKept) {
            listing.tooMany = true;
            listing.problem = QString::fromUtf8(kCountTooManyToList).arg(CountDigits(count.wholeCycle)).arg(limit);
            return listing;
        }
    }
    const Scaling s = ScaleLengths(a, table);
    if (UseDense(s)) {
        DenseLister lister(a, s);
        if (!lister.build(options)) {
            listing.status = CountStatus::Cancelled;
            listing.problem = QString::fromUtf8(kCountCancelled);
            return listing;
        }
        lister.list(listing.walks);
        return listing;
    }
    DoubleLister lister(table, a);
    if (!lister.list(listing.walks, limit, options)) {
        listing.walks.clear();
        listing.status = CountStatus::Cancelled;
        listing.problem = QString::fromUtf8(kCountCancelled);
        return listing;
    }
    // The walks came column 0 first; the odometer's order has column N as its highest digit, and
    // each column's codes rise.
    std::sort(listing.walks.begin(), listing.walks.end(), [](const std::vector<double>& p, const std::vector<double>& q) {
        return std::lexicographical_compare(p.rbegin(), p.rend(), q.rbegin(), q.rend());
    });
    return listing;
}

}  // namespace korvanta

namespace korvanta {

namespace {

std::int64_t Remainder(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t r = value % divisor;
    return r < 0 ? r + divisor : r;
}

QString Number(double value)
{
    return FormatPlain(value);
}

// "Warum nicht?" for a whole cycle without a walk at the target.
QString WhyNoneInCycle(const CountTable& table, const CountResult& result)
{
    const Analysis a = Analyse(table);
    const double tx = table.targetX;
    const double ty = table.targetY;
    // Which ways the walks can go, and how far at most.
    bool up[4] = {false, false, false, false};  // a step of move m with a length other than 0
    double most[4] = {0, 0, 0, 0};              // how far right, left, up, down at most
    double longest = 0;                         // every step at its length in the best direction
    bool exact = true;
    for (const Column& column : a.columns) {
        double right = 0, left = 0, high = 0, low = 0, step = 0;
        for (int move = 0; move < 4; ++move) {
            if (column.cycle.weight[std::size_t(move)] == 0 || column.length == 0)
                continue;
            up[move] = true;
            double dx = 0, dy = 0;
            MoveByCode(double(move), column.length, dx, dy);
            right = std::max(right, dx);
            left = std::max(left, -dx);
            high = std::max(high, dy);
            low = std::max(low, -dy);
            step = std::abs(column.length);
        }
        most[0] += right;
        most[1] += left;
        most[2] += high;
        most[3] += low;
        longest += step;
        if (column.moves && column.length != std::floor(column.length))
            exact = false;
    }
    const bool positive = std::all_of(a.columns.begin(), a.columns.end(),
                                      [](const Column& column) { return !column.moves || column.length > 0; });
    // 1. A direction the target needs that no column allows (lengths all positive, so that each
    //    code goes the way its name says).
    if (positive) {
        struct Need {
            bool needed;
            int code;
            const char* side;
            const char* towards;
        };
        const Need needs[] = {{tx > 0, 1, kSideRight, kTowardsRight},
                              {tx < 0, 0, kSideLeft, kTowardsLeft},
                              {ty > 0, 3, kSideUp, kTowardsUp},
                              {ty < 0, 2, kSideDown, kTowardsDown}};
        for (const Need& need : needs) {
            if (need.needed && !up[need.code])
                return QString::fromUtf8(kWhyNoDirection)
                    .arg(QString::fromUtf8(need.side), QString::fromUtf8(need.towards))
                    .arg(need.code);
        }
    }
    // 2. Beyond the reach in one coordinate, or farther than all steps together. With decimal
    //    lengths the sums are rounded: a margin keeps the answer true.
    const double margin = exact ? 0 : 1e-9 * (longest + std::abs(tx) + std::abs(ty));
    const QString x = QStringLiteral("x");
    const QString y = QStringLiteral("y");
    if (tx > most[0] + margin)
        return QString::fromUtf8(kWhyBeyondReach).arg(x, Number(tx), Number(most[0]));
    if (tx < -most[1] - margin)
        return QString::fromUtf8(kWhyBeyondReach).arg(x, Number(tx), Number(-most[1]));
    if (ty > most[2] + margin)
        return QString::fromUtf8(kWhyBeyondReach).arg(y, Number(ty), Number(most[2]));
    if (ty < -most[3] - margin)
        return QString::fromUtf8(kWhyBeyondReach).arg(y, Number(ty), Number(-most[3]));
    if (std::abs(tx) + std::abs(ty) > longest + margin)
        return QString::fromUtf8(kWhyTooFar).arg(Number(std::abs(tx) + std::abs(ty)), Number(longest));
    // 3. Remainders, for whole lengths and a whole target.
    constexpr double kLargestWhole = 1e15;
    const bool whole = exact && tx == std::floor(tx) && ty == std::floor(ty) && std::abs(tx) < kLargestWhole
                       && std::abs(ty) < kLargestWhole && longest < kLargestWhole;
    if (whole) {
        const std::int64_t targetX = std::int64_t(tx);
        const std::int64_t targetY = std::int64_t(ty);
        // One coordinate whose steps keep to it: every column that can move it always does.
        for (int axis = 0; axis < 2; ++axis) {
            const int minus = axis == 0 ? 0 : 2;
            const int plus = minus + 1;
            std::int64_t divisor = 0;
            std::int64_t sum = 0;
            bool keeps = true;
            bool any = false;
            QStringList lengths;
            for (const Column& column : a.columns) {
                const WalkCount onAxis = column.cycle.weight[std::size_t(minus)] + column.cycle.weight[std::size_t(plus)];
                if (onAxis == 0 || column.length == 0)
                    continue;
                if (onAxis != column.cycle.size) {
                    keeps = false;
                    break;
                }
                any = true;
                const std::int64_t length = std::abs(std::int64_t(column.length));
                divisor = std::gcd(divisor, length);
                sum += length;
                lengths << Number(double(length));
            }
            if (!keeps || !any || divisor == 0)
                continue;
            const std::int64_t modulus = 2 * divisor;
            const std::int64_t target = axis == 0 ? targetX : targetY;
            const std::int64_t walks = Remainder(sum, modulus);
            if (walks != Remainder(target, modulus))
                return QString::fromUtf8(axis == 0 ? kWhyRemainderAxis : kWhyRemainderAxisY)
                    .arg(axis == 0 ? x : y, lengths.join(QStringLiteral(", ")))
                    .arg(modulus)
                    .arg(walks)
                    .arg(Remainder(target, modulus));
        }
        // x + y and x - y when every step moves: each changes them by its length, either way.
        bool allMove = !a.columns.empty();
        std::int64_t divisor = 0;
        std::int64_t sum = 0;
        for (const Column& column : a.columns) {
            if (column.cycle.weight[kNoMove] != 0 || column.length == 0) {
                allMove = false;
                break;
            }
            const std::int64_t length = std::abs(std::int64_t(column.length));
            divisor = std::gcd(divisor, length);
            sum += length;
        }
        if (allMove && divisor > 0) {
            const std::int64_t modulus = 2 * divisor;
            const std::int64_t walks = Remainder(sum, modulus);
            if (walks != Remainder(targetX + targetY, modulus))
                return QString::fromUtf8(kWhyRemainderSum)
                    .arg(QStringLiteral("x + y"))
                    .arg(modulus)
                    .arg(walks)
                    .arg(Remainder(targetX + targetY, modulus));
            if (walks != Remainder(targetX - targetY, modulus))
                return QString::fromUtf8(kWhyRemainderSum)
                    .arg(QStringLiteral("x − y"))
                    .arg(modulus)
                    .arg(walks)
                    .arg(Remainder(targetX - targetY, modulus));
        }
    }
    if (!exact)
        return QString::fromUtf8(kWhyDecimals).arg(CountDigits(result.combinations));
    return QString::fromUtf8(kWhyJustSo).arg(CountDigits(result.combinations));
}

}  // namespace

QString WhyNoWalk(const CountTable& table, const CountResult& result)
{
    if (result.status != CountStatus::Done)
        return result.problem;
    if (result.wholeCycle == 0)
        return WhyNoneInCycle(table, result);
    if (result.fromCurrent == 0)
        return result.wholeCycle == 1 ? QString::fromUtf8(kWhyNoneLeftOfOne)
                                      : QString::fromUtf8(kWhyNoneLeft).arg(CountDigits(result.wholeCycle));
    return QString::fromUtf8(kWhyThereAreWalks).arg(CountDigits(result.fromCurrent));
}

}  // namespace korvanta
