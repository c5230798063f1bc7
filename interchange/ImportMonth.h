#pragma once

#include <cstdint>
#include <string_view>

namespace tv {

// Reads a month date as people write it in spreadsheets: "05/2001", "5-2001", "05/15/2001",
// "MAY 2001", "MAY-01", "1/2003". Two-digit years 00..40 are 2000..2040 and 41..99 are
// 1941..1999. Returns the month index, or -1 for a text shorter than six characters, without a
// separator where one is needed, or with a month outside 1..12.
int32_t ParseImportMonth(std::string_view text);

} // namespace tv
