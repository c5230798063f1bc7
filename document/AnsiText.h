#pragma once

#include <string>
#include <string_view>

namespace tv {

// Converts little-endian 16-bit characters to the single-byte Western code page that inventory
// texts are stored in; a character that page does not hold becomes "?".
std::string Utf16ToAnsi(std::string_view littleEndianUnits);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsUtf8(std::string_view text);

// A stored 8-bit text as UTF-8. Texts read from files are in the Western code page, while texts
// typed into the program are UTF-8 already: a text that is well-formed UTF-8 stays as it is, any
// other is read byte by byte in the code page (its five unassigned bytes as the control characters
// of the same number), so the result is always well-formed.
std::string StoredTextToUtf8(std::string_view text);

} // namespace tv
