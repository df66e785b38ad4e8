// How many columns the step table has: indices 0..28. The window's table, the block search's
// whole-number table and task files all size their tables by it.
#pragma once

namespace korvanta {

constexpr int kStepColumns = 29;

}  // namespace korvanta
