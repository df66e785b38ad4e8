// The bare-loop side of the walk benchmarks: one step's move and the endpoint's record (its two
// texts and its tally cell) on plain numbers, written with the simplest code.
#pragma once

#include "measure.h"
#include "toolkit/numbers.h"

#include <cstddef>
#include <cstdint>

namespace bench {

// Code 0 left, 1 right, 2 down, 3 up; any other code moves nothing.
inline void bareMove(double code, double length, double& x, double& y)
{
    if (code == 0)
        x -= length;
    else if (code == 1)
        x += length;
    else if (code == 2)
        y -= length;
    else if (code == 3)
        y += length;
}

// What an evaluation writes for its endpoint: both coordinates as texts, and one more count in
// the tally cell of (x, y) in a 1001 x 1001 table for -500..500.
inline void bareRecord(double x, double y, std::uint64_t* tally)
{
    const korvanta::NumberText fx = korvanta::FormatSignedText(x);
    const korvanta::NumberText fy = korvanta::FormatSignedText(y);
    keep(fx);
    keep(fy);
    const double i = korvanta::RoundHalfEven(x + 500);
    const double j = korvanta::RoundHalfEven(y + 500);
    if (i >= 0 && i <= 1000 && j >= 0 && j <= 1000)
        ++tally[std::size_t(i) * 1001 + std::size_t(j)];
}

} // namespace bench
