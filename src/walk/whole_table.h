// The step table as whole numbers, as the block search takes it.
#pragma once

#include "walk/step_columns.h"

#include <array>
#include <cstdint>

namespace korvanta {

// The step table as whole numbers: columns 0..last are the active ones.
struct WholeStepTable {
    static constexpr int kColumns = kStepColumns;
    int last = -1;                                // N
    std::array<std::int64_t, kColumns> low{};     // "von"
    std::array<std::int64_t, kColumns> high{};    // "bis"
    std::array<std::int64_t, kColumns> length{};  // "ds"

    bool operator==(const WholeStepTable&) const = default;
};

// The direction codes of the columns, column 0 first.
using WholeCodes = std::array<std::int64_t, WholeStepTable::kColumns>;

}  // namespace korvanta
