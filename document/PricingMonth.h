#pragma once

#include <cstdint>

namespace tv {

// The month an inventory priced for `month` is priced for after opening: the month itself when
// the tables can price it, else the current month when they can price that, else their last month.
int32_t PriceableMonth(int32_t month);

} // namespace tv
