// The odometer over the step table: "next" steps to the following combination of direction
// codes, "Reset" and every change of a lower bound go back to the lowest one.
//
// Column i is a digit that runs from its "von" code up to its "bis" code; column 0 changes
// fastest. A column whose code is at or above its "bis" (also a typed code above it, or a
// "von" above the "bis") is full: it goes back to its "von" and carries into the next column.
#include "app/form1.h"
#include "toolkit/numbers.h"
#include "walk/step_table.h"

#include <algorithm>
#include <cmath>

namespace korvanta {

namespace {

// Every column, hidden ones included, takes its "von" text as its code, character for
// character: "0" stays "0", " 1" stays " 1".
void copyLowerBounds(ControlArray<TextBox, kStepColumns>& von, ControlArray<TextBox, kStepColumns>& codes)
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
void Form1::NextCombination()
{
    txtProtokoll.setText(QString());
    digitIndex = 0;
    double code = 0;
    for (;;) {
        code = txtSchritt[digitIndex].number();
        if (code < txtBis[digitIndex].number())
            break;
        txtSchritt[digitIndex].setText(FormatSignedText(txtVon[digitIndex].number()).view());
        ++digitIndex;
        if (digitIndex > txtN.number())
            EvaluateWalk();
        if (digitIndex == kStepColumns)
            return;
    }
    txtSchritt[digitIndex].setText(FormatSignedText(code + 1).view());
    EvaluateWalk();
    MarkEndpoint();
    MarkLengthBoxes();
}

// "Reset": every column, hidden ones included, takes its "von" text as it stands; then the length
// boxes are reset and the walk is evaluated and drawn.
void Form1::ResetWalk()
{
    copyLowerBounds(txtVon, txtSchritt);
    ResetLengthBoxes();
    EvaluateWalk();
    DrawWalk();
}

// Any "von" text changed: all 29 codes take their "von" texts as they stand. Nothing is
// evaluated or drawn, so the endpoint boxes and the drawing still show the previous walk.
void Form1::LowerBoundChanged()
{
    copyLowerBounds(txtVon, txtSchritt);
}

// Whether every active column 0..N holds its "von" code, compared as numbers: the odometer stands
// on its lowest combination, where a cycle begins and ends.
bool Form1::AtLowestCombination() const
{
    const int last = LastActiveColumn(txtN.number(), kStepColumns);
    for (int i = 0; i <= last; ++i) {
        if (txtVon[i].number() != txtSchritt[i].number())
            return false;
    }
    return true;
}

// How far the odometer has come through its cycle, from 0 at the lowest combination to just
// below 1 at the highest: each active column is a digit that takes its whole steps from "von" to
// "bis" (a single value when "von" is above "bis"), column N the most significant. Codes outside
// their range count as the nearest value inside it.
double Form1::CycleShare() const
{
    const int last = LastActiveColumn(txtN.number(), kStepColumns);
    double share = 0;
    for (int i = 0; i <= last; ++i) {
        const double von = txtVon[i].number();
        const double values = std::max(1.0, std::floor(txtBis[i].number() - von) + 1);
        const double digit = std::clamp(std::floor(txtSchritt[i].number() - von), 0.0, values - 1);
        share = (digit + share) / values;
    }
    return std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0;
}

}  // namespace korvanta
