/*
 * Validates a bond record's series code, denomination, deferred interest, issue month and dates
 * against fixed per-series rules. Each check returns true when the record passes, and otherwise
 * writes a user-facing message into errorText and returns false. A series code that FindSeries
 * does not know passes every check that looks up the series. Issue-month limits come from one
 * private table keyed by series and denomination, which both CheckIssueMonth and FirstIssueMonth
 * read. The date checks compare against the tables' month range held by CCRVManager and against
 * the current month.
 */
#include "engine/SeriesRules.h"

#include "engine/Amount.h"
#include "engine/Bond.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/Series.h"

#include <algorithm>
#include <span>

namespace tv {

namespace {
bool Contains(std::span<const int> values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}
} // namespace

bool CheckDenomination(const std::string& code, int32_t denomination, std::string& errorText)
{
    const SeriesInfo* info = FindSeries(code);
    // A code that matches no series passes here, so only a known series can produce the message.
    if (!info || Contains(info->denominations, denomination))
        return true;
    const char* prefix = "Impossible series/denomination selection.  ";
    // The message lists the valid denominations for the series group rather than reading them from
    // the series list.
    switch (info->id) {
    case SeriesId::M:
        errorText = std::string(prefix) + "Valid denominations for Series M Bonds are $10, $25, $50, $75, $100, "
                                          "$200, $500, $1000 and $10000.";
        break;
    case SeriesId::MM:
    case SeriesId::V:
        errorText = std::string(prefix) + "Valid denominations for Series MM and Series V Bonds are $50, $75, "
                                          "$100, $200, $500, $1000, $5000 and $10000.";
        break;
    case SeriesId::TN:
        errorText = std::string(prefix) + "Valid denominations for Thrift Notes sare $25, $50, $75 and $100.";
        break;
    case SeriesId::R:
    case SeriesId::RR:
        errorText = std::string(prefix) + "Valid denominations for Series R and Series RR Bonds are $500, $1000, "
                                          "$5000 and $10000.";
        break;
    }
    return false;
}

bool CheckDeferred(const std::string& code, int32_t denomination, double deferred, std::string& errorText)
{
    // This applies only to R and RR. Deferred interest equal to the face value still passes.
    if (!IsCurrentIncomeCode(code) || deferred <= denomination)
        return true;
    errorText = "Deferred interest cannot be greater than " + FormatWholeDollars(denomination, true) + ".";
    return false;
}

namespace {

// The range is inclusive at both ends. `ending` is the tail appended to the issue-date message,
// and it starts with a blank.
struct IssueRange {
    int32_t first;
    int32_t last;
    const char* ending;
};

// Used as `last` for a range with no upper limit.
constexpr int32_t Open = INT32_MAX;

// The issue months a series and denomination were sold in; null when there is no limit.
const IssueRange* IssueRangeFor(SeriesId series, int32_t denomination)
{
    static constexpr IssueRange mCommon{1, 470, " Series M Bonds are 05/1941 through 06/1980."};
    static constexpr IssueRange m10{38, 107, " Series M Bonds are 06/1944 through 03/1950."};
    static constexpr IssueRange m10000{133, 470, " Series M Bonds are 05/1952 through 06/1980."};
    static constexpr IssueRange m75{277, 470, " Series M Bonds are 05/1964 through 06/1980."};
    static constexpr IssueRange m200{54, 470, " Series M Bonds are 10/1945 through 06/1980."};
    static constexpr IssueRange tn{313, 354, " Thrift Notes are 05/1967 through 10/1970."};
    static constexpr IssueRange mm{465, Open, " Series MM Bonds start on 01/1980."};
    static constexpr IssueRange v200{697, Open, " Series V Bonds start on 05/1999."};
    static constexpr IssueRange v10000{697, 801, nullptr};
    static constexpr IssueRange v{689, Open, " Series V Bonds start on 09/1998."};
    static constexpr IssueRange r{134, 464, " Series R Bonds are 06/1952 through 12/1979."};
    static constexpr IssueRange rr{465, 760, " Series RR Bonds are 01/1980 through 08/2004."};
    switch (series) {
    case SeriesId::M:
        // Every M denomination has a case here, so the default is reached only for a denomination
        // M was never sold in.
        switch (denomination) {
        case 25:
        case 50:
        case 100:
        case 500:
        case 1000:
            return &mCommon;
        case 10:
            return &m10;
        case 10000:
            return &m10000;
        case 75:
            return &m75;
        case 200:
            return &m200;
        default:
            return nullptr;
        }
    case SeriesId::TN:
        return &tn;
    case SeriesId::MM:
        return &mm;
    case SeriesId::V:
        // For V, only $200 and $10000 have ranges of their own, and every other denomination gets
        // the general V range.
        return denomination == 200 ? &v200 : denomination == 10000 ? &v10000 : &v;
    case SeriesId::R:
        return &r;
    case SeriesId::RR:
        return &rr;
    }
    return nullptr;
}

} // namespace

// The result is the smallest `first` over the ranges of the series' denominations. For example, M
// gives 1 and V gives 689. If no denomination had a range, the result would stay INT32_MAX.
int32_t FirstIssueMonth(SeriesId series)
{
    int32_t first = INT32_MAX;
    for (int denomination : GetSeries(series).denominations)
        if (const IssueRange* range = IssueRangeFor(series, denomination))
            first = std::min(first, range->first);
    return first;
}

bool CheckIssueMonth(const std::string& code, int32_t denomination, int32_t issueMonth, std::string& errorText)
{
    const SeriesInfo* info = FindSeries(code);
    if (!info)
        return true;
    const IssueRange* range = IssueRangeFor(info->id, denomination);
    // With no range for the pair (an unknown M denomination, for example), any issue month passes.
    if (!range || (issueMonth >= range->first && issueMonth <= range->last))
        return true;
    // Only the $10000 V range has no ending text, so it gets a whole message of its own.
    if (!range->ending) {
        errorText = "Impossible series/denomination/issue date selection.  Valid issue dates for $10,000 Series V "
                    "Bonds are 05/1999 through 01/2008.";
        return false;
    }
    errorText = "Impossible series/denomination/issue date selection.  Valid issue dates for $" +
                FormatWholeDollars(denomination, true) + range->ending;
    return false;
}

// Reads the range from the table manager's singleton, so the tables must already be loaded for the
// bounds to mean anything.
bool CheckDate(BondStatus status, int32_t pricingMonth, int32_t retireMonth, std::string& errorText)
{
    const CCRVManager& tables = CCRVManager::Instance();
    return CheckDate(status, pricingMonth, retireMonth, tables.GetFirstMonth(), tables.GetLastMonth(), errorText);
}

bool CheckDate(BondStatus status, int32_t pricingMonth, int32_t retireMonth, int32_t firstMonth, int32_t lastMonth,
               std::string& errorText)
{
    const std::string first = MonthToText(firstMonth);
    const int32_t current = CurrentMonth();
    // A cashed bond is checked only on its cash month, and the pricing month is ignored.
    if (status == BondStatus::Cashed) {
        if (retireMonth >= firstMonth && retireMonth <= current)
            return true;
        errorText = "Valid cash dates are " + first + " through " + MonthToText(current) + ".";
        return false;
    }
    if (status == BondStatus::Exchanged) {
        // The cutoff is tested before the range, so an exchange month at or after Sep2004 always
        // gets the cutoff message, even when it also lies past the current month.
        if (retireMonth >= Months::Sep2004) {
            errorText = "Valid exchange dates are " + first + " through 08/2004.";
            return false;
        }
        if (retireMonth >= firstMonth && retireMonth <= current)
            return true;
        errorText = "Valid exchange dates are " + first + " through " + MonthToText(current) + ".";
        return false;
    }
    // A held bond is checked only on its pricing month, against the tables' last month rather than
    // the current month.
    if (pricingMonth >= firstMonth && pricingMonth <= lastMonth)
        return true;
    errorText = "Valid redemption dates are " + first + " through " + MonthToText(lastMonth) + ".";
    return false;
}

} // namespace tv
