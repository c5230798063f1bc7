#pragma once

#include "engine/BondList.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

// Field k (from 1) of an older-format line: the text after the (k-1)-th "," and before the k-th,
// with its double quotes deleted. A field not followed by a "," reads as empty.
std::string OlderFormatField(std::string_view line, int k);

// The pricing month that line 3 of an older-format text holds, or -1 when it holds none.
int32_t OlderFormatPricingMonth(std::string_view text);

// Reads the text of a "TVX 1", "TVX 2" or "TVX 3" file: the pricing date from line 3, then the
// bond lines of the first kind and, for version 3, of the second kind. Each bond is set for the
// pricing date and appended to `bonds`; a bond the series rules refuse is dropped without a
// word. A count larger than the lines left stops at the end of the text. Returns false, with
// nothing read, when line 3 is not a month.
bool ReadOlderInventory(std::string_view text, int version, int32_t& pricingDate, CBondList& bonds);

} // namespace tv
