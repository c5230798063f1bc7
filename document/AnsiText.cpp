/*
 * Converts between 16-bit units, the single-byte Western code page and UTF-8. Only bytes
 * 0x80..0x9F differ from their code point and are looked up in a 32-entry table; every other byte
 * equals its Unicode value. StoredTextToUtf8 validates the text as UTF-8 first and transcodes byte
 * by byte only when that fails.
 */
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

// Units below 0x80 or in 0xA0..0xFF are their own byte; any other is searched for in the table, so
// 0x0081, whose slot holds 0, becomes '?'.
char ToAnsi(uint16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] != 0 && HighControls[i] == unit)
            return static_cast<char>(0x80 + i);
    return '?';
}

uint16_t FromAnsi(uint8_t byte)
{
    // Empty slots fall through, so byte 0x81 becomes U+0081 and every byte still decodes.
    if (byte >= 0x80 && byte <= 0x9F && HighControls[byte - 0x80] != 0)
        return HighControls[byte - 0x80];
    return byte;
}

// Every unit here comes from FromAnsi and is at most 0xFFFF, so three bytes suffice; e.g. 0xE9
// gives 0xC3 0xA9.
void AppendUtf8(std::string& out, uint16_t unit)
{
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

} // namespace

std::string Utf16ToAnsi(std::string_view units)
{
    std::string text;
    text.reserve(units.size() / 2);
    // The i + 1 bound drops an odd last byte.
    for (size_t i = 0; i + 1 < units.size(); i += 2) {
        auto unit = static_cast<uint16_t>(static_cast<uint8_t>(units[i]) | (static_cast<uint8_t>(units[i + 1]) << 8));
        text.push_back(ToAnsi(unit));
    }
    return text;
}

bool IsUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        size_t length;
        uint32_t codePoint;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off at the end is rejected before any continuation byte is read.
        if (text.size() - i < length)
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Overlong forms fail here: E0 80 80 decodes to 0, below the three-byte minimum 0x800.
        const uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string StoredTextToUtf8(std::string_view text)
{
    // A code-page text whose bytes happen to be valid UTF-8, such as C3 A9, is kept as UTF-8.
    if (IsUtf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text)
        AppendUtf8(out, FromAnsi(static_cast<uint8_t>(c)));
    return out;
}

} // namespace tv
