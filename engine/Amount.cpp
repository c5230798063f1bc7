/*
 * Rounds amounts to cents by way of their six-decimal printed text, and formats amounts or
 * whole-dollar counts as text with optional comma grouping. FormatAmount rounds with RoundToCents
 * before printing, so a shown figure and a total built from RoundToCents agree.
 */
#include "engine/Amount.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tv {

namespace {
// "%f" of x: to_chars with a precision prints exactly what printf prints in the C locale.
size_t PrintSixDecimals(double x, char* buffer, size_t size)
{
    // Returns the count of characters written; the buffer is not null-terminated.
    return static_cast<size_t>(std::to_chars(buffer, buffer + size, x, std::chars_format::fixed, 6).ptr - buffer);
}

std::string GroupThousands(const std::string& digits)
{
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit, other than the first, that has a multiple of three
        // digits after it: "1234567" gives "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}
} // namespace

// Rounds half up on the third decimal of the six-decimal text, then cuts after the second decimal,
// so 2.675 gives 2.68 and 2.674 gives 2.67.
double RoundToCents(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    char text[400]; // the longest double printed with six decimals fits
    size_t length = PrintSixDecimals(amount, text, sizeof text);
    const char* point = std::find(text, text + length, '.');
    // point[3] is the third decimal. 2.675 prints as "2.675000", its third decimal is 5, and
    // adding 0.01 gives "2.685000", which is cut to 2.68. For a negative amount this moves toward
    // zero: -2.675 gives -2.66.
    if (point + 3 < text + length && point[3] >= '5') {
        amount += 0.01;
        length = PrintSixDecimals(amount, text, sizeof text);
        point = std::find(text, text + length, '.');
    }
    // Stops two characters after the point, which drops every decimal after the second instead of
    // rounding them.
    const char* end = point + 3 <= text + length ? point + 3 : text + length;
    double rounded = 0.0;
    std::from_chars(text, end, rounded);
    return rounded;
}

std::string FormatAmount(double amount, bool separators)
{
    // -0.0 compares equal to 0.0, so it also reads "0.00".
    if (amount == 0.0 || !std::isfinite(amount))
        return "0.00";
    double cents = RoundToCents(amount);
    char buffer[400];
    // Prints the magnitude with two decimals; the sign is put back at the end only when some digit
    // is nonzero.
    std::string text(buffer,
                     std::to_chars(buffer, buffer + sizeof buffer, std::fabs(cents), std::chars_format::fixed, 2).ptr);
    size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string decimals = text.substr(point + 1);
    // A lone "0" is cleared so grouping sees no digits; the check below puts the 0 back before the
    // point.
    if (whole == "0")
        whole.clear();
    bool negative = cents < 0 && (!whole.empty() || decimals != "00");
    std::string result = (separators ? GroupThousands(whole) : whole) + "." + decimals;
    if (result[0] == '.')
        result.insert(result.begin(), '0');
    return negative ? "-" + result : result;
}

std::string FormatWholeDollars(long long dollars, bool separators)
{
    if (dollars == 0)
        return "0";
    bool negative = dollars < 0;
    // Negating in unsigned arithmetic cannot overflow, so the lowest long long gives
    // 9223372036854775808.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(dollars) : static_cast<unsigned long long>(dollars);
    std::string digits = std::to_string(magnitude);
    if (separators)
        digits = GroupThousands(digits);
    return negative ? "-" + digits : digits;
}

} // namespace tv
