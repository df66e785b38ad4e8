// The number of steps: "+ 1" and "- 1" beside "Schritte: ".
//
// The count lives in two boxes: the hidden txtN holds N, the index of the last active column,
// and txtSchritte shows N + 1. The buttons only write txtN; everything else follows from a
// cascade of change behaviours: txtN's writes txtSchritte, and txtSchritte's starts the walk
// afresh. The buttons keep 1 <= N <= 27, so 2 to 28 steps; column 28 never becomes active.
#include "app/form1.h"
#include "toolkit/numbers.h"

#include <stdexcept>

namespace korvanta {

// "+ 1": one more step, the new column shown already reset and marked, and an empty tally.
void Form1::AddStep()
{
    if (txtN.number() >= 27)
        return;
    txtN.setText(FormatSigned(txtN.number() + 1));
    ShowStepColumns();
    ClearTally();
}

// "- 1": one step fewer; the column that was the last one is hidden with its texts and marking.
void Form1::RemoveStep()
{
    if (!(txtN.number() > 1))
        return;
    txtN.setText(FormatSigned(txtN.number() - 1));
    ShowStepColumns();
    ClearTally();
}

// txtN changed: show the new count (which resets the walk), then evaluate the reset walk once
// more and mark its endpoint and length boxes.
void Form1::StepIndexChanged()
{
    txtSchritte.setText(FormatSigned(txtN.number() + 1));
    EvaluateWalk();
    MarkEndpoint();
    MarkLengthBoxes();
}

// txtSchritte changed: the walk starts afresh. The one guarded routine of the program: a step
// that fails ends it quietly at that step, keeping what the earlier steps did, and the change
// of txtN that set it off carries on. The step that can fail is the last one: the direction
// labels move to the length box of the first hidden column, found by the count in txtSchritte,
// and a count that no routine of the buttons writes (below 0 or above 28 steps, as assigned to
// txtN directly) finds no such box.
void Form1::StepCountChanged()
{
    try {
        ResetLengthBoxes();
        ResetWalk();
        ClearResults();
        ClearDrawing();
        ClearLog();
        Label14[0].setLeft(txtds.at(RoundToInt(txtSchritte.number())).left());
        Label14[1].setLeft(txtds.at(RoundToInt(txtSchritte.number())).left());
    } catch (const std::out_of_range&) {
        // Ends here; nothing is reported.
    }
}

}  // namespace korvanta
