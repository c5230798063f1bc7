/*
 * Checks a bond's holding period and its cash or exchange date before it is retired.
 */
#include "ui/inventory/RetireRules.h"

#include "engine/Month.h"
#include "engine/SeriesRules.h"

namespace tv::ui {

bool MeetsHoldingPeriod(const std::string& series, int32_t issueDate, int32_t retireDate)
{
    if (series != "MM" && series != "V")
        return true;
    // Dates here count months. An MM bond issued at 02/2003 and cashed 11 months later fails,
    // since 11 < 12.
    const int32_t months = issueDate < Months::Feb2003 ? 6 : 12;
    return retireDate - issueDate >= months;
}

bool CheckRetireDate(BondStatus status, int32_t date, std::string& errorText)
{
    return CheckDate(status, -1, date, errorText);
}

} // namespace tv::ui
