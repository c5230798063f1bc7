/*
 * Picks the month an opened inventory is priced for, using the first and last months of the loaded
 * rate tables.
 */
#include "document/PricingMonth.h"

#include "engine/Bond.h"
#include "engine/CRVManager.h"

namespace tv {

int32_t PriceableMonth(int32_t month)
{
    const CCRVManager& tables = CCRVManager::Instance();
    const int32_t first = tables.GetFirstMonth();
    const int32_t last = tables.GetLastMonth();
    if (month >= first && month <= last)
        return month;
    const int32_t current = CurrentMonth();
    // For example, when the tables end before the current month and the stored month is outside
    // them, the tables' last month is returned.
    return current >= first && current <= last ? current : last;
}

} // namespace tv
