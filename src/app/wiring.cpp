// Wires every event of every control to its routine, in one place.
#include "app/form1.h"

namespace korvanta {

void Form1::wireEvents()
{
    // Step table and log.
    cmdLauf.onClick = [this] { EvaluateWalk(); };
    cmdclProt.onClick = [this] { ClearLog(); };

    // Endpoint tally and its overlay.
    cmdDelB.onClick = [this] { ClearTally(); };
    cmdB.onClick = [this] { ShowTally(); };

    // Scale and walk drawing.
    hscSkala.onChange = [this] { ScaleChanged(); };
    hscSkala.onScroll = [this] { ScaleChanged(); };
    Command6.onClick = [this] { ScaleUp(); };
    Command7.onClick = [this] { ScaleDown(); };
    Command5.onClick = [this] { DrawWalk(); };
    cmdWegzeigen.onClick = [this] { DrawWalk(); };

    // Hand drawing and the cursor cross.
    picWeg.onMouseMove = [this](const MouseInfo& mouse) { PointerMoved(mouse.x, mouse.y); };
    picWeg.onMouseDown = [this](const MouseInfo& mouse) { PointerPressed(mouse.x, mouse.y); };
    Command8.onClick = [this] { ClearDrawing(); };
    Command11.onClick = [this] { ClearHandDrawing(); };

    // "Beenden".
    Command4.onClick = [] { End(); };
}

} // namespace korvanta
