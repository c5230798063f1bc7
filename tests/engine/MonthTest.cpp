/*
 * Tests the month index used across the engine, where 0 is 04/1941 and each step is one month: its
 * MM/YYYY text, parsing of that text, and the year and month taken from an index.
 */
#include "engine/Month.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct MonthCase {
    int index;
    const char* text;
};

// One table serves both directions.
constexpr MonthCase roundTrip[] = {
    {1, "05/1941"},   {0, "04/1941"},   {8, "12/1941"},   {9, "01/1942"},   {189, "01/1957"},
    {584, "12/1989"}, {673, "05/1997"}, {760, "08/2004"}, {999, "07/2024"}, {1028, "12/2026"},
};

TEST(Month, TextAndIndexRoundTrip)
{
    for (const MonthCase& c : roundTrip) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MonthToText(c.index), c.text);
        EXPECT_EQ(TextToMonth(c.text), c.index);
    }
}

TEST(Month, NoDateHasNoText)
{
    EXPECT_EQ(MonthToText(-1), "");
}

// Single-digit months, a leading space and '/', '-' or '.' separators are read. Month 00 or 13,
// text with no separator and empty text all give -1.
TEST(Month, TextToMonthAcceptsSeparatorsAndRejectsBadMonths)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"5/1997", 673}, {"05-1997", 673}, {"05.1997", 673}, {"5/2005", 769}, {"13/2005", -1},
        {"00/2005", -1}, {"052005", -1},   {"", -1},         {"ab/cdef", -1}, {" 5/1997", 673},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToMonth(c.text), c.expected);
    }
}

TEST(Month, YearAndMonthOfIndex)
{
    EXPECT_EQ(YearOfMonth(8), 1941);   // 12/1941
    EXPECT_EQ(YearOfMonth(9), 1942);   // 01/1942
    // Index 764 is 12/2004, so 765 begins 2005.
    EXPECT_EQ(YearOfMonth(764), 2004); // 12/2004
    EXPECT_EQ(YearOfMonth(765), 2005);
    EXPECT_EQ(MonthOfYear(764), 12);
    EXPECT_EQ(MonthOfYear(767), 3);
}

} // namespace
} // namespace tv
