#pragma once

#include <string>
#include <string_view>

namespace tv {

// Converts little-endian 16-bit characters to the single-byte Western code page that inventory
// texts are stored in; a character that page does not hold becomes "?".
std::string Utf16ToAnsi(std::string_view littleEndianUnits);

} // namespace tv
