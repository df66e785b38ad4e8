// The number of steps: "+ 1" and "- 1" beside "Schritte: ".
//
// The count lives in two boxes: the hidden txtN holds N, the index of the last active column,
// and txtSchritte shows N + 1. The buttons only write txtN; everything else follows from a
// cascade of change behaviours: txtN's writes txtSchritte, and txtSchritte's starts the walk
// afresh. The buttons keep 1 <= N <= 27, so 2 to 28 steps; column 28 never becomes active.
#include "panel/parameter_panel.h"

#include "toolkit/numbers.h"
#include "view/hand_drawing.h"
#include "view/walk_view.h"
#include "walk/result_list.h"
#include "walk/step_table.h"
#include "walk/tally_keeper.h"
#include "walk/walker.h"

#include <stdexcept>

namespace korvanta {

ParameterPanel::ParameterPanel(StepTable& table, Controls controls, Owners owners)
    : m_table(table),
      txtSchritte(controls.txtSchritte),
      Label14(controls.Label14),
      m_owners(owners)
{
}

// "+ 1": one more step, the new column shown already reset and marked, and an empty tally.
void ParameterPanel::AddStep()
{
    TextBox& txtN = m_table.txtN;
    if (txtN.number() >= 27)
        return;
    txtN.setText(FormatSigned(txtN.number() + 1));
    m_owners.walker.ShowStepColumns();
    m_owners.tally.ClearTally();
}

// "- 1": one step fewer; the column that was the last one is hidden with its texts and marking.
void ParameterPanel::RemoveStep()
{
    TextBox& txtN = m_table.txtN;
    if (!(txtN.number() > 1))
        return;
    txtN.setText(FormatSigned(txtN.number() - 1));
    m_owners.walker.ShowStepColumns();
    m_owners.tally.ClearTally();
}

// txtN changed: show the new count (which resets the walk), then evaluate the reset walk once
// more and mark its endpoint and length boxes.
void ParameterPanel::StepIndexChanged()
{
    txtSchritte.setText(FormatSigned(m_table.txtN.number() + 1));
    m_owners.walker.EvaluateWalk();
    m_owners.view.MarkEndpoint();
    MarkLengthBoxes();
}

// txtSchritte changed: the walk starts afresh. The one guarded routine of the program: a step
// that fails ends it quietly at that step, keeping what the earlier steps did, and the change
// of txtN that set it off carries on. The step that can fail is the last one: the direction
// labels move to the length box of the first hidden column, found by the count in txtSchritte,
// and a count that no routine of the buttons writes (below 0 or above 28 steps, as assigned to
// txtN directly) finds no such box.
void ParameterPanel::StepCountChanged()
{
    try {
        ResetLengthBoxes();
        m_owners.walker.ResetWalk();
        m_owners.results.ClearResults();
        m_owners.hand.ClearDrawing();
        m_owners.walker.ClearLog();
        Label14[0].setLeft(m_table.txtds.at(RoundToInt(txtSchritte.number())).left());
        Label14[1].setLeft(m_table.txtds.at(RoundToInt(txtSchritte.number())).left());
    } catch (const std::out_of_range&) {
        // Ends here; nothing is reported.
    }
}

}  // namespace korvanta
