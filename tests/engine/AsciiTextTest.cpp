#include "engine/AsciiText.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// A field that would end the field or the row is quoted, a carriage return included.
TEST(CsvField, QuotesWhatWouldEndTheFieldOrTheRow)
{
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"L123456789MM", "L123456789MM"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"ends\r", "\"ends\r\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.text), c.written) << c.text;
}

} // namespace
} // namespace tv
