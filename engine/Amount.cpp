#include "engine/Amount.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tv {

namespace {
std::string PrintSixDecimals(double x)
{
    int size = std::snprintf(nullptr, 0, "%f", x);
    std::string text(static_cast<size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", x);
    return text;
}

std::string GroupThousands(const std::string& digits)
{
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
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
    std::string text = PrintSixDecimals(amount);
    size_t point = text.find('.');
    if (point != std::string::npos && point + 3 < text.size() && text[point + 3] >= '5') {
        amount += 0.01;
        text = PrintSixDecimals(amount);
        point = text.find('.');
    }
    if (point != std::string::npos && point + 3 <= text.size())
        text.resize(point + 3);
    return std::strtod(text.c_str(), nullptr);
}

std::string FormatAmount(double amount, bool separators)
{
    if (amount == 0.0 || !std::isfinite(amount))
        return "0.00";
    double cents = RoundToCents(amount);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::fabs(cents));
    std::string text = buffer;
    size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string decimals = text.substr(point + 1);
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
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(dollars)
                                            : static_cast<unsigned long long>(dollars);
    std::string digits = std::to_string(magnitude);
    if (separators)
        digits = GroupThousands(digits);
    return negative ? "-" + digits : digits;
}

} // namespace tv
