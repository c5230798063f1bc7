#pragma once

#include <string>
#include <string_view>

namespace tv {

// ASCII letters in upper case; every other byte unchanged, whatever the locale. Series codes,
// serial numbers, month names and the path check all compare upper-cased this way.
std::string ToUpperAscii(std::string_view text);

// The value of a hexadecimal digit (either case), or -1 for any other byte.
int HexDigitValue(char c);

// A CSV field as written: quoted, with its quotes doubled, when it holds a comma, a quote or a
// line break; as it is otherwise.
std::string CsvField(std::string_view text);

} // namespace tv
