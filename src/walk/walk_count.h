// How many walks end at the target, counted without listing them.
//
// The odometer runs through the combinations of the step table like a counter whose lowest digit
// is column 0 (walk/odometer.cpp). Instead of evaluating every combination, the count follows the
// columns one after the other and keeps, for every point the walks of columns 0..k-1 can reach,
// how many combinations end there (a table over the reachable points). Adding column k shifts
// that table once for each direction the column allows, weighted by how many of its codes take
// that direction. So the work grows with the number of reachable points, not with the number of
// combinations: 29 columns of 0..3 have 4^29 combinations but fewer than 10^6 reachable points.
//
// What the count agrees with. The counts are exactly what the program's own enumeration gives:
// - A column's codes are those the odometer gives it: from the "von" number up by one (each code
//   written as "next" writes it and read back) to the first code at or above "bis"; a column whose
//   "von" is above its "bis" keeps its "von". A code other than exactly 0, 1, 2 or 3 (a fraction,
//   a negative number, 4 and above) moves nothing, but it is a combination of its own.
// - An endpoint is at the target as the search decides it: the endpoint's coordinates are summed
//   in double precision column by column, as EvaluateWalk sums them, written into txtxakt and
//   txtyakt with at most 15 significant digits and read back, and compared exactly with the
//   target's numbers.
// - Whole lengths (and lengths that are whole multiples of a power of two such as 0.5 or 0.25),
//   whose sums a double holds exactly, are counted as whole numbers (scaled by that power of two)
//   on a table of counts over a rectangle. Other decimal lengths (0.1, 2.7) cannot be scaled: the
//   program adds their doubles with rounding, so that 0.1 + 0.2 - 0.3 ends at 5.55E-17, not at 0,
//   and the search does not find such a walk at the target 0. These are counted on the doubles
//   the program itself computes (one entry per distinct endpoint), which gives the program's
//   answer exactly but takes longer.
// - Counts are exact 128-bit whole numbers. A table with more than 2^128 - 1 combinations (only
//   possible with wide "von".."bis" ranges) is not counted: the status says so.
//
// The counts of the tally. `tally` holds every combination of the cycle once: for every endpoint,
// how many combinations of the cycle end there. The window's endpoint tally counts evaluations,
// not combinations: a search evaluates every candidate twice, and the lowest combination, on
// which the odometer wraps, once more for every hidden column the carry reaches. So a cleared
// tally, after searches from the lowest combination through the whole cycle (every row found, up
// to the row after "Stop"), holds twice these counts, plus at the lowest combination's endpoint one
// more for every hidden column the wrap reached (one, unless hidden columns were full as well).
// The window shows `tally` itself, one count per walk, which is what a pupil asks ("how many
// walks end here?"); AddCountsTo puts it into an EndpointTally for the "B" overlay to draw.
//
// Plain C++ over numbers (and Qt's QString for the German sentences): no widgets, no event loop.
// CountTableFromStepTable (below) reads the numbers from the window's boxes; the command line
// reads them from a task file's texts with CountTableFromTexts.
#pragma once

#include "walk/step_columns.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace korvanta {

class EndpointTally;
class StepTable;

// An exact count of combinations.
using WalkCount = unsigned __int128;

// The count in plain decimal digits: "8432", "0".
QString CountDigits(WalkCount count);

// One column of the step table as the boxes read (ParseNumber of their texts).
struct CountColumn {
    double von = 0;     // txtVon(i)
    double bis = 3;     // txtBis(i)
    double code = 0;    // txtSchritt(i), the current direction code
    double length = 1;  // txtds(i)
};

// The step table as numbers: columns 0..LastActiveColumn(n) are active (n is the number of txtN,
// so a walk has n + 1 steps), and the target.
struct CountTable {
    double n = 3;
    std::array<CountColumn, kStepColumns> columns{};
    double targetX = 0;  // txtZielx
    double targetY = 0;  // txtZiely

    int last() const;  // the last active column, -1 when none is active
};

// Reads the step table from the window's boxes (the texts as they stand now) and the target's
// numbers, which the caller reads from txtZielx and txtZiely.
CountTable CountTableFromStepTable(const StepTable& steps, double targetX, double targetY);

// The texts of one column, as a task file holds them.
struct CountColumnTexts {
    QString von;
    QString bis;
    QString code;
    QString length;
};

// Reads the table from texts (txtN's text, the columns' texts, the target's texts) with
// ParseNumber, as the window reads its boxes.
CountTable CountTableFromTexts(const QString& n, const std::array<CountColumnTexts, kStepColumns>& columns,
                               const QString& targetX, const QString& targetY);

// How the count is done, and what it will cost: told before it starts, so a caller can show
// progress and offer "Abbrechen" only where it may take long.
struct CountPlan {
    enum class Method {
        WholeNumbers,  // whole (or power-of-two scaled) lengths, a table of counts over a rectangle
        Doubles,       // other decimal lengths: the endpoints the program computes, one by one
        NotCountable,  // see CountStatus (too many combinations, a column that never carries, ...)
        // x and y apart: every column moves only left/right or only down/up (the "90" preset),
        // so the endpoints' x and y are counted as two lists of sums, on the program's doubles.
        AlongXY,
        // The same along the diagonals x + y and x - y, where every column's directions make a
        // product there (all four directions allowed); whole (or power-of-two scaled) lengths.
        AlongDiagonals,
    };
    Method method = Method::WholeNumbers;
    double work = 0;         // an estimate of the elementary steps (table cells updated)
    std::size_t bytes = 0;   // an estimate of the memory the tables take at most
    bool quick = true;       // expected to take well under a second on a school computer
};

CountPlan PlanCount(const CountTable& table);

enum class CountStatus {
    Done,
    Cancelled,     // the progress callback asked to stop
    TooMany,       // more combinations than WalkCount holds (see `problem`)
    Endless,       // the odometer would never come back to the lowest combination: a column's
                   // code cannot reach its "bis" (numbers of 10^15 and more, where adding 1 is
                   // lost when the code is written), or a "von" of more than 15 significant
                   // digits, which the odometer writes back as another number, so the search
                   // never sees the lowest combination again
    TooLarge,      // the table of reachable points would not fit in memory (see kMaxCountBytes)
};

// One endpoint of the cycle's tally: the point as the program computes it, and how many
// combinations of the whole cycle end there.
struct CountPoint {
    double x = 0;
    double y = 0;
    WalkCount count = 0;
};

struct CountResult {
    CountStatus status = CountStatus::Done;
    QString problem;  // German, one sentence, when status is not Done

    WalkCount combinations = 0;  // all combinations of the odometer's cycle
    // Combinations of the whole cycle whose endpoint the search takes for the target.
    WalkCount wholeCycle = 0;
    // What repeated "(Weiter) Suche" from the current combination would still find before the
    // search ends on the lowest combination ("Stop"): the candidates after the current
    // combination, up to but not including the first candidate that is the lowest combination,
    // whose endpoint is at the target. The current combination itself is never tested. The
    // lowest combination, where the search stops with "Stop", is not counted here even when it
    // ends at the target (it begins the next cycle); `lowestAtTarget` tells whether it does.
    // The current codes need not lie in the cycle: a code below its "von" runs up through the
    // codes in between, a code at or above its "bis" carries at once, exactly as "next" does.
    WalkCount fromCurrent = 0;
    bool lowestAtTarget = false;

    // The cycle's tally: every endpoint of the cycle with the number of combinations ending
    // there, ordered by x, then y. Empty unless CountOptions::tally was set.
    std::vector<CountPoint> tally;
    // The tally would have held more than 2^24 endpoints (within tallyReach): it is left empty.
    bool tallyLeftOut = false;
};

struct CountOptions {
    bool tally = false;  // also build CountResult::tally
    // Only endpoints with |x| and |y| at most this go into the tally (the window's cells reach
    // 500, the "B" overlay 60).
    double tallyReach = std::numeric_limits<double>::infinity();
    // The way to count, where the table allows it (else the one PlanCount names): for tests and
    // benchmarks that hold the ways against each other. NotCountable: the one PlanCount names.
    CountPlan::Method method = CountPlan::Method::NotCountable;
    // Called now and then with the share done so far (0..1); returning false cancels the count.
    std::function<bool(double share)> progress;
};

// The largest memory the tables of a count may take.
constexpr std::size_t kMaxCountBytes = std::size_t(1) << 30;

CountResult CountWalks(const CountTable& table, const CountOptions& options = {});

// Adds factor times the cycle's tally into an endpoint tally, each endpoint into the cell
// EvaluateWalk would count it in (rounded, halves to even; endpoints without a cell are left
// out). A cell stays at the largest count it can hold.
void AddCountsTo(const CountResult& result, EndpointTally& tally, std::uint64_t factor = 1);

// The walks of the whole cycle that end at the target, in the order the odometer (and so the
// search) comes to them, each as the codes of columns 0..N, when there are at most `limit` of
// them. kMaxListedWalks is the largest limit taken: beyond it the walks are counted, not listed.
constexpr std::size_t kMaxListedWalks = 100000;

struct WalkListing {
    CountStatus status = CountStatus::Done;
    QString problem;  // German, when status is not Done or there were too many
    bool tooMany = false;                    // more than `limit` walks end at the target
    WalkCount count = 0;                     // how many end there (when status is Done)
    std::vector<std::vector<double>> walks;  // empty when tooMany
};

WalkListing ListWalksToTarget(const CountTable& table, std::size_t limit = kMaxListedWalks,
                              const CountOptions& options = {});

// "Warum nicht?": a German answer a pupil can follow, for a table whose whole cycle has no walk
// at the target, or whose search from the current combination can find nothing more. It names the
// first simple reason found: a direction the target needs that no column allows, a target
// beyond the reach of the lengths, or the parity of the sums (x + y, or x and y apart where every
// step keeps to one of them, with the remainders of the lengths' common divisor). Where none
// holds it says that it is just so, with the count. For a table whose search still finds walks it
// says how many.
QString WhyNoWalk(const CountTable& table, const CountResult& result);

}  // namespace korvanta
