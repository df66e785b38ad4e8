// The step table: four rows of text boxes, one column per step, and the rules that follow a walk
// through it. The boxes are the store of the walk's parameters: every routine reads them at the
// moment it needs them, so whatever the user typed last is what counts.
#pragma once

#include "toolkit/control_array.h"
#include "toolkit/text_box.h"
#include "walk/step_columns.h"

#include <algorithm>
#include <limits>

namespace korvanta {

// One row of the step table.
using StepTableRow = ControlArray<TextBox, kStepColumns>;

// Moves the point (x, y) by one step of the walk: code 0 goes left (x - length), 1 right
// (x + length), 2 down (y - length), 3 up (y + length). Any other code, a fraction too, moves
// nothing; the result tells whether the step moved. A sum beyond the range of a double stays at
// the largest finite value with its sign, so every later reader still gets a number.
constexpr bool MoveByCode(double code, double length, double& x, double& y)
{
    auto saturated = [](double value) {
        constexpr double largest = std::numeric_limits<double>::max();
        return std::clamp(value, -largest, largest);
    };
    if (code == 0)
        x = saturated(x - length);
    else if (code == 1)
        x = saturated(x + length);
    else if (code == 2)
        y = saturated(y - length);
    else if (code == 3)
        y = saturated(y + length);
    else
        return false;
    return true;
}

// The highest column index a loop over the active columns 0..N may touch: N itself for whole N,
// the largest whole number below a fractional N, kept inside the table of `columns` columns.
// -1 (no pass) when N is negative or not a number.
constexpr int LastActiveColumn(double n, int columns)
{
    if (!(n >= 0))
        return -1;
    return n >= columns - 1 ? columns - 1 : int(n);  // i <= n for whole i
}

// Whether a walk that ended at (x, y) ends at the target (targetX, targetY): the one test of a
// solution, for the search and for the worksheet.
constexpr bool EndsAtTarget(double x, double y, double targetX, double targetY)
{
    return x == targetX && y == targetY;
}

// The boxes of the step table, owned by the window. The hidden box txtN holds N, the index of
// the last active column; columns 0..N are active.
class StepTable {
public:
    StepTable(TextBox& txtN, StepTableRow& txtBis, StepTableRow& txtVon, StepTableRow& txtSchritt, StepTableRow& txtds)
        : txtN(txtN),
          txtBis(txtBis),
          txtVon(txtVon),
          txtSchritt(txtSchritt),
          txtds(txtds)
    {
    }

    TextBox& txtN;        // N (hidden, locked); assigning it runs the step-count cascade
    StepTableRow& txtBis;      // highest allowed direction code
    StepTableRow& txtVon;      // lowest allowed direction code; assigning one resets the odometer
    StepTableRow& txtSchritt;  // current direction code
    StepTableRow& txtds;       // step length

    // The last column a loop over the active columns touches (LastActiveColumn of N).
    int last() const { return LastActiveColumn(txtN.number(), kStepColumns); }

    // Whether the odometer lets column `column` take direction code `code` (0..3): it starts at
    // the "von" number and goes up by one while the code is below the "bis" number, so the codes
    // are von, von + 1, ... up to the first that reaches "bis".
    bool AllowsCode(int column, int code) const;
};

}  // namespace korvanta
