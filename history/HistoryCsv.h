#pragma once

#include "history/BondHistory.h"
#include "history/EarningTimeline.h"
#include "history/InventoryHistory.h"

#include <iosfwd>
#include <vector>

namespace tv {

// Comma-separated figures with a heading line; months as "MM/YYYY", amounts with two decimals
// and no separators. The window's export and `tvx history --csv` write exactly these.

// month,bonds,price,interest,value,deferredInterest, then one column per series code held.
void WriteInventoryHistoryCsv(std::ostream& out, const CInventoryHistory& history);
// month,row,serialNumber,value,interest,note: one line per month and bond.
void WriteBondHistoryCsv(std::ostream& out, const std::vector<CBondHistory>& histories);
// row,serialNumber,series,denomination,issueDate,stopsEarning,penaltyEnds,nextAccrual,value,note
void WriteEarningTimelineCsv(std::ostream& out, const std::vector<CEarningEntry>& entries);

} // namespace tv
