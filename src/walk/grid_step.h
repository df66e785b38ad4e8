// Where one step of the walk goes on whole-number lengths: the move a direction code makes.
// The block search and the count of walks both step on scaled, whole lengths and must agree on
// which code goes where.
#pragma once

#include <cstdint>

namespace korvanta {

struct GridStep {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// The step of a code with this length: 0 left, 1 right, 2 down, 3 up, any other code nowhere.
constexpr GridStep StepOfCode(std::int64_t code, std::int64_t length)
{
    switch (code) {
    case 0:
        return {-length, 0};
    case 1:
        return {length, 0};
    case 2:
        return {0, -length};
    case 3:
        return {0, length};
    default:
        return {};
    }
}

}  // namespace korvanta
