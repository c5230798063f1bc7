/*
 * Passes an import's checks to the engine's series lookup and to the same rule functions the bond
 * record applies, so that an import and the record judge a bond alike.
 */
#include "interchange/SeriesChecks.h"

#include "engine/Series.h"
#include "engine/SeriesRules.h"

namespace tv::SeriesChecks {

bool Series(const std::string& series)
{
    return FindSeries(series) != nullptr;
}

bool Denomination(const std::string& series, int32_t denomination, std::string& errorText)
{
    return CheckDenomination(series, denomination, errorText);
}

bool IssueMonth(const std::string& series, int32_t denomination, int32_t issueMonth, std::string& errorText)
{
    return CheckIssueMonth(series, denomination, issueMonth, errorText);
}

} // namespace tv::SeriesChecks
