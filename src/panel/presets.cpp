// The four direction presets and the natural step lengths.
#include "panel/parameter_panel.h"

#include "toolkit/numbers.h"
#include "walk/step_table.h"

#include <algorithm>

namespace korvanta {

namespace {

// The allowed range a preset writes into a column: "von" and "bis" texts.
struct Bounds {
    const char* von;
    const char* bis;
};

// By preset index: the bounds of the even columns and of the odd columns. Only "90" differs
// between the two, so that its walks turn by 90 degrees at every step.
constexpr Bounds kPresets[4][2] = {
    {{"0", "1"}, {"0", "1"}},  // "0 - 1": left and right
    {{"1", "2"}, {"1", "2"}},  // "1 - 2": right and down
    {{"0", "1"}, {"2", "3"}},  // "90": horizontal and vertical in turn
    {{"0", "3"}, {"0", "3"}},  // "0 - 3": all four directions
};

}  // namespace

// Writes the preset's bounds into the active columns 0..N, "von" before "bis", column by column.
// Every "von" text that changes resets all direction codes at once (LowerBoundChanged), so after
// a preset that changed any "von" the walk stands at its lowest combination; a preset that
// changes only "bis" texts leaves the codes as they are. Hidden columns keep their bounds.
void ParameterPanel::ApplyDirectionPreset(int index)
{
    if (index < 0 || index >= int(std::size(kPresets)))
        return;
    const int last = std::min(RoundToInt(m_table.txtN.number()), kStepColumns - 1);
    for (int i = 0; i <= last; ++i) {
        const Bounds& bounds = kPresets[index][i % 2];
        m_table.txtVon[i].setText(QLatin1StringView(bounds.von));
        m_table.txtBis[i].setText(QLatin1StringView(bounds.bis));
    }
}

// "IN": the lengths 1 to 29 in all columns, hidden ones included; nothing is evaluated or drawn.
void ParameterPanel::SetNaturalLengths()
{
    for (int i = 0; i < kStepColumns; ++i)
        m_table.txtds[i].setText(FormatSignedText(i + 1).view());
}

}  // namespace korvanta
