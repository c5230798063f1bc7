/*
 * Converts between month indices, their calendar year and month, and "MM/YYYY" text, and reads
 * leading integers from text.
 */
#include "engine/Month.h"

#include <climits>
#include <cstdio>

namespace tv {

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A floor remainder, so indices before 04/1941 still give 0..11; for example, -1 gives 11.
int FloorMod12(int month)
{
    int r = month % 12;
    return r < 0 ? r + 12 : r;
}
} // namespace

long long ReadLeadingInteger(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Once another digit could overflow, the value pins at LLONG_MAX and the remaining digits
        // are still consumed; a minus sign then gives -LLONG_MAX.
        if (value > (LLONG_MAX - 9) / 10) {
            value = LLONG_MAX;
            continue;
        }
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::string MonthToText(int month)
{
    if (month < 0)
        return {};
    int r = month % 12;
    // Index 0 is April, so remainders 0..8 are April to December and 9..11 are January to March of
    // the next year.
    int calendarMonth = r < 9 ? r + 4 : r - 8;
    int year = month / 12 + 1941 + (r > 8 ? 1 : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%d", calendarMonth, year);
    return text;
}

int TextToMonth(std::string_view text)
{
    if (text.find_first_of("/-.") == std::string_view::npos)
        return NoMonth;
    // Example: "05/1997" reads month 5 and year 1997, giving 1997 x 12 + 5 - 23296 = 673.
    long long month = ReadLeadingInteger(text.substr(0, 2));
    if (month < 1 || month > 12)
        return NoMonth;
    long long year = ReadLeadingInteger(text.size() > 4 ? text.substr(text.size() - 4) : text);
    return static_cast<int>(year * 12 + month - 23296);
}

int YearOfMonth(int month)
{
    int r = FloorMod12(month);
    int year = (month - r) / 12 + 1941;
    return r > 8 ? year + 1 : year;
}

int MonthOfYear(int month)
{
    int r = FloorMod12(month);
    return r < 9 ? r + 4 : r - 8;
}

} // namespace tv
