// The search that passes whole blocks of candidates at once (BlockSearch, used while "Lauf zeigen"
// is cleared) against taking every candidate one by one:
//   - the engine alone against a plain odometer written here, candidate by candidate;
//   - two windows with the same history, one passing blocks and one not, which must show the
//     same state after every search and at every moment the search lets events run;
//   - counts known from the walks themselves, through the real window.
// The random parts are seeded: KORVANTA_SEED sets the seed (printed at the start, so a failure
// can be replayed) and KORVANTA_CASES the number of cases of each random test.
#include "app/form1.h"
#include "toolkit/numbers.h"
#include "walk/block_search.h"
#include "walk/step_table.h"
#include "walk/tally.h"
#include "window_checks.h"
#include "window_compare.h"

#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace korvanta;

namespace {

using Outcome = BlockSearch::Outcome;
using Slice = BlockSearch::Slice;
using Cell = std::pair<std::int64_t, std::int64_t>;
constexpr int kColumns = WholeStepTable::kColumns;
constexpr std::int64_t kLargest = BlockSearch::kLargestNumber;
const BlockSearch::Clock::time_point kNoDeadline = BlockSearch::Clock::time_point::max();
const QString CRLF = QStringLiteral("\r\n");

// ---- Seed, case count and dice -----------------------------------------------------------------

constexpr std::uint64_t kDefaultSeed = 20250611;
// Cases of the window test at the default count; the engine test runs several times as many
// (its cases are far cheaper), the test at every yield a fraction.
constexpr int kDefaultCases = 600;

class Dice {
public:
    explicit Dice(std::uint64_t seed)
        : m_engine(seed)
    {
    }
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        return std::uniform_int_distribution<std::int64_t>(low, high)(m_engine);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_engine); }
    template <class T>
    T pick(std::initializer_list<T> values)
    {
        return values.begin()[between(0, std::int64_t(values.size()) - 1)];
    }

private:
    std::mt19937_64 m_engine;
};

// ---- A plain odometer over whole numbers -------------------------------------------------------

bool movesWith(std::int64_t code)
{
    return code >= 0 && code <= 3;
}

void stepBy(std::int64_t code, std::int64_t length, std::int64_t& x, std::int64_t& y)
{
    switch (code) {
    case 0:
        x -= length;
        break;
    case 1:
        x += length;
        break;
    case 2:
        y -= length;
        break;
    case 3:
        y += length;
        break;
    default:
        break;
    }
}

std::int64_t topOf(const WholeStepTable& table, int column)
{
    return std::max(table.low[std::size_t(column)], table.high[std::size_t(column)]);
}

Cell endpointOf(const WholeStepTable& table, const WholeCodes& codes)
{
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (int i = 0; i <= table.last; ++i)
        stepBy(codes[std::size_t(i)], table.length[std::size_t(i)], x, y);
    return {x, y};
}

bool atLowest(const WholeStepTable& table, const WholeCodes& codes)
{
    for (int i = 0; i <= table.last; ++i) {
        if (codes[std::size_t(i)] != table.low[std::size_t(i)])
            return false;
    }
    return true;
}

// The odometer's step: full columns (code at or above "bis") go back to "von", the first one that
// is not full goes up by one. False when the carry runs past the last active column.
bool advance(const WholeStepTable& table, WholeCodes& codes, int& raised)
{
    int k = 0;
    while (k <= table.last && codes[std::size_t(k)] >= table.high[std::size_t(k)])
        ++k;
    if (k > table.last)
        return false;
    for (int j = 0; j < k; ++j)
        codes[std::size_t(j)] = table.low[std::size_t(j)];
    ++codes[std::size_t(k)];
    raised = k;
    return true;
}

struct Candidate {
    WholeCodes codes;
    std::int64_t x;
    std::int64_t y;
    int raised;  // the column the step into it raised
};

struct ModelRun {
    Outcome outcome = Outcome::OneByOne;
    std::vector<Candidate> passed;
};

// What one run must do: step candidate by candidate from `codes` until the next step wraps or
// lands on the lowest combination (both left to the full pass), or a candidate ends on the target.
ModelRun modelRun(const WholeStepTable& table, WholeCodes codes, double targetX, double targetY)
{
    ModelRun run;
    for (;;) {
        int raised = 0;
        if (!advance(table, codes, raised) || atLowest(table, codes)) {
            run.outcome = Outcome::OneByOne;
            return run;
        }
        const Cell end = endpointOf(table, codes);
        run.passed.push_back({codes, end.first, end.second, raised});
        if (double(end.first) == targetX && double(end.second) == targetY) {
            run.outcome = Outcome::Target;
            return run;
        }
    }
}

// The report a run must give for these candidates, passed in this order.
Slice summaryOf(const Candidate* from, const Candidate* to, int last)
{
    Slice s;
    s.colourCode.fill(-1);
    for (const Candidate* c = from; c != to; ++c) {
        ++s.candidates;
        s.written |= (std::uint32_t(1) << (c->raised + 1)) - 1;
        s.lastDigit = c->raised;
        for (int i = last; i >= 0; --i) {
            if (movesWith(c->codes[std::size_t(i)])) {
                s.labelColumn = i;
                s.labelCode = c->codes[std::size_t(i)];
                break;
            }
        }
        for (int i = 0; i <= last; ++i) {
            if (movesWith(c->codes[std::size_t(i)]))
                s.colourCode[std::size_t(i)] = std::int8_t(c->codes[std::size_t(i)]);
        }
        s.endX = c->x;
        s.endY = c->y;
    }
    return s;
}

// Slices of one run taken together: sums, unions and the latest of each field.
void addSlice(Slice& total, const Slice& s, int last)
{
    if (s.candidates == 0)
        return;
    total.candidates += s.candidates;
    total.written |= s.written;
    total.lastDigit = s.lastDigit;
    if (s.labelColumn >= 0) {
        total.labelColumn = s.labelColumn;
        total.labelCode = s.labelCode;
    }
    for (int i = 0; i <= last; ++i) {
        if (s.colourCode[std::size_t(i)] >= 0)
            total.colourCode[std::size_t(i)] = s.colourCode[std::size_t(i)];
    }
    total.endX = s.endX;
    total.endY = s.endY;
}

QString codesText(const WholeCodes& codes, int last)
{
    QStringList parts;
    for (int i = 0; i <= last; ++i)
        parts << QString::number(codes[std::size_t(i)]);
    return parts.join(' ');
}

QString sliceDifference(const Slice& got, const Slice& want, int last)
{
    const auto field = [](const char* name, auto a, auto b) {
        return QStringLiteral("%1: %2, expected %3").arg(QLatin1String(name)).arg(a).arg(b);
    };
    if (got.candidates != want.candidates)
        return field("candidates", qulonglong(got.candidates), qulonglong(want.candidates));
    if (got.written != want.written)
        return field("written", got.written, want.written);
    if (got.lastDigit != want.lastDigit)
        return field("lastDigit", got.lastDigit, want.lastDigit);
    if (got.labelColumn != want.labelColumn)
        return field("labelColumn", got.labelColumn, want.labelColumn);
    if (want.labelColumn >= 0 && got.labelCode != want.labelCode)
        return field("labelCode", qlonglong(got.labelCode), qlonglong(want.labelCode));
    for (int i = 0; i <= last; ++i) {
        if (got.colourCode[std::size_t(i)] != want.colourCode[std::size_t(i)])
            return QStringLiteral("colourCode(%1): %2, expected %3")
                .arg(i)
                .arg(int(got.colourCode[std::size_t(i)]))
                .arg(int(want.colourCode[std::size_t(i)]));
    }
    if (got.candidates > 0 && (got.endX != want.endX || got.endY != want.endY))
        return QStringLiteral("end (%1, %2), expected (%3, %4)")
            .arg(got.endX)
            .arg(got.endY)
            .arg(want.endX)
            .arg(want.endY);
    return {};
}

// ---- Random step tables ----------------------------------------------------------------------

// A whole step table whose cycle (the product of the values each active column sweeps) stays at
// most `largestCycle`: most columns hold one value ("von" equal to "bis", or above it), the
// others sweep 2 to 4 values, also outside 0..3. A few columns sit at the far ends of the numbers
// the search takes. Lengths are small, 0 and negative ones included, now and then very large.
WholeStepTable randomTable(Dice& dice, int last, std::int64_t largestCycle, double sweepShare)
{
    WholeStepTable table;
    table.last = last;
    std::int64_t cycle = 1;
    for (int i = 0; i < kColumns; ++i) {
        const std::size_t c = std::size_t(i);
        std::int64_t values = 1;
        if (dice.chance(sweepShare)) {
            values = dice.between(2, 4);
            if (i <= last && cycle * values > largestCycle)
                values = 1;
        }
        if (i <= last)
            cycle *= values;
        std::int64_t low = dice.between(-2, 5);
        if (dice.chance(0.03))
            low = dice.chance(0.5) ? kLargest - dice.between(0, 3) - (values - 1)
                                   : -kLargest + dice.between(0, 3);
        table.low[c] = low;
        table.high[c] = values > 1 ? low + values - 1 : dice.chance(0.5) ? low : low - dice.between(1, 3);
        if (table.high[c] < -kLargest)
            table.high[c] = low;
        const int kind = int(dice.between(0, 99));
        table.length[c] = kind < 70 ? dice.between(-3, 6)
            : kind < 80             ? 0
            : kind < 97             ? dice.between(-40, 40)
                                    : dice.pick<std::int64_t>({kLargest, -kLargest, kLargest - 1});
    }
    return table;
}

// Start codes: mostly inside the column's sweep, now and then below "von" or at or above "bis".
WholeCodes randomStart(Dice& dice, const WholeStepTable& table)
{
    WholeCodes codes{};
    for (int i = 0; i < kColumns; ++i) {
        const std::size_t c = std::size_t(i);
        const std::int64_t low = table.low[c];
        const std::int64_t top = topOf(table, i);
        const int kind = int(dice.between(0, 99));
        std::int64_t code = kind < 75 ? dice.between(low, top)
            : kind < 85               ? low - dice.between(1, 2)
            : kind < 95               ? top + dice.between(0, 2)
                                      : dice.between(-3, 7);
        // Never far below "von": the odometer would count up to it one code at a time.
        codes[c] = std::clamp(std::max(code, low - 2), -kLargest, kLargest);
    }
    return codes;
}

// A random combination of the sweeps.
WholeCodes randomCombination(Dice& dice, const WholeStepTable& table)
{
    WholeCodes codes{};
    for (int i = 0; i <= table.last; ++i)
        codes[std::size_t(i)] = dice.between(table.low[std::size_t(i)], topOf(table, i));
    return codes;
}

// Targets: the end of a walk of the cycle, that end off by a half, small whole points, points
// beyond every walk, and the origin.
std::pair<double, double> randomTarget(Dice& dice, const WholeStepTable& table)
{
    const Cell end = endpointOf(table, randomCombination(dice, table));
    switch (dice.between(0, 9)) {
    case 0:
    case 1:
    case 2:
    case 3:
        return {double(end.first), double(end.second)};
    case 4:
        return {double(end.first) + 0.5, double(end.second)};
    case 5:
        return {double(end.first), double(end.second) - 0.25};
    case 6:
    case 7:
        return {double(dice.between(-6, 6)), double(dice.between(-6, 6))};
    case 8:
        return {dice.pick({9007199254740992.0, 1e17, -1e300}), double(end.second)};
    default:
        return {0.0, 0.0};
    }
}

QString tableText(const WholeStepTable& table, const WholeCodes& codes, double targetX, double targetY)
{
    QStringList low;
    QStringList high;
    QStringList length;
    for (int i = 0; i <= table.last; ++i) {
        low << QString::number(table.low[std::size_t(i)]);
        high << QString::number(table.high[std::size_t(i)]);
        length << QString::number(table.length[std::size_t(i)]);
    }
    return QStringLiteral("N %1, von [%2], bis [%3], ds [%4], codes [%5], target (%6, %7)")
        .arg(table.last)
        .arg(low.join(' '), high.join(' '), length.join(' '), codesText(codes, table.last))
        .arg(targetX, 0, 'g', 17)
        .arg(targetY, 0, 'g', 17);
}

// ---- Tallies and dots --------------------------------------------------------------------------

struct Rect {
    std::int64_t x0, y0, x1, y1;
    bool contains(const Cell& p) const
    {
        return p.first >= x0 && p.first <= x1 && p.second >= y0 && p.second <= y1;
    }
    bool noted() const
    {
        const double cells = (double(x1 - x0) + 1) * (double(y1 - y0) + 1);
        return cells <= double(std::int64_t(1) << 26);
    }
};

// The rectangle the dots are asked for: around the walks' ends, a part of it, or very large.
Rect randomRect(Dice& dice)
{
    switch (dice.between(0, 3)) {
    case 0:
        return {-5, -5, 5, 5};
    case 1:
        return {dice.between(-20, 0), dice.between(-20, 0), dice.between(0, 20), dice.between(0, 20)};
    case 2:
        return {dice.between(-3, 3), dice.between(-3, 3), dice.between(-3, 3), dice.between(-3, 3)};
    default:
        return {-(std::int64_t(1) << 40), -(std::int64_t(1) << 40), std::int64_t(1) << 40,
                std::int64_t(1) << 40};
    }
}

// The dots of the last run in the rectangle; `repeated` tells whether a point came twice.
std::set<Cell> dotsOf(const BlockSearch& search, const Rect& r, bool& repeated)
{
    std::set<Cell> dots;
    search.forEachDot(r.x0, r.y0, r.x1, r.y1, [&](std::int64_t x, std::int64_t y) {
        if (!dots.insert({x, y}).second)
            repeated = true;
    });
    return dots;
}

// ---- The readable state of a window ------------------------------------------------------------

// The first difference in what the user can read of the two windows, or "". `a` passes blocks,
// `b` takes every candidate.
QString stateDifference(Form1& a, Form1& b, unsigned what)
{
    return WindowDifference(a, b, "blocks", "one by one", what);
}

// ---- Step tables written into a window ---------------------------------------------------------

// A number as a user or a routine may have written it: as the program writes numbers, plainly,
// or in a form that reads as the same number. A column the search writes takes the program's
// form, one it leaves keeps its own.
QString numberText(Dice& dice, std::int64_t value)
{
    const int kind = int(dice.between(0, 9));
    if (kind < 5)
        return FormatSigned(double(value));
    if (kind < 8)
        return QString::number(value);
    if (value >= 0)
        return dice
            .pick<QString>(
                {QStringLiteral("+%1"), QStringLiteral("%1.0"), QStringLiteral("0%1"), QStringLiteral("%1 ")})
            .arg(value);
    return dice.pick<QString>({QStringLiteral("-%1.0"), QStringLiteral("- %1"), QStringLiteral("-0%1")})
        .arg(-value);
}

struct WindowTable {
    int last = 3;
    std::array<QString, kColumns> von, bis, codes, lengths;
    QString targetX, targetY;
    WholeStepTable whole;  // the same as numbers (for the active columns)
    std::int64_t cycle = 1;
};

QString windowTableText(const WindowTable& t)
{
    QStringList von;
    QStringList bis;
    QStringList codes;
    QStringList lengths;
    for (int i = 0; i < kColumns; ++i) {
        von << '"' + t.von[std::size_t(i)] + '"';
        bis << '"' + t.bis[std::size_t(i)] + '"';
        codes << '"' + t.codes[std::size_t(i)] + '"';
        lengths << '"' + t.lengths[std::size_t(i)] + '"';
    }
    return QStringLiteral("N %1, target (\"%2\", \"%3\")\n  von %4\n  bis %5\n  codes %6\n  ds %7")
        .arg(t.last)
        .arg(t.targetX, t.targetY, von.join(' '), bis.join(' '), codes.join(' '), lengths.join(' '));
}

// A random step table for the windows: 2 to 20 steps, a cycle of at most `largestCycle` walks
// (a share `sweepShare` of the columns sweeping several codes, as far as the cycle allows),
// now and then a number that the blocks cannot take (a fraction, a number beyond 2^31) so the
// search takes every candidate, and now and then 1 or 29 steps.
WindowTable randomWindowTable(Dice& dice, std::int64_t largestCycle, double sweepShare)
{
    WindowTable t;
    t.last = int(dice.between(1, 19));
    if (dice.chance(0.02))
        t.last = dice.pick({0, 28});
    const WholeStepTable whole = randomTable(dice, std::min(t.last, 27), largestCycle, sweepShare);
    const WholeCodes codes = randomStart(dice, whole);
    t.whole = whole;
    t.whole.last = t.last;
    for (int i = 0; i < kColumns; ++i) {
        const std::size_t c = std::size_t(i);
        t.von[c] = numberText(dice, whole.low[c]);
        t.bis[c] = numberText(dice, whole.high[c]);
        t.codes[c] = numberText(dice, codes[c]);
        // Lengths small enough for most walks to end on the grid and in the tally.
        const std::int64_t length =
            std::abs(whole.length[c]) > 40 && dice.chance(0.7) ? dice.between(-3, 6) : whole.length[c];
        t.whole.length[c] = length;
        t.lengths[c] = numberText(dice, length);
        if (i <= t.last)
            t.cycle *= topOf(whole, i) - whole.low[c] + 1;
    }
    if (dice.chance(0.05)) {
        // One number the blocks cannot take; a code at or above its "bis", or a fraction, so the
        // odometer does not count up to far numbers one by one.
        const std::size_t c = std::size_t(dice.between(0, std::min(t.last, 27)));
        const QString odd = dice.pick<QString>(
            {QStringLiteral(" .5"), QStringLiteral(" 2147483649"), QStringLiteral(" 1E+20")});
        switch (dice.between(0, 2)) {
        case 0:
            t.lengths[c] = dice.pick<QString>({odd, QStringLiteral("-2147483649"), QStringLiteral("-.5")});
            break;
        case 1:
            t.codes[c] = whole.high[c] <= 10 ? odd : QStringLiteral(" 1E+20");
            break;
        default:
            t.bis[c] = t.von[c] = t.codes[c] = odd;
            break;
        }
    }
    const std::pair<double, double> target = randomTarget(dice, t.whole);
    const auto targetText = [&](double v) {
        if (v == 0 && dice.chance(0.2))
            return QStringLiteral("-0");
        return dice.chance(0.7) ? FormatSigned(v) : FormatPlain(v);
    };
    t.targetX = targetText(target.first);
    t.targetY = targetText(target.second);
    return t;
}

// Writes the table into the window the way its routines do: N as "+ 1" and "- 1" write it (which
// resets the walk and clears the list and the drawing), then "bis" and "von" of every column,
// hidden ones too (a changed "von" resets every code), then the codes and lengths, the target.
void writeTable(Form1& form, const WindowTable& t)
{
    form.txtN.setText(FormatSigned(t.last));
    form.walker.ShowStepColumns();
    form.tally.ClearTally();
    for (int i = 0; i < kColumns; ++i) {
        form.txtBis[i].setText(t.bis[std::size_t(i)]);
        form.txtVon[i].setText(t.von[std::size_t(i)]);
    }
    for (int i = 0; i < kColumns; ++i) {
        form.txtSchritt[i].setText(t.codes[std::size_t(i)]);
        form.txtds[i].setText(t.lengths[std::size_t(i)]);
    }
    form.txtZielx.setText(t.targetX);
    form.txtZiely.setText(t.targetY);
}

// Two windows with the same history: `blocks` passes blocks of candidates, `single` takes every
// candidate one by one. "Lauf zeigen" is cleared in both.
struct WindowPair {
    std::unique_ptr<Form1> blocks = std::make_unique<Form1>();
    std::unique_ptr<Form1> single = std::make_unique<Form1>();

    WindowPair()
    {
        single->search.SetBlockSkipping(false);
        both([](Form1& form) { click(form.Check1); });
    }
    template <class Action>
    void both(Action&& action)
    {
        action(*blocks);
        action(*single);
    }
};

// The last row of the result list (each row ends with CR LF), without copying the whole list.
QString lastRow(const Form1& form)
{
    const QString& list = form.txtSammlung.text();
    if (!list.endsWith(CRLF))
        return list;
    const qsizetype end = list.size() - 2;
    const qsizetype start = list.lastIndexOf(CRLF, end - 1);
    return list.mid(start < 0 ? 0 : start + 2, end - (start < 0 ? 0 : start + 2));
}

// A change between two searches, the same in both windows. Returns what it did.
QString changeBetweenSearches(Dice& dice, WindowPair& pair, const WindowTable& table)
{
    const int last = std::min(table.last, 28);
    switch (dice.between(0, 19)) {
    case 0:
        pair.both([](Form1& form) { click(form.cmdDelB); });
        return QStringLiteral("del");
    case 1:
        pair.both([](Form1& form) { form.walker.NextCombination(); });
        return QStringLiteral("next");
    case 2: {
        const int column = int(dice.between(0, last));
        const QString length = FormatSigned(double(dice.between(-3, 6)));
        pair.both([&](Form1& form) { form.txtds[column].setText(length); });
        return QStringLiteral("ds(%1) = \"%2\"").arg(column).arg(length);
    }
    case 3: {
        const QString x = FormatSigned(double(dice.between(-6, 6)));
        const QString y = FormatSigned(double(dice.between(-6, 6)));
        pair.both([&](Form1& form) {
            form.txtZielx.setText(x);
            form.txtZiely.setText(y);
        });
        return QStringLiteral("target (\"%1\", \"%2\")").arg(x, y);
    }
    case 4:
        pair.both([](Form1& form) { form.walker.ResetWalk(); });
        return QStringLiteral("Reset");
    case 5: {
        // One search with "Lauf zeigen" ticked, which takes every candidate in both windows (and
        // draws each: only on small cycles).
        if (table.cycle > 40)
            return {};
        pair.both([](Form1& form) {
            form.Check1.setValue(1);
            form.search.SearchTarget();
            form.Check1.setValue(0);
        });
        return QStringLiteral("search with Lauf zeigen");
    }
    case 6: {
        // A code near the column's "von": far below it the odometer would count up one by one.
        const int column = int(dice.between(0, last));
        const QString code = FormatSigned(pair.single->txtVon[column].number() + double(dice.between(-2, 3)));
        pair.both([&](Form1& form) { form.txtSchritt[column].setText(code); });
        return QStringLiteral("code(%1) = \"%2\"").arg(column).arg(code);
    }
    case 7:
        // "x/y zeigen" with "Lauf zeigen" ticked: the log holds the steps, which the next
        // search has to empty.
        pair.both([](Form1& form) {
            form.Check1.setValue(1);
            click(form.cmdLauf);
            form.Check1.setValue(0);
        });
        return QStringLiteral("x/y zeigen, logged");
    case 8:
        // "B": the tally drawn on the grid, read while the search may still owe it counts.
        pair.both([](Form1& form) { click(form.cmdB); });
        return QStringLiteral("B");
    default:
        return {};
    }
}

// ---- Walks counted by a dynamic programme ------------------------------------------------------

// How many walks end at each point when column i moves by one of `codes[i]` with length
// `lengths[i]`: counts over the square -reach..reach, x-major.
struct WalkCounts {
    std::int64_t reach = 0;
    std::vector<std::uint64_t> counts;
    std::uint64_t at(std::int64_t x, std::int64_t y) const
    {
        if (std::abs(x) > reach || std::abs(y) > reach)
            return 0;
        const std::int64_t side = 2 * reach + 1;
        return counts[std::size_t((x + reach) * side + (y + reach))];
    }
};

WalkCounts countWalks(const std::vector<std::vector<int>>& codes, const std::vector<std::int64_t>& lengths)
{
    WalkCounts result;
    for (const std::int64_t length : lengths)
        result.reach += std::abs(length);
    const std::int64_t reach = result.reach;
    const std::int64_t side = 2 * reach + 1;
    std::vector<std::uint64_t> now(std::size_t(side * side), 0);
    std::vector<std::uint64_t> next(now.size());
    now[std::size_t(reach * side + reach)] = 1;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        std::fill(next.begin(), next.end(), 0);
        for (const int code : codes[i]) {
            std::int64_t dx = 0;
            std::int64_t dy = 0;
            stepBy(code, lengths[i], dx, dy);
            for (std::int64_t x = std::max<std::int64_t>(0, -dx); x < std::min(side, side - dx); ++x) {
                for (std::int64_t y = std::max<std::int64_t>(0, -dy); y < std::min(side, side - dy); ++y)
                    next[std::size_t((x + dx) * side + y + dy)] += now[std::size_t(x * side + y)];
            }
        }
        std::swap(now, next);
    }
    result.counts = std::move(now);
    return result;
}

// The tally a whole cycle leaves after clearing: every walk but the lowest combination (where the
// search starts) counted twice, the lowest combination three times (twice on the wrap into the
// hidden column, once by the search).
QString cycleTallyDifference(const EndpointTally& tally, const WalkCounts& walks, Cell lowestEnd)
{
    for (int i = 0; i < EndpointTally::kSide; ++i) {
        for (int j = 0; j < EndpointTally::kSide; ++j) {
            const Cell p{i - EndpointTally::kHalf, j - EndpointTally::kHalf};
            const std::uint64_t want = 2 * walks.at(p.first, p.second) + (p == lowestEnd ? 1 : 0);
            if (tally.count(i, j) != want)
                return QStringLiteral("tally at (%1, %2): %3, expected %4")
                    .arg(p.first)
                    .arg(p.second)
                    .arg(tally.count(i, j))
                    .arg(want);
        }
    }
    return {};
}

unsigned __int128 tallySum(const EndpointTally& tally)
{
    unsigned __int128 sum = 0;
    for (int i = 0; i < EndpointTally::kSide; ++i)
        for (int j = 0; j < EndpointTally::kSide; ++j)
            sum += tally.count(i, j);
    return sum;
}

QString digits(unsigned __int128 value)
{
    QString text;
    do {
        text.prepend(QChar('0' + int(value % 10)));
        value /= 10;
    } while (value != 0);
    return text;
}

// A window with `steps` steps through "+ 1", the preset and the natural lengths, "Lauf zeigen"
// cleared, the target (x, y) and an empty tally.
std::unique_ptr<Form1> windowFor(int steps, int preset, const QString& x, const QString& y)
{
    auto form = std::make_unique<Form1>();
    click(form->Check1);
    while (form->txtN.number() < steps - 1)
        click(form->cmdPlus);
    click(form->cmdOption[preset]);
    click(form->cmdNatZ);
    form->txtZielx.setText(x);
    form->txtZiely.setText(y);
    click(form->cmdDelB);
    return form;
}

}  // namespace

class TestBlockSearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void usableNumbers_data();
    void usableNumbers();
    void lastDigitIsTheColumnRaisedLast_data();
    void lastDigitIsTheColumnRaisedLast();
    void engineAgreesWithTheOdometer_data();
    void engineAgreesWithTheOdometer();
    void windowsAgreeAfterEverySearch();
    void windowsAgreeAtEveryYield();
    void noTurningWalkOf28StepsReturns();
    void turningWalksOf24StepsToTheOrigin();
    void wholeCycleOf28StepsInAllDirections();

private:
    std::uint64_t m_seed = 0;
    int m_cases = 0;
};

void TestBlockSearch::initTestCase()
{
    m_seed = SeedInUse("KORVANTA_SEED", kDefaultSeed);
    m_cases = CountInUse("KORVANTA_CASES", kDefaultCases);
    qInfo("seed %llu (KORVANTA_SEED), %d cases (KORVANTA_CASES)", static_cast<unsigned long long>(m_seed),
          m_cases);
}

// The numbers of the step table the blocks take: whole, at most 2^31 in size.
void TestBlockSearch::usableNumbers_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("usable");
    QTest::newRow("0") << 0.0 << true;
    QTest::newRow("-0") << -0.0 << true;
    QTest::newRow("2^31") << 2147483648.0 << true;
    QTest::newRow("-2^31") << -2147483648.0 << true;
    QTest::newRow("2^31 + 1") << 2147483649.0 << false;
    QTest::newRow("-2^31 - 1") << -2147483649.0 << false;
    QTest::newRow("half") << 0.5 << false;
    QTest::newRow("-2.5") << -2.5 << false;
    QTest::newRow("1E+20") << 1e20 << false;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << false;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false;
}

void TestBlockSearch::usableNumbers()
{
    QFETCH(double, number);
    QFETCH(bool, usable);
    QCOMPARE(BlockSearch::usable(number), usable);
}

// ---- The engine against the odometer -----------------------------------------------------------

namespace {

enum class EngineMode { OneRun, RunsInARow, Slices, SmallBudget };

// One case of the engine: a random table and start, one or more runs. Returns the first problem
// found, or "".
class EngineCase {
public:
    EngineCase(Dice& dice, EngineMode mode, EndpointTally& tally, EndpointTally& model)
        : m_dice(dice),
          m_mode(mode),
          m_tally(tally),
          m_model(model)
    {
    }

    // The case is over: what its searches owe is paid.
    ~EngineCase() { m_owed.payInto(m_tally); }

    QString run()
    {
        const int last = int(m_dice.between(0, 12));
        m_table = randomTable(m_dice, last, m_dice.pick<std::int64_t>({8, 60, 240}), 0.35);
        m_codes = randomStart(m_dice, m_table);
        std::tie(m_targetX, m_targetY) = randomTarget(m_dice, m_table);
        m_rect = randomRect(m_dice);
        m_search = std::make_unique<BlockSearch>();
        std::size_t budget = BlockSearch::kDefaultTableBytes;
        if (m_mode == EngineMode::SmallBudget) {
            budget = m_dice.pick<std::size_t>({0, 8, 16, 64, 200, 1000, 4000});
            m_search->setTableBudget(budget);
        }
        m_story = tableText(m_table, m_codes, m_targetX, m_targetY);
        const int runs = m_mode == EngineMode::RunsInARow ? int(m_dice.between(3, 8)) : 1;
        for (int r = 0; r < runs; ++r) {
            const QString problem = m_mode == EngineMode::Slices ? runInSlices() : runWhole();
            if (!problem.isEmpty())
                return QStringLiteral("%1\n  run %2: %3").arg(m_story).arg(r + 1).arg(problem);
            const QString levels = checkLevels(budget);
            if (!levels.isEmpty())
                return m_story + "\n  " + levels;
            if (m_mode == EngineMode::RunsInARow)
                betweenRuns();
        }
        // Now and then the tally is read while the search still owes it counts (otherwise the
        // case pays when it ends).
        if (m_dice.chance(0.125)) {
            m_owed.payInto(m_tally);
            const QString tallies = TallyDifference(m_tally, m_model);
            if (!tallies.isEmpty())
                return m_story + "\n  read at the end: " + tallies;
        }
        return {};
    }

private:
    // A run of the search, owned as the window owns it: what the run owes joins what was owed
    // when the run goes on from it (otherwise that is paid first), and is paid once it is due.
    Outcome runSearch(WholeCodes& codes)
    {
        if (!m_owed.continuedAt(m_table, codes))
            m_owed.payInto(m_tally);
        BlockSearch::Run run = m_search->run(m_table, codes, m_targetX, m_targetY, kNoDeadline);
        m_owed.join(std::move(run.owed));
        if (m_owed.due())
            m_owed.payInto(m_tally);
        return run.outcome;
    }

    // One run without time limit, compared with the odometer.
    QString runWhole()
    {
        const ModelRun want = modelRun(m_table, m_codes, m_targetX, m_targetY);
        WholeCodes codes = m_codes;
        const Outcome outcome = runSearch(codes);
        const QString problem = compareRun(outcome, codes, want, m_search->slice(), [&](bool& repeated) {
            return dotsOf(*m_search, m_rect, repeated);
        });
        m_codes = codes;
        countInModel(want);
        m_outcome = outcome;
        return problem;
    }

    // The same run cut into slices of 1 to 5 steps: each slice reports its own candidates, and
    // together they report the whole run.
    QString runInSlices()
    {
        const ModelRun want = modelRun(m_table, m_codes, m_targetX, m_targetY);
        m_search->setStepsPerSlice(long(m_dice.between(1, 5)));
        WholeCodes codes = m_codes;
        Slice total;
        total.colourCode.fill(-1);
        std::set<Cell> dots;
        bool repeated = false;
        std::size_t done = 0;
        Outcome outcome = Outcome::SliceOver;
        for (int slices = 0; outcome == Outcome::SliceOver; ++slices) {
            const WholeCodes before = codes;
            outcome = runSearch(codes);
            const Slice& slice = m_search->slice();
            const std::size_t left = want.passed.size() - done;
            if (slice.candidates > left)
                return QStringLiteral("slice %1 passed %2 candidates, only %3 were left")
                    .arg(slices)
                    .arg(slice.candidates)
                    .arg(left);
            if (outcome == Outcome::SliceOver && slice.candidates == 0)
                return QStringLiteral("slice %1 passed nothing").arg(slices);
            const Candidate* from = want.passed.data() + done;
            done += std::size_t(slice.candidates);
            const QString own = sliceDifference(
                slice, summaryOf(from, want.passed.data() + done, m_table.last), m_table.last);
            if (!own.isEmpty())
                return QStringLiteral("slice %1: %2").arg(slices).arg(own);
            const WholeCodes& wantCodes = done > 0 ? want.passed[done - 1].codes : before;
            if (!std::equal(codes.begin(), codes.begin() + m_table.last + 1, wantCodes.begin()))
                return QStringLiteral("slice %1 left codes [%2], expected [%3]")
                    .arg(slices)
                    .arg(codesText(codes, m_table.last), codesText(wantCodes, m_table.last));
            addSlice(total, slice, m_table.last);
            // The dots of a slice are those of its own candidates.
            const std::set<Cell> some = dotsOf(*m_search, m_rect, repeated);
            std::set<Cell> wantDots;
            for (const Candidate* c = from; c != want.passed.data() + done; ++c) {
                if (m_rect.contains({c->x, c->y}))
                    wantDots.insert({c->x, c->y});
            }
            if (some != wantDots)
                return QStringLiteral("slice %1: %2 dots, expected %3")
                    .arg(slices)
                    .arg(some.size())
                    .arg(wantDots.size());
            if (repeated && m_rect.noted())
                return QStringLiteral("slice %1: a dot came twice").arg(slices);
            dots.insert(some.begin(), some.end());
        }
        m_search->setStepsPerSlice(0);
        const QString problem = compareRun(outcome, codes, want, total, [&](bool& r) {
            r = false;
            return dots;
        });
        m_codes = codes;
        countInModel(want);
        m_outcome = outcome;
        return problem;
    }

    template <class Dots>
    QString compareRun(Outcome outcome, const WholeCodes& codes, const ModelRun& want, const Slice& got,
                       Dots&& dots)
    {
        if (outcome != want.outcome)
            return QStringLiteral("outcome %1, expected %2 (after %3 candidates)")
                .arg(int(outcome))
                .arg(int(want.outcome))
                .arg(want.passed.size());
        const Slice wantSlice =
            summaryOf(want.passed.data(), want.passed.data() + want.passed.size(), m_table.last);
        const QString slice = sliceDifference(got, wantSlice, m_table.last);
        if (!slice.isEmpty())
            return slice;
        const WholeCodes& wantCodes = want.passed.empty() ? m_codes : want.passed.back().codes;
        if (!std::equal(codes.begin(), codes.begin() + m_table.last + 1, wantCodes.begin()))
            return QStringLiteral("codes [%1], expected [%2]")
                .arg(codesText(codes, m_table.last), codesText(wantCodes, m_table.last));
        bool repeated = false;
        const std::set<Cell> gotDots = dots(repeated);
        std::set<Cell> wantDots;
        for (const Candidate& c : want.passed) {
            if (m_rect.contains({c.x, c.y}))
                wantDots.insert({c.x, c.y});
        }
        if (gotDots != wantDots)
            return QStringLiteral("%1 dots in [%2..%3] x [%4..%5], expected %6")
                .arg(gotDots.size())
                .arg(m_rect.x0)
                .arg(m_rect.x1)
                .arg(m_rect.y0)
                .arg(m_rect.y1)
                .arg(wantDots.size());
        if (repeated && m_rect.noted())
            return QStringLiteral("a dot came twice");
        return {};
    }

    QString checkLevels(std::size_t budget) const
    {
        if (m_mode == EngineMode::SmallBudget) {
            if (m_search->tableBytes() > std::max<std::size_t>(budget, sizeof(std::uint64_t)))
                return QStringLiteral("tables take %1 bytes, budget %2")
                    .arg(m_search->tableBytes())
                    .arg(budget);
            if (budget < 2 * sizeof(std::uint64_t) && m_search->levels() != 1)
                return QStringLiteral("%1 levels with a budget of %2 bytes")
                    .arg(m_search->levels())
                    .arg(budget);
            return {};
        }
        // Without time limit every level of a small table is built.
        std::int64_t reach = 0;
        for (int i = 0; i <= m_table.last; ++i)
            reach += std::abs(m_table.length[std::size_t(i)]);
        if (reach <= 200 && m_search->levels() != m_table.last + 1)
            return QStringLiteral("%1 levels, expected %2").arg(m_search->levels()).arg(m_table.last + 1);
        return {};
    }

    // Every candidate passed is evaluated twice.
    void countInModel(const ModelRun& run)
    {
        for (const Candidate& c : run.passed) {
            m_model.add(double(c.x), double(c.y));
            m_model.add(double(c.x), double(c.y));
        }
    }

    // What the window may do between two runs: the full pass of a candidate the blocks leave to it,
    // a new combination typed, a length changed, the tally read or cleared.
    void betweenRuns()
    {
        if (m_outcome == Outcome::OneByOne) {
            // The full pass: the wrap or the lowest combination, evaluated straight into the tally.
            int raised = 0;
            if (!advance(m_table, m_codes, raised)) {
                for (int i = 0; i <= m_table.last; ++i)
                    m_codes[std::size_t(i)] = m_table.low[std::size_t(i)];
            }
            const Cell end = endpointOf(m_table, m_codes);
            const int times = int(m_dice.between(2, 3));
            for (int t = 0; t < times; ++t) {
                m_tally.add(double(end.first), double(end.second));
                m_model.add(double(end.first), double(end.second));
            }
            m_story += QStringLiteral("\n  full pass to [%1]").arg(codesText(m_codes, m_table.last));
        }
        switch (m_dice.between(0, 9)) {
        case 0:
            m_codes = randomStart(m_dice, m_table);
            m_story += QStringLiteral("\n  codes set to [%1]").arg(codesText(m_codes, m_table.last));
            break;
        case 1: {
            const std::size_t column = std::size_t(m_dice.between(0, m_table.last));
            m_table.length[column] = m_dice.between(-3, 6);
            m_story += QStringLiteral("\n  ds(%1) set to %2").arg(column).arg(m_table.length[column]);
            break;
        }
        case 2:
            m_tally.clear();
            m_owed = TallyDebt();
            m_model.clear();
            m_story += QStringLiteral("\n  tally cleared");
            break;
        case 3:
            m_owed.payInto(m_tally);
            m_story += QStringLiteral("\n  tally read");
            break;
        case 4:
            std::tie(m_targetX, m_targetY) = randomTarget(m_dice, m_table);
            m_story += QStringLiteral("\n  target (%1, %2)").arg(m_targetX).arg(m_targetY);
            break;
        default:
            m_story += QStringLiteral("\n  run on");
            break;
        }
    }

    Dice& m_dice;
    EngineMode m_mode;
    EndpointTally& m_tally;
    EndpointTally& m_model;
    WholeStepTable m_table;
    WholeCodes m_codes{};
    double m_targetX = 0;
    double m_targetY = 0;
    Rect m_rect{};
    std::unique_ptr<BlockSearch> m_search;
    TallyDebt m_owed;
    Outcome m_outcome = Outcome::OneByOne;
    QString m_story;
};

}  // namespace

void TestBlockSearch::engineAgreesWithTheOdometer_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cases");
    QTest::newRow("one run") << int(EngineMode::OneRun) << 4 * m_cases;
    QTest::newRow("runs in a row, the tally owed across them") << int(EngineMode::RunsInARow) << 2 * m_cases;
    QTest::newRow("runs cut into slices of 1 to 5 steps") << int(EngineMode::Slices) << 2 * m_cases;
    QTest::newRow("small table budget") << int(EngineMode::SmallBudget) << 2 * m_cases;
}

// The engine alone, on random tables and starts, against the odometer taken candidate by
// candidate: the outcome, the codes, every field of the report, the dots and the tally (each
// candidate counted twice, what is owed settled when the tally is read).
void TestBlockSearch::engineAgreesWithTheOdometer()
{
    QFETCH(int, mode);
    QFETCH(int, cases);
    Dice dice(m_seed * 4 + std::uint64_t(mode));
    auto tally = std::make_unique<EndpointTally>();
    auto model = std::make_unique<EndpointTally>();
    for (int c = 0; c < cases; ++c) {
        const QString problem = EngineCase(dice, EngineMode(mode), *tally, *model).run();
        if (!problem.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, case %2: %3").arg(m_seed).arg(c).arg(problem)));
        // The search is gone: what it owed is paid. The whole tally every few cases (it is large).
        if (c % 8 == 7 || c == cases - 1) {
            const QString tallies = TallyDifference(*tally, *model);
            if (!tallies.isEmpty())
                QFAIL(qPrintable(
                    QStringLiteral("seed %1, cases up to %2: %3").arg(m_seed).arg(c).arg(tallies)));
        }
    }
}

// The column the odometer raised last: taking the candidates one by one, NextCombination leaves
// digitIndex on the column raised into the last candidate, and the report of a run says the same
// (the window takes it into digitIndex). After a block of several candidates that is the lowest
// column that sweeps, not the column whose step started the block.
void TestBlockSearch::lastDigitIsTheColumnRaisedLast_data()
{
    QTest::addColumn<QList<qint64>>("low");
    QTest::addColumn<QList<qint64>>("high");
    QTest::addColumn<QList<qint64>>("length");
    QTest::addColumn<QList<qint64>>("codes");
    QTest::addColumn<int>("candidates");
    QTest::addColumn<int>("lastDigit");
    QTest::newRow("one candidate, column 1 raised")
        << QList<qint64>{0, 0} << QList<qint64>{0, 1} << QList<qint64>{1, 2} << QList<qint64>{0, 0} << 1 << 1;
    QTest::newRow("column 1 raised, then column 0 sweeps 0..3")
        << QList<qint64>{0, 0} << QList<qint64>{3, 1} << QList<qint64>{1, 2} << QList<qint64>{3, 0} << 4 << 0;
    QTest::newRow("column 2 raised, then columns 0 and 1 sweep")
        << QList<qint64>{0, 0, 0} << QList<qint64>{1, 1, 1} << QList<qint64>{1, 2, 4}
        << QList<qint64>{1, 1, 0} << 4 << 0;
}

void TestBlockSearch::lastDigitIsTheColumnRaisedLast()
{
    QFETCH(QList<qint64>, low);
    QFETCH(QList<qint64>, high);
    QFETCH(QList<qint64>, length);
    QFETCH(QList<qint64>, codes);
    QFETCH(int, candidates);
    QFETCH(int, lastDigit);
    WholeStepTable table;
    table.last = int(low.size()) - 1;
    WholeCodes start{};
    for (int i = 0; i <= table.last; ++i) {
        table.low[std::size_t(i)] = low[i];
        table.high[std::size_t(i)] = high[i];
        table.length[std::size_t(i)] = length[i];
        start[std::size_t(i)] = codes[i];
    }
    // The odometer, one candidate at a time, to a target no walk reaches.
    const ModelRun model = modelRun(table, start, 0.5, 0);
    QCOMPARE(int(model.passed.size()), candidates);
    QCOMPARE(model.passed.back().raised, lastDigit);

    BlockSearch search;
    WholeCodes now = start;
    QCOMPARE(search.run(table, now, 0.5, 0, kNoDeadline).outcome, Outcome::OneByOne);
    QCOMPARE(search.slice().candidates, std::uint64_t(candidates));
    QCOMPARE(search.slice().lastDigit, lastDigit);
}

// ---- Two windows -------------------------------------------------------------------------------

// Random tables through two windows, several searches in a row, with changes between them: after
// every search both show the same, down to every pixel and the tally.
void TestBlockSearch::windowsAgreeAfterEverySearch()
{
    Dice dice(m_seed * 4 + 100);
    WindowPair pair;
    QCOMPARE(pair.blocks->Check1.value(), 0);
    QCOMPARE(pair.single->Check1.value(), 0);
    int searches = 0;
    int stops = 0;
    int owed = 0;
    for (int c = 0; c < m_cases; ++c) {
        const WindowTable table = randomWindowTable(dice, dice.pick<std::int64_t>({24, 200, 1000}), 0.25);
        QString story = QStringLiteral("seed %1, case %2: %3").arg(m_seed).arg(c).arg(windowTableText(table));
        pair.both([&](Form1& form) {
            writeTable(form, table);
            click(form.Command3);
            click(form.cmdDelB);
        });
        QString problem = stateDifference(*pair.blocks, *pair.single, kTally | kTitle | kFlags);
        QVERIFY2(problem.isEmpty(), qPrintable(story + "\n  before the first search: " + problem));

        const int wanted = int(dice.between(2, 6));
        bool stopSeen = false;
        for (int s = 0; s < 14 && (s < wanted || !stopSeen); ++s) {
            if (dice.chance(0.1))
                pair.both([](Form1& form) { click(form.cmdSuche); });
            else
                pair.both([](Form1& form) { form.search.SearchTarget(); });
            ++searches;
            if (pair.blocks->tally.owed().owing())
                ++owed;
            const QString row = lastRow(*pair.single);
            story += QStringLiteral("\n  search %1: %2").arg(s + 1).arg(row);
            if (row.startsWith(QLatin1String("Stop"))) {
                stopSeen = true;
                ++stops;
            }
            // The tally is read after some searches only, so that what is owed also runs on over
            // several searches.
            const bool readTally = dice.chance(0.5) || s + 1 == wanted;
            problem =
                stateDifference(*pair.blocks, *pair.single, kTitle | kFlags | (readTally ? kTally : 0u));
            QVERIFY2(problem.isEmpty(), qPrintable(story + "\n  " + problem));
            const QString change = changeBetweenSearches(dice, pair, table);
            if (!change.isEmpty()) {
                story += "\n  " + change;
                problem = stateDifference(*pair.blocks, *pair.single, kFlags);
                QVERIFY2(problem.isEmpty(), qPrintable(story + "\n  " + problem));
            }
        }
        problem = stateDifference(*pair.blocks, *pair.single, kTally | kTitle | kFlags);
        QVERIFY2(problem.isEmpty(), qPrintable(story + "\n  at the end: " + problem));
    }
    qInfo("%d searches, %d ending with Stop, %d leaving the tally owed", searches, stops, owed);
    // The blocks were really passed (the tally was owed after many searches), and many cases ran
    // through a whole cycle; on enough cases to tell.
    if (m_cases >= 100) {
        QVERIFY(owed > searches / 10);
        QVERIFY(stops > m_cases / 4);
    }
}

// The search that passes blocks lets events run after every step; at each of those moments its
// window shows what the window taking every candidate shows once it has come to the same
// combination: the texts, the log, the length boxes, the dots of every candidate so far, the
// tally. The first moment comes before any candidate. None of the candidates passed in between
// may end on the target or be the lowest combination (either ends the search). Now and then the
// user acts in the pause, in both windows alike: a new target or length, "del", "+ 1", "- 1",
// "Reset", "next", "B", "Lauf zeigen" ticked and cleared again, a search started inside the
// search, or "Stop", after which the search records the next candidate.
void TestBlockSearch::windowsAgreeAtEveryYield()
{
    Dice dice(m_seed * 4 + 200);
    WindowPair pair;
    QCOMPARE(pair.blocks->Check1.value(), 0);
    const int cases = std::max(8, m_cases / 2);
    int yields = 0;
    int blocksAtOnce = 0;
    int actions = 0;
    for (int c = 0; c < cases; ++c) {
        WindowTable table = randomWindowTable(dice, dice.pick<std::int64_t>({24, 300, 3000}), 0.5);
        QString scale = dice.pick<QString>({QStringLiteral("12"), QStringLiteral("12"), QStringLiteral(" 5"),
                                            QStringLiteral(" 3"), QStringLiteral(" 40"),
                                            QStringLiteral(" 100"), QStringLiteral(" 100000")});
        if (dice.chance(0.3)) {
            // A scale where a grid unit is a few pixels or less, and a step about as long as the
            // scale: the dots of walks ending just beyond the edge of the drawing still show.
            const int a = dice.pick({45, 61, 100, 1000, 100000});
            scale = FormatSigned(a);
            const std::size_t column = std::size_t(dice.between(0, std::min(table.last, 27)));
            table.lengths[column] = FormatSigned(double(a + dice.between(-1, 3)));
        }
        QString story = QStringLiteral("seed %1, case %2: %3").arg(m_seed).arg(c).arg(windowTableText(table));
        story += "\n  scale " + scale;
        pair.both([&](Form1& form) {
            writeTable(form, table);
            form.results.ClearResults();
            form.tally.ClearTally();
            form.txtSkala.setText(scale);
            form.view.DrawWalk();
        });
        const long steps = long(dice.between(1, 3));
        pair.blocks->search.blockSearch().setStepsPerSlice(steps);
        story += QStringLiteral("\n  %1 steps a slice").arg(steps);
        // How many yields a search has depends on the clock; what happens at them is drawn from
        // dice of their own, so the cases after this one stay the same.
        Dice atYields(m_seed * 4 + 300 + std::uint64_t(c));

        const int searches = int(dice.between(1, 3));
        for (int s = 0; s < searches; ++s) {
            QString problem;
            QString done;
            int seen = 0;
            bool stopped = false;
            // A search inside the search leaves enumDone as its end set it, until the outer search
            // takes its next candidate; the timer may fire again in the same pause before that.
            bool innerEnded = false;
            QTimer atYield;
            atYield.setInterval(0);
            connect(&atYield, &QTimer::timeout, this, [&] {
                Form1& blocks = *pair.blocks;
                Form1& single = *pair.single;
                // Only the pauses of the outermost search in the window that passes blocks.
                if (blocks.search.searchDepth() != 1 || single.search.searchDepth() != 0 || !problem.isEmpty() || stopped)
                    return;
                ++seen;
                // Take candidates one by one up to the combination the blocks stand on.
                const int last = LastActiveColumn(blocks.txtN.number(), kStepColumns);
                const auto same = [&] {
                    for (int i = 0; i <= last; ++i)
                        if (single.txtSchritt[i].number() != blocks.txtSchritt[i].number())
                            return false;
                    return true;
                };
                int taken = 0;
                while (!same() && problem.isEmpty()) {
                    // A pass of the search that nothing ends.
                    single.walker.NextCombination();
                    single.walker.EvaluateWalk();
                    if (single.Check1.value() == 1)
                        single.view.DrawWalk();
                    ++taken;
                    if (single.walker.AtLowestCombination())
                        problem = QStringLiteral("the blocks passed the lowest combination");
                    else if (single.txtZielx.number() == single.txtxakt.number()
                             && single.txtZiely.number() == single.txtyakt.number())
                        problem = QStringLiteral("the blocks passed a walk to the target: %1")
                                      .arg(TextsOf(single.txtSchritt, 0, last).join(','));
                    else if (taken > 1000000)
                        problem = QStringLiteral("the combination of the blocks never came");
                }
                if (taken > 1)
                    ++blocksAtOnce;
                if (taken > 0)
                    innerEnded = false;
                if (problem.isEmpty() && blocks.search.enumDone() != 0 && !innerEnded)
                    problem = QStringLiteral("enumDone %1 while the search runs").arg(blocks.search.enumDone());
                if (problem.isEmpty())
                    problem = stateDifference(blocks, single, (seen + c) % 5 == 0 ? kTally : 0u);
                if (!problem.isEmpty()) {
                    problem = QStringLiteral("at yield %1 (%2 candidates taken one by one): %3")
                                  .arg(seen)
                                  .arg(taken)
                                  .arg(problem);
                    blocks.search.StopSearch();
                    return;
                }
                // What the user does in the pause.
                const int roll = int(atYields.between(0, 199));
                const int column = int(atYields.between(0, std::max(0, std::min(last, 27))));
                const QString number = FormatSigned(double(atYields.between(-4, 6)));
                const QString other = FormatSigned(double(atYields.between(-4, 6)));
                QString action;
                if (roll < 4) {
                    action = QStringLiteral("target (\"%1\", \"%2\")").arg(number, other);
                    pair.both([&](Form1& form) {
                        form.txtZielx.setText(number);
                        form.txtZiely.setText(other);
                    });
                } else if (roll < 8) {
                    action = QStringLiteral("ds(%1) = \"%2\"").arg(column).arg(number);
                    pair.both([&](Form1& form) { form.txtds[column].setText(number); });
                } else if (roll < 11) {
                    action = QStringLiteral("del");
                    pair.both([](Form1& form) { click(form.cmdDelB); });
                } else if (roll < 13) {
                    action = QStringLiteral("+ 1");
                    pair.both([](Form1& form) { click(form.cmdPlus); });
                } else if (roll < 15) {
                    action = QStringLiteral("- 1");
                    pair.both([](Form1& form) { click(form.cmdMinus); });
                } else if (roll < 16) {
                    action = QStringLiteral("Reset");
                    pair.both([](Form1& form) { click(form.Command2); });
                } else if (roll < 18) {
                    // The window taking every candidate gets its "Stop" at the first pause of the
                    // search it runs from here.
                    action = QStringLiteral("Stop");
                    click(blocks.Command1);
                    stopped = true;
                } else if (roll < 20) {
                    action = QStringLiteral("next");
                    pair.both([](Form1& form) { click(form.cmdWeiter); });
                } else if (roll < 22) {
                    // A search inside the search: it runs to its end and records its row, then the
                    // outer one goes on from where it stopped.
                    action = QStringLiteral("(Weiter) Suche inside");
                    click(blocks.cmdSuche);
                    single.search.SearchTarget();
                    innerEnded = true;
                    const QString inner = stateDifference(blocks, single, kTally | kFlags);
                    if (!inner.isEmpty())
                        problem = QStringLiteral("after the search inside the search at yield %1: %2")
                                      .arg(seen)
                                      .arg(inner);
                } else if (roll < 24) {
                    // "B": the tally so far drawn on the grid, in the middle of the search.
                    action = QStringLiteral("B");
                    pair.both([](Form1& form) { click(form.cmdB); });
                } else if (roll < 25 && table.cycle <= 300) {
                    // Every candidate is taken and drawn while "Lauf zeigen" is ticked.
                    action = QStringLiteral("Lauf zeigen ticked");
                    pair.both([](Form1& form) { form.Check1.setValue(1); });
                } else if (roll < 45 && blocks.Check1.value() == 1) {
                    action = QStringLiteral("Lauf zeigen cleared");
                    pair.both([](Form1& form) { form.Check1.setValue(0); });
                }
                if (!action.isEmpty()) {
                    ++actions;
                    done += QStringLiteral("\n    at yield %1: %2").arg(seen).arg(action);
                }
            });
            atYield.start();
            pair.blocks->search.SearchTarget();
            atYield.stop();
            yields += seen;
            story +=
                QStringLiteral("\n  search %1: %2, %3 yields").arg(s + 1).arg(lastRow(*pair.blocks)).arg(seen)
                + done;
            QVERIFY2(problem.isEmpty(), qPrintable(story + "\n  " + problem));
            QVERIFY2(seen > 0, qPrintable(story + "\n  the search never let events run"));
            // The rest of the search one by one, from the last yield on.
            if (stopped)
                QTimer::singleShot(0, pair.single.get(), [&] { click(pair.single->Command1); });
            pair.single->search.SearchTarget();
            problem = stateDifference(*pair.blocks, *pair.single, kTally | kTitle | kFlags);
            QVERIFY2(problem.isEmpty(), qPrintable(story + "\n  after the search: " + problem));
            pair.both([](Form1& form) { form.Check1.setValue(0); });
        }
        pair.blocks->search.blockSearch().setStepsPerSlice(0);
    }
    qInfo("%d cases, %d yields, %d of them after a block of several candidates, %d actions in the pauses",
          cases, yields, blocksAtOnce, actions);
    // Blocks of several candidates were passed between two pauses (on enough cases to tell).
    if (cases >= 50)
        QVERIFY(blocksAtOnce > cases);
}

// ---- Counts known from the walks ---------------------------------------------------------------

// 28 steps turning by 90 degrees with the natural lengths: the vertical steps 2, 4, ..., 28 add up
// to an odd half (105), so no walk returns to the origin. One search runs the whole cycle of 2^28
// walks and stops on the lowest combination.
void TestBlockSearch::noTurningWalkOf28StepsReturns()
{
    auto form = windowFor(28, 2, QStringLiteral("0"), QStringLiteral("0"));
    QCOMPARE(form->txtN.number(), 27.0);
    QCOMPARE(form->Check1.value(), 0);
    form->search.SearchTarget();
    QString lowest;
    for (int i = 0; i < 14; ++i)
        lowest += QStringLiteral(" 0 2");
    QCOMPARE(form->txtSammlung.text(), QStringLiteral("Stop  1.  ") + lowest + CRLF);
    QCOMPARE(form->search.enumDone(), 1);

    std::vector<std::vector<int>> codes;
    std::vector<std::int64_t> lengths;
    for (int i = 0; i < 28; ++i) {
        codes.push_back(i % 2 == 0 ? std::vector<int>{0, 1} : std::vector<int>{2, 3});
        lengths.push_back(i + 1);
    }
    const WalkCounts walks = countWalks(codes, lengths);
    QCOMPARE(walks.at(0, 0), std::uint64_t(0));
    const QString problem = cycleTallyDifference(form->tally.PayAndRead(), walks, {-196, -210});
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(digits(tallySum(form->tally.PayAndRead())), digits(2 * ((unsigned __int128)(1) << 28) - 2 + 3));
}

// 24 steps turning by 90 degrees: as many searches find a walk to the origin as there are such
// walks (counted here by sign choices), then the next one wraps and records "Stop".
void TestBlockSearch::turningWalksOf24StepsToTheOrigin()
{
    std::vector<std::vector<int>> codes;
    std::vector<std::int64_t> lengths;
    for (int i = 0; i < 24; ++i) {
        codes.push_back(i % 2 == 0 ? std::vector<int>{0, 1} : std::vector<int>{2, 3});
        lengths.push_back(i + 1);
    }
    const WalkCounts walks = countWalks(codes, lengths);
    const qint64 toOrigin = qint64(walks.at(0, 0));
    QCOMPARE(toOrigin, qint64(8432));

    auto form = windowFor(24, 2, QStringLiteral("0"), QStringLiteral("0"));
    for (qint64 n = 1; n <= toOrigin; ++n) {
        form->search.SearchTarget();
        if (form->results.foundCount() != n || form->txtxakt.text() != QLatin1String(" 0")
            || form->txtyakt.text() != QLatin1String(" 0")
            || lastRow(*form).startsWith(QLatin1String("Stop")))
            QFAIL(qPrintable(QStringLiteral("search %1: row \"%2\", end (%3, %4)")
                                 .arg(n)
                                 .arg(lastRow(*form), form->txtxakt.text(), form->txtyakt.text())));
    }
    form->search.SearchTarget();
    QString lowest;
    for (int i = 0; i < 12; ++i)
        lowest += QStringLiteral(" 0 2");
    QCOMPARE(lastRow(*form),
             QStringLiteral("Stop") + QString::number(toOrigin + 1) + QStringLiteral(".  ") + lowest);
    QCOMPARE(form->txtSammlung.text().count(CRLF), qsizetype(toOrigin + 1));
    // What was owed over all these searches is paid right.
    const QString problem = cycleTallyDifference(form->tally.PayAndRead(), walks, {-144, -156});
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// 28 steps in all four directions with the natural lengths, to a target no walk reaches: one
// search runs the whole cycle of 4^28 walks. The tally then holds every walk twice and the lowest
// combination (all steps left) three times, counts up to about 1.2e13 per point.
void TestBlockSearch::wholeCycleOf28StepsInAllDirections()
{
    auto form = windowFor(28, 3, QStringLiteral("1000"), QStringLiteral("0"));
    form->search.SearchTarget();
    QCOMPARE(lastRow(*form), QStringLiteral("Stop  1.  ") + QString(" 0").repeated(28));

    const unsigned __int128 walks28 = (unsigned __int128)(1) << 56;
    QCOMPARE(digits(tallySum(form->tally.PayAndRead())), digits(2 * (walks28 - 1) + 3));
    QCOMPARE(form->tally.PayAndRead().countAt(-406, 0), std::uint64_t(3));
    QCOMPARE(form->tally.PayAndRead().countAt(406, 0), std::uint64_t(2));

    std::vector<std::vector<int>> codes(28, std::vector<int>{0, 1, 2, 3});
    std::vector<std::int64_t> lengths;
    for (int i = 0; i < 28; ++i)
        lengths.push_back(i + 1);
    const WalkCounts counted = countWalks(codes, lengths);
    for (const Cell& p : {Cell{0, 0}, Cell{1, 1}, Cell{-2, 0}, Cell{0, 406}, Cell{405, 0}, Cell{17, -30}})
        QCOMPARE(form->tally.PayAndRead().countAt(int(p.first), int(p.second)),
                 2 * counted.at(p.first, p.second));
    QVERIFY(form->tally.PayAndRead().countAt(0, 0) > std::uint64_t(1e12));
    const QString problem = cycleTallyDifference(form->tally.PayAndRead(), counted, {-406, 0});
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_MAIN(TestBlockSearch)
#include "tst_block_search.moc"
