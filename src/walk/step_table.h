// Access to the step table shared by the routines that follow a walk through it.
#pragma once

#include <algorithm>
#include <limits>

namespace korvanta {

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

}  // namespace korvanta
