#include "document/IssueMonthCheck.h"

#include "engine/Amount.h"
#include "engine/Bond.h"
#include "engine/CRVManager.h"
#include "engine/Series.h"
#include "engine/TallyvestException.h"

#include <algorithm>
#include <string_view>

namespace tv {

namespace {

constexpr std::string_view IssueMonthRefusal = "Impossible series/denomination/issue date selection.";

// The bond record keeps its rules to itself, so the rule is asked through CBond::Set on a
// scratch record whose other inputs pass the earlier checks: an active bond priced for the
// tables' first month with no deferred interest. A denomination the series was not sold in
// would stop the record at its denomination check, so it is replaced by one that has the same
// sale period, and the message is given back with the real denomination.
std::string AskRecord(const std::string& series, int32_t denomination, int32_t issueMonth)
{
    const SeriesInfo* info = FindSeries(series);
    if (!info)
        return {};
    int32_t asked = denomination;
    const auto& allowed = info->denominations;
    if (std::find(allowed.begin(), allowed.end(), denomination) == allowed.end()) {
        if (info->id == SeriesId::M)
            return {}; // no sale period is kept for such a Series M bond
        asked = 50;
        if (std::find(allowed.begin(), allowed.end(), asked) == allowed.end())
            asked = allowed.front();
    }
    CBond scratch;
    std::string errorText;
    try {
        if (scratch.Set(std::string(), series, asked, issueMonth, CCRVManager::Instance().GetFirstMonth(), 0.0,
                        BondStatus::Active, -1, errorText))
            return {};
    } catch (const CTallyvestException&) {
        return {}; // every check passed; only the pricing after them failed
    }
    if (!std::string_view(errorText).starts_with(IssueMonthRefusal))
        return {};
    if (asked != denomination) {
        const std::string from = "for $" + FormatWholeDollars(asked, true);
        size_t at = errorText.find(from);
        if (at != std::string::npos)
            errorText.replace(at, from.size(), "for $" + FormatWholeDollars(denomination, true));
    }
    return errorText;
}

} // namespace

bool CIssueMonthCheck::Check(const std::string& series, int32_t denomination, int32_t issueMonth,
                             std::string& errorText)
{
    auto key = std::make_tuple(series, denomination, issueMonth);
    auto found = m_refusals.find(key);
    if (found == m_refusals.end())
        found = m_refusals.emplace(std::move(key), AskRecord(series, denomination, issueMonth)).first;
    if (found->second.empty())
        return true;
    errorText = found->second;
    return false;
}

} // namespace tv
