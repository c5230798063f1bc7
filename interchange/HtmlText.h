#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tv {

// Text placed in an HTML page: "&", "<", ">", quote characters and control characters become
// character references, so any text can stand inside an element or a quoted attribute value.
std::string EscapeHtml(std::string_view text);

// Reads character references back: the named ones EscapeHtml writes plus "&apos;" and decimal or
// hexadecimal references (code points above 127 become UTF-8). Anything else stays as written.
// std::nullopt when a numeric reference names no character: NUL ("&#0;"), a surrogate, a
// noncharacter or a code point beyond U+10FFFF.
std::optional<std::string> UnescapeHtml(std::string_view text);

// The length of the character reference at the start of `text` ("&amp;" gives 5, "&#0;" 4), or 0
// when `text` does not start with one that UnescapeHtml reads or refuses.
size_t CharacterReferenceLength(std::string_view text);

} // namespace tv
