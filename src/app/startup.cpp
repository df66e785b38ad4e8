// The load behaviour of the window: from the designer layout to the working state.
#include "app/form1.h"

namespace korvanta {

// Runs once, from the constructor, before the window is first shown. The order matters: the
// tally is cleared before the default walk is evaluated, so it holds exactly that walk's count;
// the endpoint dot lands on the grid drawn before it; the length boxes are marked once they hold
// their lengths. The walk's path is not drawn. txtN and txtSchritte are not assigned, so the
// step-count cascade does not run and the direction labels keep their designer place.
void Form1::Load()
{
    walker.ShowStepColumns();
    panel.SetNaturalLengths();
    view.DrawGrid();
    hints.SetDirectionNames();
    tally.ClearTally();
    cmdLauf.onClick();
    view.MarkEndpoint();
    panel.MarkLengthBoxes();
}

}  // namespace korvanta
