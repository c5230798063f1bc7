#pragma once

#include "planning/CashInPlanner.h"

#include <iosfwd>

namespace tv {

// The plan's bonds as comma-separated lines with a heading line, in inventory order:
// row,series,denomination,serialNumber,issueDate,value,interest,interestGivenUp
// Months as "MM/YYYY", amounts with two decimals and no separators, texts quoted when they hold a
// comma, a quote or a line break. The window's Export CSV writes exactly this.
void WriteCashInPlanCsv(std::ostream& out, const CCashInPlan& plan);

} // namespace tv
