#include "document/StoredBond.h"

#include "engine/AsciiText.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/Series.h"
#include "engine/SeriesRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tv {

namespace {

// The last month whose year has four digits, the most a month text holds.
constexpr int32_t LastWritableMonth = MonthIndex(9999, 12);

bool IsAmount(double figure)
{
    return std::isfinite(figure) && std::fabs(figure) <= MaxStoredAmount;
}

bool IsMonthOrNone(int32_t month)
{
    return month == NoMonth || (month >= 0 && month <= LastWritableMonth);
}

// The code the rules know for a stored code: the code itself, or the upper-case form of an older
// version's lower-case code. Empty for any other text.
std::string KnownCode(const std::string& stored)
{
    static constexpr std::array<std::string_view, 6> olderCodes{"m", "mm", "v", "r", "rr", "tn"};
    if (FindSeries(stored))
        return stored;
    if (std::find(olderCodes.begin(), olderCodes.end(), stored) != olderCodes.end())
        return ToUpperAscii(stored);
    return {};
}

} // namespace

bool CheckStoredBond(const CBond& bond, std::string& errorText)
{
    const std::string code = KnownCode(bond.series);
    if (code.empty()) {
        errorText = "Invalid series.";
        return false;
    }
    const BondStatus status = bond.GetStatus();
    if (status != BondStatus::Active && status != BondStatus::Cashed && status != BondStatus::Exchanged) {
        errorText = "Invalid status.";
        return false;
    }
    for (double figure :
         {bond.value, bond.rate, bond.deferredInterest, bond.interest, bond.issuePrice, bond.yield, bond.ytdInterest}) {
        if (!IsAmount(figure)) {
            errorText = "Invalid amount.";
            return false;
        }
    }
    if (!IsMonthOrNone(bond.issueDate) || !IsMonthOrNone(bond.finalMaturityDate) ||
        !IsMonthOrNone(bond.nextAccrualDate) || !IsMonthOrNone(bond.retireDate)) {
        errorText = "Invalid date.";
        return false;
    }
    if (!CheckDenomination(code, bond.denomination, errorText) ||
        !CheckDeferred(code, bond.denomination, bond.deferredInterest, errorText) ||
        !CheckIssueMonth(code, bond.denomination, bond.issueDate, errorText))
        return false;
    // A bond is entered at most five years ahead of the pricing date, which lies within the
    // tables; the current month stands in for tables that end before it.
    const int32_t latest = std::max(CurrentMonth(), CCRVManager::Instance().GetLastMonth());
    if (bond.issueDate > latest + 60) {
        errorText = "Issue Date cannot exceed five years beyond " + MonthToText(latest) + ".";
        return false;
    }
    // A cashed or exchanged bond keeps the month it was retired in. Only the rules that never move
    // are checked here: a month must be there, and exchanges ended with 08/2004. The tables' first
    // month and today's month are left out, since tables of a later start or a clock set back would
    // otherwise drop a bond the user recorded rightly, and the next save would lose it.
    if (status != BondStatus::Active && bond.retireDate == NoMonth) {
        errorText = "Invalid date.";
        return false;
    }
    if (status == BondStatus::Exchanged && bond.retireDate >= Months::Sep2004)
        return CheckDate(status, NoMonth, bond.retireDate, errorText);
    return true;
}

} // namespace tv
