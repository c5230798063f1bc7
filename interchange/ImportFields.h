#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

// Field readers the two imports share.

// The leading integer of a text (blanks, sign, digits), held to the range of a 32-bit integer.
int32_t ReadImportInteger(std::string_view text);

} // namespace tv
