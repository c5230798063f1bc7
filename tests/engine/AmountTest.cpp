/*
 * Checks the money helpers: rounding to cents, and formatting amounts and whole dollars with or
 * without thousands separators.
 */
#include "engine/Amount.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Half a cent or more rounds up, as 2.675 to 2.68 and 0.005 to 0.01, while less rounds down;
// 1234.999 carries into the dollars.
TEST(Amount, RoundToCentsRoundsHalfUpOnTheThirdDecimal)
{
    const struct {
        double in, out;
    } cases[] = {{2.675, 2.68}, {2.674, 2.67}, {0.005, 0.01}, {0.004, 0.0}, {100.0, 100.0}, {1234.999, 1235.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_DOUBLE_EQ(RoundToCents(c.in), c.out);
    }
}

TEST(Amount, FormatAmount)
{
    const struct {
        double amount;
        bool separators;
        const char* text;
    } cases[] = {
        {0.0, true, "0.00"},         {1234.5, true, "1,234.50"},
        {1234.5, false, "1234.50"},  {0.05, true, "0.05"},
        {25, true, "25.00"},         {1000000, true, "1,000,000.00"},
        {999.999, true, "1,000.00"}, {123456.785, true, "123,456.79"},
        {-1e-12, true, "0.00"}, // a difference of equal cent amounts reads as zero
        {-5.0, true, "-5.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(FormatAmount(c.amount, c.separators), c.text);
    }
}

// Separators go in only when there are more than three digits.
TEST(Amount, FormatWholeDollars)
{
    EXPECT_EQ(FormatWholeDollars(0, true), "0");
    EXPECT_EQ(FormatWholeDollars(10000, true), "10,000");
    EXPECT_EQ(FormatWholeDollars(10000, false), "10000");
    EXPECT_EQ(FormatWholeDollars(100, true), "100");
    EXPECT_EQ(FormatWholeDollars(1234567, true), "1,234,567");
}

} // namespace
} // namespace tv
