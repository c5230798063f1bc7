/*
 * Parses month texts written in spreadsheet style into the program's month index. The text is
 * first upper-cased. It is then either read by position (an abbreviation, or a six- or
 * eight-character text with the month in its first three characters and the year in its last two),
 * or split at "/", "-" or ".". The year is widened from two digits and checked against the range
 * before it is folded into the index.
 */
#include "interchange/ImportMonth.h"

#include "engine/AsciiText.h"
#include "engine/Month.h"

#include <array>
#include <climits>
#include <string>

namespace tv {

namespace {

constexpr std::array<std::string_view, 12> MonthAbbreviations{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// 1..12 for a month abbreviation, else 0.
int AbbreviatedMonth(std::string_view firstThree)
{
    for (size_t i = 0; i < MonthAbbreviations.size(); ++i)
        if (firstThree == MonthAbbreviations[i])
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace

int32_t ParseImportMonth(std::string_view input)
{
    // Texts shorter than six characters are refused before any parsing.
    if (input.size() < 6)
        return NoMonth;
    const std::string text = ToUpperAscii(input);
    const std::string_view view(text);

    long long month = 0;
    std::string_view yearText;
    const int abbreviated = AbbreviatedMonth(view.substr(0, 3));
    // For "05/15/01", which has eight characters, the month is read from "05/" as 5 and the year
    // from "01"; the day is ignored.
    if (abbreviated != 0 || view.size() == 6 || view.size() == 8) {
        month = abbreviated != 0 ? abbreviated : ReadLeadingInteger(view.substr(0, 3));
        yearText = view.substr(view.size() - 2);
    } else {
        const size_t separator = view.find_first_of("/-.");
        if (separator == std::string_view::npos)
            return NoMonth;
        month = ReadLeadingInteger(view.substr(0, separator));
        std::string_view rest = view.substr(separator + 1);
        const size_t next = rest.find_first_of("/-.");
        // In "05/15/2001" the year is "2001", after the second separator; in "05/2001" it is
        // everything after the first separator.
        yearText = next == std::string_view::npos ? rest : rest.substr(next + 1);
    }
    if (month < 1 || month > 12)
        return NoMonth;
    long long year = ReadLeadingInteger(yearText);
    // Only values 0..99 are widened, so "2001" stays 2001.
    if (year >= 0 && year <= 40)
        year += 2000;
    else if (year >= 41 && year <= 99)
        year += 1900;
    // A year no calendar month index can hold is as unreadable as a missing one.
    constexpr long long maxYear = (static_cast<long long>(INT32_MAX) - 12 + 23296) / 12;
    constexpr long long minYear = (static_cast<long long>(INT32_MIN) + 23296) / 12 + 1;
    // These bounds keep year * 12 + month - 23296 inside int32_t for every month from 1 to 12, so
    // the cast on the next line cannot overflow.
    if (year > maxYear || year < minYear)
        return NoMonth;
    return static_cast<int32_t>(year * 12 + month - 23296);
}

} // namespace tv
