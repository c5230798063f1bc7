/*
 * Implements the validating setter of a bond record and its text getters. Set runs the series
 * checks and, when FindSeries knows the code and its table is not yet loaded, loads it through the
 * CCRVManager singleton. It then overwrites every stored field, resets the priced figures and
 * calls PriceFor for the pricing month. Reprice feeds a record's own inputs back through Set. The
 * getters format amounts with FormatAmount and months with MonthToText.
 */
#include "engine/Bond.h"

#include "engine/Amount.h"
#include "engine/AsciiText.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/Series.h"
#include "engine/SeriesRules.h"
#include "platform/Clock.h"

#include <algorithm>
#include <array>

namespace tv {

namespace {

std::string TrimTrailingSpace(std::string text)
{
    // Text made only of whitespace gives npos and is erased completely.
    size_t end = text.find_last_not_of(" \t\n\r\v\f");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

bool IsRetiredStatus(BondStatus status)
{
    // Only cashed and exchanged records keep a retire month.
    return status == BondStatus::Cashed || status == BondStatus::Exchanged;
}

std::string AmountText(double amount, bool removeCommas, bool withDollar)
{
    std::string text = FormatAmount(amount, true);
    // The commas are stripped after formatting, so "1,234.56" becomes "1234.56".
    if (removeCommas)
        std::erase(text, ',');
    return withDollar ? "$" + text : text;
}

std::string PercentText(double percent, bool removeCommas)
{
    std::string text = FormatAmount(percent, true) + "%";
    if (removeCommas)
        std::erase(text, ',');
    return text;
}

} // namespace

int32_t CurrentMonth()
{
    YearMonth now = Clock().Now();
    return MonthIndex(now.year, now.month);
}

bool CBond::Set(const std::string& serial, const std::string& seriesCode, int32_t denom, int32_t issueMonth,
                int32_t pricingMonth, double deferred, BondStatus bondStatus, int32_t retireMonth,
                std::string& errorText)
{
    // The checks run in this order and stop at the first one that fails, so errorText holds a
    // single message.
    if (!CheckDate(bondStatus, pricingMonth, retireMonth, errorText) ||
        !CheckDenomination(seriesCode, denom, errorText) || !CheckDeferred(seriesCode, denom, deferred, errorText) ||
        !CheckIssueMonth(seriesCode, denom, issueMonth, errorText))
        return false;

    // The series table is read before the record changes, so that a table that cannot be read (or
    // leaves out a month) leaves the record as it was, never with the figures of a bond that has
    // no row.
    const std::string code = ToUpperAscii(seriesCode);
    if (const SeriesInfo* info = FindSeries(code); info && !CCRVManager::Instance().IsLoaded(info->id))
        CCRVManager::Instance().LoadSeries(info->id);

    series = code;
    // Current income is decided from the series code and stored as 1 or 0.
    currentIncome = IsCurrentIncomeCode(series) ? 1 : 0;
    // Only trailing whitespace is trimmed, before upper-casing; leading whitespace stays.
    serialNumber = ToUpperAscii(TrimTrailingSpace(serial));
    status = static_cast<int32_t>(bondStatus);
    denomination = denom;
    issueDate = issueMonth;
    deferredInterest = deferred;
    // Any other status drops the retire month it was given, so -1 marks the record as held.
    retireDate = IsRetiredStatus(bondStatus) ? retireMonth : -1;

    // The figures go back to their defaults, -1 meaning none for rate, yield and the dates, before
    // PriceFor fills in those that apply.
    value = interest = issuePrice = ytdInterest = 0.0;
    rate = yield = -1.0;
    nextAccrualDate = finalMaturityDate = -1;
    PriceFor(pricingMonth);
    return true;
}

bool CBond::Reprice(const CBond& source, int32_t pricingMonth, std::string& errorText)
{
    // Copies first: the source may be this record, whose fields Set overwrites.
    const std::string serial = source.serialNumber;
    const std::string code = source.series;
    return Set(serial, code, source.denomination, source.issueDate, pricingMonth, source.deferredInterest,
               source.GetStatus(), source.retireDate, errorText);
}

std::string CBond::GetValueText(bool removeCommas, bool withDollar) const
{
    return AmountText(value, removeCommas, withDollar);
}

std::string CBond::GetInterestText(bool removeCommas, bool withDollar) const
{
    return AmountText(interest, removeCommas, withDollar);
}

std::string CBond::GetDeferredInterestText(bool removeCommas, bool withDollar) const
{
    return AmountText(deferredInterest, removeCommas, withDollar);
}

std::string CBond::GetIssuePriceText(bool removeCommas, bool withDollar) const
{
    return AmountText(issuePrice, removeCommas, withDollar);
}

std::string CBond::GetYtdInterestText(bool removeCommas, bool withDollar) const
{
    return AmountText(ytdInterest, removeCommas, withDollar);
}

std::string CBond::GetDenominationText(bool removeCommas, bool withDollar) const
{
    // Whole dollars, with no decimals: 10000 gives "$10,000", or "10000" with removeCommas.
    std::string text = FormatWholeDollars(denomination, true);
    if (removeCommas)
        std::erase(text, ',');
    return withDollar ? "$" + text : text;
}

std::string CBond::GetRateText(bool removeCommas) const
{
    // -1 reads "NA"; any other negative value, such as -2, gives empty text.
    if (rate == -1.0)
        return "NA";
    return rate >= 0 ? PercentText(rate, removeCommas) : std::string();
}

std::string CBond::GetYieldText(bool removeCommas) const
{
    // Any negative yield, including the -1 default, gives empty text.
    return yield >= 0 ? PercentText(yield, removeCommas) : std::string();
}

std::string CBond::GetIssueDateText() const
{
    return MonthToText(issueDate);
}

std::string CBond::GetFinalMaturityText() const
{
    return MonthToText(finalMaturityDate);
}

std::string CBond::GetNextAccrualText() const
{
    return MonthToText(nextAccrualDate);
}

std::string CBond::GetRetireDateText() const
{
    return MonthToText(retireDate);
}

} // namespace tv
