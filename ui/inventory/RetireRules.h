#pragma once

#include "engine/BondStatus.h"

#include <cstdint>
#include <string>

namespace tv {
class CBondList;
} // namespace tv

namespace tv::ui {

// Series MM and V bonds must be held before they are cashed or exchanged: 6 months when issued
// before 02/2003, 12 months from then on. Other series are always eligible.
bool MeetsHoldingPeriod(const std::string& series, int32_t issueDate, int32_t retireDate);

// The date check of a cash date (status Cashed) or an exchange date (status Exchanged): from the
// first month the tables can price up to the current month, an exchange not after 08/2004. The
// message names the valid range.
bool CheckRetireDate(BondStatus status, int32_t date, std::string& errorText);

} // namespace tv::ui
