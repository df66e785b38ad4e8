#include "walk/tally_debt.h"

#include "walk/block_search.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace korvanta {

TallyDebt::TallyDebt(std::shared_ptr<const BlockTables> tables, const WholeCodes& from, const WholeCodes& to,
                     std::uint64_t work)
    : m_tables(std::move(tables)),
      m_from(from),
      m_to(to),
      m_work(work)
{
}

bool TallyDebt::continuedAt(const WholeStepTable& table, const WholeCodes& codes) const
{
    if (!m_tables)
        return true;
    // Payment walks the odometer of the step table alone, so equal tables may share a debt.
    return table == m_tables->table
        && std::equal(codes.begin(), codes.begin() + table.last + 1, m_to.begin());
}

void TallyDebt::join(TallyDebt&& later)
{
    if (!later.m_tables)
        return;
    if (!m_tables) {
        *this = std::move(later);
        return;
    }
    assert(continuedAt(later.m_tables->table, later.m_from));
    m_tables = std::move(later.m_tables);  // the same table, perhaps with more levels
    m_to = later.m_to;
    m_work += later.m_work;
}

void TallyDebt::payInto(EndpointTally& tally)
{
    if (!m_tables)
        return;
    m_tables->payInto(tally, m_from, m_to);
    *this = TallyDebt();
}

}  // namespace korvanta
