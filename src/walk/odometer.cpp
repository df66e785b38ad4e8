// The odometer over the step table: "next" steps to the following combination of direction
// codes, "Reset" and every change of a lower bound go back to the lowest one.
//
// Column i is a digit that runs from its "von" code up to its "bis" code; column 0 changes
// fastest. A column whose code is at or above its "bis" (also a typed code above it, or a
// "von" above the "bis") is full: it goes back to its "von" and carries into the next column.
#include "walk/walker.h"

#include "toolkit/numbers.h"
#include "walk/walk_display.h"

#include <algorithm>
#include <cmath>

namespace korvanta {

namespace {

// Every column, hidden ones included, takes its "von" text as its code, character for
// character: "0" stays "0", " 1" stays " 1".
void copyLowerBounds(StepTableRow& von, StepTableRow& codes)
{
    for (int i = 0; i < kStepColumns; ++i)
        codes[i].setText(von[i].text());
}

}  // namespace

// Empties the log, advances the combination by one, evaluates it and marks its endpoint and
// length boxes. A carry out of the active columns 0..N runs into the hidden columns, which count
// the wraps: each hidden column the carry reaches evaluates the lowest combination once more.
// When the carry runs past the last column, every code is back at its "von" and the walk has
// been evaluated; NextCombination returns there, with nothing left to raise.
void Walker::NextCombination()
{
    StepTableRow& codes = m_table.txtSchritt;
    EmptyLog();
    m_digitIndex = 0;
    double code = 0;
    for (;;) {
        code = codes[m_digitIndex].number();
        if (code < m_table.txtBis[m_digitIndex].number())
            break;
        codes[m_digitIndex].setText(FormatSignedText(m_table.txtVon[m_digitIndex].number()).view());
        ++m_digitIndex;
        if (m_digitIndex > m_table.txtN.number())
            EvaluateWalk();
        if (m_digitIndex == kStepColumns)
            return;
    }
    codes[m_digitIndex].setText(FormatSignedText(code + 1).view());
    EvaluateWalk();
    m_display.MarkEndpoint();
    m_display.MarkLengthBoxes();
}

// "Reset": every column, hidden ones included, takes its "von" text as it stands; then the length
// boxes are reset and the walk is evaluated and drawn.
void Walker::ResetWalk()
{
    copyLowerBounds(m_table.txtVon, m_table.txtSchritt);
    m_display.ResetLengthBoxes();
    EvaluateWalk();
    m_display.DrawWalk();
}

// Any "von" text changed: all 29 codes take their "von" texts as they stand. Nothing is
// evaluated or drawn, so the endpoint boxes and the drawing still show the previous walk.
void Walker::LowerBoundChanged()
{
    copyLowerBounds(m_table.txtVon, m_table.txtSchritt);
}

// Whether every active column 0..N holds its "von" code, compared as numbers: the odometer stands
// on its lowest combination, where a cycle begins and ends.
bool Walker::AtLowestCombination() const
{
    const int last = m_table.last();
    for (int i = 0; i <= last; ++i) {
        if (m_table.txtVon[i].number() != m_table.txtSchritt[i].number())
            return false;
    }
    return true;
}

// How far the odometer has come through its cycle, from 0 at the lowest combination to just
// below 1 at the highest: each active column is a digit that takes its whole steps from "von" to
// "bis" (a single value when "von" is above "bis"), column N the most significant. Codes outside
// their range count as the nearest value inside it.
double Walker::CycleShare() const
{
    const int last = m_table.last();
    double share = 0;
    for (int i = 0; i <= last; ++i) {
        const double von = m_table.txtVon[i].number();
        const double values = std::max(1.0, std::floor(m_table.txtBis[i].number() - von) + 1);
        const double digit = std::clamp(std::floor(m_table.txtSchritt[i].number() - von), 0.0, values - 1);
        share = (digit + share) / values;
    }
    return std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0;
}

// The full passes that a run of the block search stands for, as they would have left the walk.
void Walker::TakeBlockRun(const BlockSearch::Slice& passed, const WholeCodes& codes)
{
    const int last = m_table.last();
    EmptyLog();
    for (int i = 0; i <= last; ++i) {
        if (passed.written >> i & 1)
            m_table.txtSchritt[i].setText(FormatSignedText(double(codes[std::size_t(i)])).view());
    }
    m_digitIndex = passed.lastDigit;
    ShowEndpoint(double(passed.endX), double(passed.endY));
    if (passed.labelColumn >= 0)
        RememberStep(int(passed.labelCode), passed.labelColumn);
}

}  // namespace korvanta
