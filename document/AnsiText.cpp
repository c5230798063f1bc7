#include "document/AnsiText.h"

#include <array>
#include <cstdint>

namespace tv {

namespace {

// The characters of bytes 0x80..0x9F; 0 where the page holds none.
constexpr std::array<uint16_t, 32> HighControls{0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char ToAnsi(uint16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] != 0 && HighControls[i] == unit)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string Utf16ToAnsi(std::string_view units)
{
    std::string text;
    text.reserve(units.size() / 2);
    for (size_t i = 0; i + 1 < units.size(); i += 2) {
        auto unit = static_cast<uint16_t>(static_cast<uint8_t>(units[i]) | (static_cast<uint8_t>(units[i + 1]) << 8));
        text.push_back(ToAnsi(unit));
    }
    return text;
}

} // namespace tv
