#pragma once

#include "engine/BondList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tv {

class CTableSnapshot;

// A run of months, first..last inclusive.
struct CMonthRange {
    int32_t first = -1;
    int32_t last = -1;

    bool IsEmpty() const { return first < 0 || last < first; }
    int32_t Count() const { return IsEmpty() ? 0 : last - first + 1; }
    bool Contains(int32_t month) const { return !IsEmpty() && month >= first && month <= last; }
};

// The months an inventory's history covers unless told otherwise: from the earliest issue month of
// its bonds (or the tables' first month, if later) to the tables' last month. Empty when the
// tables have no range.
CMonthRange DefaultHistoryRange(const CBondList& bonds);

// The inventory totals strip as it would read with the pricing date on one month.
struct CHistoryMonth {
    int32_t month = -1;
    int32_t bonds = 0;             // every bond, whatever its note
    double price = 0.0;            // issue price of the held bonds
    double interest = 0.0;         // interest of the held bonds
    double value = 0.0;            // value of the held bonds
    double deferredInterest = 0.0; // deferred interest of the held bonds
    std::vector<double> bySeries;  // value of the held bonds, parallel to CInventoryHistory::seriesCodes
    double stoppedValue = 0.0;     // value of the held bonds at or past their final maturity
};

struct CInventoryHistory {
    std::vector<std::string> seriesCodes; // the codes the inventory holds: M, MM, R, RR, V, TN order
    std::vector<CHistoryMonth> months;    // one per month of the range, in order
};

// The totals of `bonds` repriced for every month of `range`, exactly as repricing the inventory
// for that month leaves them (sums of cent amounts; a bond the reprice would refuse keeps the
// figures it has). Months outside the tables' range are left out. Bonds that price alike (same
// series, issue month, denomination, status and retire month) are priced once per month.
// Throws CTallyvestException when a table file cannot be read, as repricing does.
CInventoryHistory ComputeInventoryHistory(const CBondList& bonds, CMonthRange range);

// Told how many of the priced groups are done out of how many, now and then; returns false to stop
// the computation, which then throws CHistoryStopped.
using HistoryProgress = std::function<bool(int64_t done, int64_t total)>;
struct CHistoryStopped {};

// The same from tables taken beforehand (see HistoryTablesFor), so it can run on another thread
// while the tables are unloaded or changed.
CInventoryHistory ComputeInventoryHistory(const CBondList& bonds, CMonthRange range, const CTableSnapshot& tables,
                                          const HistoryProgress& progress = {});
// The tables that history needs: the range and the table of every series the bonds hold.
CTableSnapshot HistoryTablesFor(const CBondList& bonds);

} // namespace tv
