// The step table's rule of which codes a column may take.
#include "walk/step_table.h"

#include <cmath>

namespace korvanta {

bool StepTable::AllowsCode(int column, int code) const
{
    const double from = txtVon[column].number();
    const double steps = code - from;
    if (steps < 0 || steps != std::floor(steps))
        return false;
    return steps == 0 || code - 1 < txtBis[column].number();
}

}  // namespace korvanta
