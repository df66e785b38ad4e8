// The bare-loop side of the walk benchmarks: one step's move and the endpoint's record (its two
// texts and its tally cell) on plain numbers, written with the simplest code.
#pragma once

#include "measure.h"
#include "toolkit/numbers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// The odometer of `steps` columns with the "90" preset on plain arrays: even columns 0..1, odd
// columns 2..3, lengths 1, 2, 3, ...; one hidden column above them takes the wrap. next() advances
// by the program's rule and evaluates as often as the program does (once more for a carry into
// the hidden column).
template <int steps>
struct BareOdometer {
    std::array<double, steps + 1> codes{};
    std::array<double, steps + 1> von{};
    std::array<double, steps + 1> bis{};
    std::array<double, steps> lengths{};
    std::vector<std::uint64_t> tally = std::vector<std::uint64_t>(1001 * 1001);
    double x = 0;
    double y = 0;

    BareOdometer()
    {
        for (int i = 0; i < steps; ++i) {
            von[i] = i % 2 == 0 ? 0 : 2;
            bis[i] = von[i] + 1;
            codes[i] = von[i];
            lengths[i] = i + 1;
        }
        bis[steps] = 1e300;
    }

    void evaluate()
    {
        x = 0;
        y = 0;
        for (int i = 0; i < steps; ++i)
            bareMove(codes[i], lengths[i], x, y);
        bareRecord(x, y, tally.data());
    }

    // Returns whether the odometer is back at its lowest combination.
    bool next()
    {
        int d = 0;
        while (codes[d] >= bis[d]) {
            codes[d] = von[d];
            ++d;
            if (d > steps - 1)
                evaluate();
        }
        codes[d] += 1;
        evaluate();
        return d == steps;
    }
};

}  // namespace bench
