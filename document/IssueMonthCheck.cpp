/*
 * Forwards to the series rules' CheckIssueMonth and adds no check of its own.
 */
#include "document/IssueMonthCheck.h"

#include "engine/SeriesRules.h"

namespace tv {

bool CIssueMonthCheck::Check(const std::string& series, int32_t denomination, int32_t issueMonth,
                             std::string& errorText)
{
    return CheckIssueMonth(series, denomination, issueMonth, errorText);
}

} // namespace tv
