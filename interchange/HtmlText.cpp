#include "interchange/HtmlText.h"

#include "engine/AsciiText.h"

#include <array>

namespace tv {

namespace {

struct NamedReference {
    std::string_view name; // without "&" and ";"
    char character;
};

constexpr std::array<NamedReference, 5> NamedReferences{{
    {"amp", '&'},
    {"lt", '<'},
    {"gt", '>'},
    {"quot", '"'},
    {"apos", '\''},
}};

// Longest reference read: "&#x10FFFF;" and a few leading zeros.
constexpr size_t MaxReferenceLength = 16;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void AppendUtf8(std::string& out, unsigned long codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Whether a code point is a character a text may hold: not NUL, not a surrogate (half of a UTF-16
// pair, never a character by itself), not a noncharacter and not beyond U+10FFFF.
bool IsCharacter(unsigned long codePoint)
{
    return codePoint != 0 && codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF) &&
           !(codePoint >= 0xFDD0 && codePoint <= 0xFDEF) && (codePoint & 0xFFFE) != 0xFFFE;
}

// Reads the reference at the start of `text`; its length, or 0 when there is none. A numeric
// reference to a code point that is no character still has its length, but clears `isCharacter`
// and adds nothing to `out`.
size_t ReadReference(std::string_view text, std::string* out, bool& isCharacter)
{
    isCharacter = true;
    if (text.size() < 3 || text[0] != '&')
        return 0;
    const size_t end = text.substr(0, MaxReferenceLength).find(';');
    if (end == std::string_view::npos)
        return 0;
    const std::string_view body = text.substr(1, end - 1);
    if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty())
            return 0;
        unsigned long codePoint = 0;
        for (char c : digits) {
            const int digit = hex ? HexDigitValue(c) : (IsDigit(c) ? c - '0' : -1);
            if (digit < 0)
                return 0;
            // Past U+10FFFF the value only has to stay past it.
            if (codePoint <= 0x10FFFF)
                codePoint = codePoint * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        }
        isCharacter = IsCharacter(codePoint);
        if (out && isCharacter)
            AppendUtf8(*out, codePoint);
        return end + 1;
    }
    for (const NamedReference& named : NamedReferences) {
        if (body == named.name) {
            if (out)
                *out += named.character;
            return end + 1;
        }
    }
    return 0;
}

} // namespace

std::string EscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                out += "&#";
                out += std::to_string(static_cast<unsigned char>(c));
                out += ';';
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::optional<std::string> UnescapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        bool isCharacter = true;
        const size_t length = ReadReference(text.substr(amp), &out, isCharacter);
        if (!isCharacter)
            return std::nullopt;
        if (length == 0) {
            out += '&';
            i = amp + 1;
        } else {
            i = amp + length;
        }
    }
    return out;
}

size_t CharacterReferenceLength(std::string_view text)
{
    bool isCharacter = true;
    return ReadReference(text, nullptr, isCharacter);
}

} // namespace tv
