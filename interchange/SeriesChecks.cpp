#include "interchange/SeriesChecks.h"

#include "engine/Bond.h"
#include "engine/CRVManager.h"
#include "engine/Series.h"

#include <string_view>

namespace tv {

// The bond record keeps its rules to itself; these checks ask it through CBond::Set on a scratch
// record, with the other inputs chosen so that the earlier checks pass, and recognise the wanted
// rule's refusal by the opening of its message.
namespace {

constexpr std::string_view DenominationRefusal = "Impossible series/denomination selection.";
constexpr std::string_view IssueMonthRefusal = "Impossible series/denomination/issue date selection.";

// Runs the record's checks for an active bond priced on the tables' first month. Returns the
// refusal text, empty when the bond was accepted.
std::string Refusal(const std::string& series, int32_t denomination, int32_t issueMonth)
{
    CBond scratch;
    std::string errorText;
    const int32_t pricingMonth = CCRVManager::Instance().GetFirstMonth();
    if (scratch.Set(std::string(), series, denomination, issueMonth, pricingMonth, 0.0, BondStatus::Active, -1,
                    errorText))
        return {};
    return errorText;
}

} // namespace

bool CheckSeriesCode(const std::string& series)
{
    return FindSeries(series) != nullptr;
}

bool CheckSeriesDenomination(const std::string& series, int32_t denomination, std::string& errorText)
{
    const SeriesInfo* info = FindSeries(series);
    if (!info)
        return true;
    for (int allowed : info->denominations)
        if (allowed == denomination)
            return true;
    // Issue month -1 lies outside every sale period, so the record stops at its denomination or
    // its issue-month check and never prices the scratch bond.
    std::string refusal = Refusal(series, denomination, -1);
    if (std::string_view(refusal).starts_with(DenominationRefusal)) {
        errorText = refusal;
        return false;
    }
    return true;
}

bool CheckSeriesIssueMonth(const std::string& series, int32_t denomination, int32_t issueMonth,
                           std::string& errorText)
{
    std::string refusal = Refusal(series, denomination, issueMonth);
    if (std::string_view(refusal).starts_with(IssueMonthRefusal)) {
        errorText = refusal;
        return false;
    }
    return true;
}

} // namespace tv
