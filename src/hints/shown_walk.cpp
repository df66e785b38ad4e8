// The hint bar while a walk is shown from the result list or drawn step by step.
#include "hints/hint_bar.h"

#include "hints/hint_texts.h"
#include "hints/shown_walk_texts.h"

namespace korvanta {

// Writes the reason for a refusal; a walk that is not refused leaves the last hint standing.
void HintBar::ListedWalkRefused(const ListedWalk& walk, int steps)
{
    switch (walk.refusal) {
    case ListedWalk::Refusal::None:
        return;
    case ListedWalk::Refusal::NotARow:
        txtHilfe.setText(kHintListNoWalk);
        return;
    case ListedWalk::Refusal::AfterStop:
        txtHilfe.setText(kHintListAfterStop);
        return;
    case ListedWalk::Refusal::StepCount: {
        // Works on a copy, so the row keeps its label: "12." is quoted as "12".
        QString number = walk.row.label;
        if (number.endsWith(QLatin1Char('.')))
            number.chop(1);
        txtHilfe.setText(kHintListStepCount.arg(number).arg(walk.row.values.size()).arg(steps));
        return;
    }
    }
}

void HintBar::StepDrawn(const StepDrawing::Step& step)
{
    if (step.number == 0) {
        txtHilfe.setText(kHintNoStep);
        return;
    }
    // Stays in place when the code equals none of 0..3. The comparison is exact, without rounding,
    // so 1.5 stands still too.
    QString where = kHintStepStandsStill;
    for (std::size_t code = 0; code < kDirectionNames.size(); ++code) {
        if (step.code == double(code))
            where = kDirectionNames[code].trimmed();
    }
    // Length and direction go in by one call, so a "%4" within the length text stays as it is.
    // Step 2 of 5 with length 3 and code 1 gives "Strecke 2 von 5: Länge 3 nach rechts".
    QString hint = kHintStepDrawn.arg(step.number).arg(step.count).arg(step.length, where);
    switch (step.state) {
    case StepDrawing::Step::State::Drawing:
        hint += kHintStepsDrawing;
        break;
    case StepDrawing::Step::State::Held:
        hint += kHintStepsHeld;
        break;
    case StepDrawing::Step::State::Done:
        hint += kHintStepsDone;
        break;
    }
    txtHilfe.setText(hint);
}

}  // namespace korvanta
