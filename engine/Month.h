#pragma once

#include <string>
#include <string_view>

namespace tv {

// A month date is an index: year x 12 + month - 23296, so 1 is 05/1941 and 0 is 04/1941.
// -1 means no date. Months compare and subtract as plain integers.
constexpr int NoMonth = -1;

constexpr int MonthIndex(int year, int month)
{
    return year * 12 + month - 23296;
}

// Month constants the series rules use.
namespace Months {
constexpr int Jan1957 = 189;
constexpr int Dec1965 = 296;
constexpr int Jan1980 = 465;
constexpr int Jun1980 = 470;
constexpr int Dec1989 = 584;
constexpr int May1997 = 673;
constexpr int Sep1998 = 689;
constexpr int May1999 = 697;
constexpr int Jan2003 = 741;
constexpr int Feb2003 = 742;
constexpr int Aug2004 = 760;
constexpr int Sep2004 = 761;
constexpr int Jan2008 = 801;
} // namespace Months

// "MM/YYYY"; the empty text for a negative index.
std::string MonthToText(int month);
// Reads "MM/YYYY" (also "5/1997", "05-1997", "05.1997"); -1 when there is no separator or
// the month is outside 1..12.
int TextToMonth(std::string_view text);
int YearOfMonth(int month);
// The calendar month (1..12) of an index.
int MonthOfYear(int month);

// Leading blanks, an optional sign, then decimal digits; stops at the first other character and
// gives 0 when there are no digits. Saturates instead of overflowing.
long long ReadLeadingInteger(std::string_view text);

} // namespace tv
