// Access to the step table shared by the routines that follow a walk through it.
#pragma once

namespace korvanta {

// The highest column index a loop over the active columns 0..N may touch: N itself for whole N,
// the largest whole number below a fractional N, kept inside the table of `columns` columns.
// -1 (no pass) when N is negative or not a number.
constexpr int LastActiveColumn(double n, int columns)
{
    if (!(n >= 0))
        return -1;
    return n >= columns - 1 ? columns - 1 : int(n);  // i <= n for whole i
}

} // namespace korvanta
