// The endpoint tally of the window: how often each grid point was the endpoint of an evaluation
// since it was last cleared, and the counts the block search owes it.
//
// A run of the block search returns its debt; OweTally keeps it (joined with the debt of the run
// before when the run went on from it) and pays once paying could take about a millisecond, so the
// window is never held longer than that plus one run. PayAndRead pays the rest before anybody
// reads the counts, and "del" drops it.
#pragma once

#include "walk/tally.h"
#include "walk/tally_debt.h"

namespace korvanta {

class TallyKeeper {
public:
    // Adds 1 at the cell of the endpoint (x, y), if it has one (the last step of EvaluateWalk).
    void CountEndpoint(double x, double y) { m_counts.add(x, y); }
    // "del"; also the last action of a change of the step count. What is owed goes with it.
    void ClearTally();

    // Takes on what a run of the block search owes, paying when it has grown large.
    void OweTally(TallyDebt&& owed);
    // Adds every count that is owed.
    void PayTally();
    // What is owed now, so the search can tell whether its next run goes on from it.
    const TallyDebt& owed() const { return m_owed; }

    // Pays what is owed, then returns the counts: the only way to read them.
    const EndpointTally& PayAndRead();

private:
    EndpointTally m_counts;
    TallyDebt m_owed;
};

}  // namespace korvanta
