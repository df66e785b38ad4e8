// The window's routines of the endpoint tally: counting an endpoint, "del", and the counts the
// block search owes. A run of the block search returns its debt; OweTally keeps it (joined with
// the debt of the run before when the run went on from it) and pays once paying could take about
// a millisecond, so the window is never held longer than that plus one run. endpointTally() pays
// the rest before anybody reads the tally, and "del" drops it.
#include "app/form1.h"

#include <utility>

namespace korvanta {

// Adds 1 at the cell of the endpoint (x, y), if it has one.
void Form1::CountEndpoint(double x, double y)
{
    m_endpointTally.add(x, y);
}

// "del" on the drawing surface; also the last action of a change of the step count. What the
// block search owed is cleared with the counts.
void Form1::ClearTally()
{
    m_endpointTally.clear();
    tallyOwed = TallyDebt();
}

void Form1::PayTally()
{
    tallyOwed.payInto(m_endpointTally);
}

void Form1::OweTally(TallyDebt&& owed)
{
    tallyOwed.join(std::move(owed));
    if (tallyOwed.due())
        PayTally();
}

const EndpointTally& Form1::endpointTally()
{
    PayTally();
    return m_endpointTally;
}

}  // namespace korvanta
