/*
 * Builds month-by-month figures for chosen inventory rows by repricing a copy of each bond on
 * every month of the clamped range.
 */
#include "history/BondHistory.h"

#include "engine/CRVManager.h"

#include <algorithm>

namespace tv {

std::vector<CBondHistory> ComputeBondHistories(const CBondList& bonds, const std::vector<int32_t>& rows,
                                               CMonthRange range)
{
    const CCRVManager& tables = CCRVManager::Instance();
    // The range is narrowed to the tables' months. If nothing is left, each bond still gets a
    // history, but with no months.
    range.first = std::max(range.first, tables.GetFirstMonth());
    range.last = std::min(range.last, tables.GetLastMonth());
    std::vector<CBondHistory> histories;
    for (int32_t row : rows) {
        const CBond* bond = bonds.GetAt(row);
        if (!bond)
            continue;
        CBondHistory history;
        history.row = row;
        history.serialNumber = bond->serialNumber;
        history.series = bond->series;
        history.months.reserve(static_cast<size_t>(range.Count()));
        CBond priced;
        for (int32_t month = range.first; !range.IsEmpty() && month <= range.last; ++month) {
            // A refused reprice leaves the record as it was, as in the inventory.
            priced = *bond;
            std::string errorText;
            // Each month starts from a fresh copy of the stored bond, so one month's result never
            // feeds the next. The error text is discarded.
            priced.Reprice(*bond, month, errorText);
            history.months.push_back({month, priced.value, priced.interest, priced.note});
        }
        histories.push_back(std::move(history));
    }
    return histories;
}

} // namespace tv
