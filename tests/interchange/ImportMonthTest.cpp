/*
 * Checks how import reads a month from text: numeric month and year with various separators, month
 * names and abbreviations, and the rejections. Each result is a month index, shown here through
 * MonthToText, or -1 when the text cannot be read. Because 04/1941 is index 0, earlier months come
 * out negative rather than as -1.
 */
#include "interchange/ImportMonth.h"

#include "engine/Month.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct MonthCase {
    const char* text;
    const char* month; // MonthToText of the result, empty for -1
};

TEST(ParseImportMonth, Table)
{
    const MonthCase cases[] = {
        {"05/2001", "05/2001"},
        {"5-2001", "05/2001"},
        {"05/15/2001", "05/2001"},
        {"05.2001", "05/2001"},
        {"MAY 2001", "05/2001"},
        {"MAY-01", "05/2001"},
        {"may-01", "05/2001"},
        {"DEC-99", "12/1999"},
        {"AUG 2003", "08/2003"},
        {"AUGUST 2003", "08/2003"},
        {"07/2003", "07/2003"},
        {"1/2003", "01/2003"},   // six characters: month "1/2", year "03"
        {"05/15/01", "05/2001"}, // eight characters
        {"12/1999", "12/1999"},
        {"12/45 x", "12/1945"},  // two-digit years 41..99 are 1941..1999
        {"DEC 1940", "12/2040"}, // the abbreviation reads the last two digits
        {"13/2003", ""},
        {"00/2003", ""},
        {"7/03", ""},
        {"05/01", ""},
        {"12/99", ""},
        {"", ""},
        {"2003 07", ""}, // no separator
        {"2003-07", ""}, // month 2003
        {"05/99999999999999999999", ""},
        {"05/-2147483648", ""},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(c.text);
        const int32_t month = ParseImportMonth(c.text);
        if (*c.month == '\0')
            EXPECT_EQ(month, -1);
        else
            EXPECT_EQ(MonthToText(month), c.month);
    }
}

TEST(ParseImportMonth, MonthsBeforeTheFirstIndexAreNotNoDate)
{
    // Four months before index 0 gives -4, so such a month stays distinct from the unreadable
    // result.
    EXPECT_EQ(ParseImportMonth("12/1940"), -4);
    EXPECT_EQ(ParseImportMonth("04/1941"), 0);
}

} // namespace
} // namespace tv
