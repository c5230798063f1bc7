#include "interchange/SeriesChecks.h"

#include "engine/Bond.h"
#include "engine/CRVManager.h"
#include "engine/Series.h"

#include <algorithm>
#include <string_view>

namespace tv {

bool CSeriesChecks::Series(const std::string& series) {
    return FindSeries(series) != nullptr;
}

bool CSeriesChecks::Denomination(const std::string& series, int32_t denomination, std::string& errorText) {
    const SeriesInfo* info = FindSeries(series);
    if (!info ||
        std::find(info->denominations.begin(), info->denominations.end(), denomination) != info->denominations.end())
        return true;
    // The record keeps its message to itself: it is asked through CBond::Set on a scratch record
    // whose date check passes. With the issue month -1, outside every sale period, the record
    // stops at this check or the issue-month check and never prices.
    constexpr std::string_view refusal = "Impossible series/denomination selection.";
    CBond scratch;
    std::string message;
    if (!scratch.Set(std::string(), series, denomination, -1, CCRVManager::Instance().GetFirstMonth(), 0.0,
                     BondStatus::Active, -1, message) &&
        std::string_view(message).starts_with(refusal)) {
        errorText = message;
        return false;
    }
    return true;
}

} // namespace tv
