// What the endpoint tally is owed by the block search: the counts of candidates it passed but has
// not added yet. A run of the block search returns its debt as a value; whoever owns the search
// keeps it, joins the debts of runs that follow each other, and pays before anything reads the
// tally (and drops it when the tally is cleared). A run of searches so pays once for all its
// blocks, merged into larger ones.
#pragma once

#include "walk/whole_table.h"

#include <cstdint>
#include <memory>

namespace korvanta {

class EndpointTally;
struct BlockTables;

class TallyDebt {
public:
    // Paying a debt costs about a millisecond once it takes this many cell additions.
    static constexpr std::uint64_t kDueWork = std::uint64_t(1) << 20;

    TallyDebt() = default;
    // The candidates after the combination `from` up to `to`, in the odometer's order of the
    // table of `tables`; `work` is what paying them costs, in cell additions.
    TallyDebt(std::shared_ptr<const BlockTables> tables, const WholeCodes& from, const WholeCodes& to,
              std::uint64_t work);

    bool owing() const { return m_tables != nullptr; }
    // Whether paying now could take a millisecond or more.
    bool due() const { return m_work > kDueWork; }

    // Whether a run of the block search on `table` that starts on `codes` goes on from this debt,
    // so that its debt can join this one. True when nothing is owed.
    bool continuedAt(const WholeStepTable& table, const WholeCodes& codes) const;
    // Takes on the debt of the run that followed: the candidates owed then run on to where it
    // ended. A run that did not go on from this debt (see continuedAt) must find it paid.
    void join(TallyDebt&& later);

    // Counts every candidate owed twice (the search evaluates each candidate twice) and leaves
    // nothing owed.
    void payInto(EndpointTally& tally);

private:
    std::shared_ptr<const BlockTables> m_tables;  // null when nothing is owed
    WholeCodes m_from{};
    WholeCodes m_to{};
    std::uint64_t m_work = 0;
};

}  // namespace korvanta
