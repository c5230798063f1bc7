#pragma once

#include "engine/Bond.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tv {

// The columns of the inventory list, which are also the sort keys;
// engine/BondColumns.h says what each column shows and how it sorts.
enum SortKey : int32_t {
    SortSeries = 0,
    SortDenomination,
    SortSerialNumber,
    SortIssueDate,
    SortIssuePrice,
    SortInterest, // deferred interest for Series R and RR
    SortValue,
    SortRate,
    SortYield,
    SortNextAccrual,
    SortFinalMaturity,
    SortNote,
    SortKeyCount,
    SortNone = -1,
};

// The Sort dialog's name of a sort key ("" for none).
const char* SortKeyTitle(int key);

// Running totals and counters of a list. Every figure is added after rounding to cents, so the
// totals are sums of cent amounts.
struct CBondListTotals {
    double cashedIssuePrice = 0.0;
    double cashedInterest = 0.0; // deferred interest for Series R and RR
    double cashedValue = 0.0;
    double heldDeferredInterest = 0.0;
    double exchangedIssuePrice = 0.0;
    double exchangedInterest = 0.0;
    double exchangedValue = 0.0;
    double heldInterest = 0.0;
    double heldIssuePrice = 0.0;
    double heldValue = 0.0;
    double ytdInterestTotal = 0.0;
    int32_t accrualCount = 0;
    int32_t cashedCount = 0;
    int32_t currentIncomeCount = 0;
    int32_t exchangedCount = 0;
    int32_t notEligibleCount = 0;
    int32_t penaltyCount = 0;
    int32_t maturedCount = 0;
    int32_t starCount = 0;

    // Adds (sign +1) or takes out (sign -1) one record's contribution.
    void Apply(const CBond& bond, int sign);
};

// The bonds of one inventory (or of a working copy: undo, clipboard, report). The list owns its
// records; adding gives a record to the list and removing deletes it.
class CBondList : public CBondListTotals {
public:
    CBondList() = default;
    CBondList(const CBondList&) = delete;
    CBondList& operator=(const CBondList&) = delete;

    int32_t GetCount() const { return static_cast<int32_t>(m_bonds.size()); }
    bool IsEmpty() const { return m_bonds.empty(); }

    void AddTail(std::unique_ptr<CBond> bond);
    void RemoveAt(int32_t index); // beyond the end: nothing happens
    // Removes the records at these positions in one pass (any order; repeats and positions past the
    // end are ignored), taking them out of the totals from the last position to the first. Returns
    // the positions it removed, ascending.
    std::vector<int32_t> RemoveAt(std::vector<int32_t> positions);
    void RemoveAll();            // totals come back by subtraction, record by record
    CBond* GetAt(int32_t index); // null past the end
    const CBond* GetAt(int32_t index) const;
    // Takes `before` out of the totals and adds `after`; used after a record was changed in place.
    void ReplaceTotals(const CBond& before, const CBond& after);

    // Stable merge sort by up to three keys (SortNone skips a key). Without explicit directions the
    // first key sorts ascending, or reverses the previous order when it is the previous first key.
    void Sort(int32_t sortKey1, int32_t sortKey2, int32_t sortKey3, bool explicitDirections, bool asc1, bool asc2,
              bool asc3);

    // Walks the records in order.
    auto begin() const { return m_bonds.begin(); }
    auto end() const { return m_bonds.end(); }

    int32_t pricingDate = -1; // used to reprice records while loading
    bool ascending1 = true;
    bool ascending2 = true;
    bool ascending3 = true;
    int32_t lastKey1 = -1;
    int32_t key1 = -1;
    int32_t key2 = -1;
    int32_t key3 = -1;
    std::string sourceNames; // names of the inventories a report list was built from

private:
    std::vector<std::unique_ptr<CBond>> m_bonds;
};

} // namespace tv
