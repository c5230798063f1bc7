// The pricing phase of a bond record (CBond::PriceFor, which CBond::Set calls once the inputs
// pass the series rules in engine/Bond.cpp): figures from the tables, then maturity, next
// accrual and note.
#include "engine/Bond.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/Series.h"

#include <initializer_list>

namespace tv {

namespace {

bool IsOneOf(const std::string& text, std::initializer_list<const char*> candidates)
{
    for (const char* candidate : candidates)
        if (text == candidate)
            return true;
    return false;
}

// The maturity part of a note: how far past final maturity the pricing month lies.
std::string MaturityCode(const std::string& series, int32_t pricingMonth, int32_t finalMaturityMonth)
{
    const bool currentIncome = IsCurrentIncomeCode(series);
    const long long monthsPast = static_cast<long long>(pricingMonth) - finalMaturityMonth;
    const bool beforeEndOfExchanges = pricingMonth <= Months::Aug2004;
    if (monthsPast >= 13 && !currentIncome)
        return beforeEndOfExchanges ? "MN" : "MA";
    if (currentIncome && monthsPast >= 0)
        return beforeEndOfExchanges ? "ME" : "MA";
    if ((series == "M" || series == "MM" || series == "TN") && monthsPast >= 0 && monthsPast <= 12)
        return beforeEndOfExchanges ? "ME" : "MA";
    return {};
}

} // namespace

std::string ComputeNote(const std::string& series, int32_t issueMonth, int32_t pricingMonth, int32_t finalMaturityMonth,
                        BondStatus status, int32_t retireMonth)
{
    const long long age = static_cast<long long>(pricingMonth) - issueMonth;
    const bool mmOrV = series == "MM" || series == "V";
    std::string code;
    if (status == BondStatus::Cashed)
        code = pricingMonth < retireMonth ? "(CI)" : "CI";
    else if (status == BondStatus::Exchanged)
        code = pricingMonth < retireMonth ? "(EX)" : "EX";
    else if (pricingMonth < issueMonth)
        code = "NI";
    else if (mmOrV && issueMonth <= Months::Jan2003 && age < 6)
        code = "NE";
    else if (mmOrV && issueMonth >= Months::Feb2003 && age < 12)
        code = "NE";
    else if (age < 60 && !IsCurrentIncomeCode(series) && issueMonth >= Months::May1997)
        code = "P5";
    else
        code = MaturityCode(series, pricingMonth, finalMaturityMonth);

    // Series V and MM bonds from 1990 on may be tax exempt for education.
    if (mmOrV && issueMonth > Months::Dec1989 && code != "NI" && status == BondStatus::Active)
        code += '*';
    return code;
}

void CBond::PriceFor(int32_t pricingMonth)
{
    const BondStatus bondStatus = GetStatus();
    note = ComputeNote(series, issueDate, pricingMonth, -1, bondStatus, retireDate);

    CCRVManager& tables = CCRVManager::Instance();
    if (!tables.Price(series, issueDate, denomination, pricingMonth, issuePrice, value, interest, rate, yield,
                      ytdInterest, status, retireDate))
        return; // no row: the figures stay unpriced and the note provisional

    const SeriesInfo* info = FindSeries(series);
    finalMaturityDate = FinalMaturityMonth(info->id, issueDate);
    if (info->currentIncome) {
        // Interest is paid every six months from the issue month.
        const int32_t step = pricingMonth + 6 - (pricingMonth - issueDate) % 6;
        nextAccrualDate = std::min(step, finalMaturityDate);
    } else {
        nextAccrualDate = tables.GetNextAccrual(series, issueDate, pricingMonth);
    }

    note = ComputeNote(series, issueDate, pricingMonth, finalMaturityDate, bondStatus, retireDate);
    if (IsOneOf(note, {"MN", "ME", "MA"})) {
        rate = -2.0;
        if (!(nextAccrualDate == finalMaturityDate && pricingMonth == finalMaturityDate))
            nextAccrualDate = -1;
    } else if (IsOneOf(note, {"CI", "EX"})) {
        rate = -2.0;
        if (pricingMonth >= retireDate)
            finalMaturityDate = nextAccrualDate = -1;
    }
}

bool CBond::IsCashable() const
{
    return !IsOneOf(note, {"NI", "NI*", "NE", "NE*"});
}

bool CBond::IsExchangeable(int32_t pricingMonth) const
{
    if (pricingMonth >= Months::Sep2004)
        return false;
    if (series == "M" || series == "MM")
        return !IsOneOf(note, {"NI", "NI*", "NE", "NE*", "MN", "MN*", "MA", "MA*"});
    if (series != "R" && series != "RR")
        return false;
    if (IsOneOf(note, {"NI", "NI*", "NE", "NE*"}))
        return false;
    return IsOneOf(note, {"ME", "ME*", "EX", "EX*", "CI", "CI*"});
}

} // namespace tv
