// Stored 8-bit text as UTF-8: what JSON output and other UTF-8 readers get.
#include "document/AnsiText.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

TEST(StoredText, IsAlwaysWellFormedUtf8)
{
    struct Case {
        const char* name;
        std::string stored;
        std::string utf8;
    };
    // Text that is already well-formed UTF-8 is kept as it is; otherwise every byte of the text is
    // converted as one code page letter, including bytes that would have formed valid sequences on
    // their own.
    const Case cases[] = {
        {"plain ASCII stays", "L123456789MM", "L123456789MM"},
        {"UTF-8 typed into the program stays", "C\xC3\xA9", "C\xC3\xA9"},
        {"code page letter", "C\xE9", "C\xC3\xA9"},
        {"code page euro, quotation mark and Y diaeresis", "\x80\x93\x9F", "\xE2\x82\xAC\xE2\x80\x9C\xC5\xB8"},
        {"unassigned byte as the control character of its number", "\x81", "\xC2\x81"},
        {"one stray byte makes the whole text code page", "\xC3\xA9\xFF", "\xC3\x83\xC2\xA9\xC3\xBF"},
        {"overlong form is no UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"encoded surrogate is no UTF-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"past U+10FFFF is no UTF-8", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        {"cut short is no UTF-8", "a\xE2\x82", "a\xC3\xA2\xE2\x80\x9A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The output is also checked with IsUtf8, so each case, valid input or not, shows the
        // result is well-formed.
        EXPECT_EQ(StoredTextToUtf8(c.stored), c.utf8);
        EXPECT_TRUE(IsUtf8(StoredTextToUtf8(c.stored)));
    }
}

} // namespace
} // namespace tv
