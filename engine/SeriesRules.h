#pragma once

#include "engine/BondStatus.h"
#include "engine/Series.h"

#include <cstdint>
#include <string>

namespace tv {

// The series rules a bond record is validated against, each with its message. The code is
// compared as given: a code outside the six (a lower-case code from an older inventory
// included) passes both checks.

// The pricing month (for a held bond) or the cash or exchange month must lie in its valid range:
// pricing months in the tables' range, cash and exchange months from the tables' first month to
// the current month, and no exchange after 08/2004.
bool CheckDate(BondStatus status, int32_t pricingMonth, int32_t retireMonth, std::string& errorText);
// The same against the tables' range given as its first and last months.
bool CheckDate(BondStatus status, int32_t pricingMonth, int32_t retireMonth, int32_t firstMonth, int32_t lastMonth,
               std::string& errorText);
// The denomination must be one the series was sold in.
bool CheckDenomination(const std::string& seriesCode, int32_t denomination, std::string& errorText);
// A current-income bond cannot carry more deferred interest than its face value.
bool CheckDeferred(const std::string& seriesCode, int32_t denomination, double deferred, std::string& errorText);
// The issue month must lie in the months the series and denomination were sold.
bool CheckIssueMonth(const std::string& seriesCode, int32_t denomination, int32_t issueMonth, std::string& errorText);
// The first month a bond of the series was sold in, of any denomination.
int32_t FirstIssueMonth(SeriesId series);

} // namespace tv
