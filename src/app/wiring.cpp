// Wires every event of every control to its routine, in one place.
#include "app/form1.h"

namespace korvanta {

void Form1::wireEvents()
{
    // Step table and log.
    cmdLauf.onClick = [this] { EvaluateWalk(); };
    cmdclProt.onClick = [this] { ClearLog(); };

    // Endpoint tally.
    cmdDelB.onClick = [this] { ClearTally(); };

    // "Beenden".
    Command4.onClick = [] { End(); };
}

} // namespace korvanta
