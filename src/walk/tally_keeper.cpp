// The endpoint tally of the window: "del", and the counts the block search owes.
#include "walk/tally_keeper.h"

#include <utility>

namespace korvanta {

void TallyKeeper::ClearTally()
{
    m_counts.clear();
    m_owed = TallyDebt();
}

void TallyKeeper::PayTally()
{
    m_owed.payInto(m_counts);
}

void TallyKeeper::OweTally(TallyDebt&& owed)
{
    m_owed.join(std::move(owed));
    if (m_owed.due())
        PayTally();
}

const EndpointTally& TallyKeeper::PayAndRead()
{
    PayTally();
    return m_counts;
}

}  // namespace korvanta
