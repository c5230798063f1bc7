/*
 * Tests the folding of calendar content lines and the escaping of text values. PhysicalLines
 * splits a folded line at CRLF and fails the test when the text does not end with one. Unfolded
 * joins the pieces back, checking that each continuation begins with a space, so every fold case
 * must also round-trip to its input.
 */
#include "planning/BondCalendar.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

// The folded text's physical lines, and the content line they unfold to.
std::vector<std::string> PhysicalLines(const std::string& folded)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = folded.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(folded.substr(start, end - start));
    // Anything after the last CRLF is not returned, so this catches a missing final terminator.
    EXPECT_EQ(start, folded.size()) << "the text ends without CRLF";
    return lines;
}

std::string Unfolded(const std::vector<std::string>& lines)
{
    std::string line;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            // A continuation line must begin with the single space that unfolding removes.
            EXPECT_EQ(lines[i].substr(0, 1), " ");
            line += lines[i].substr(1);
        } else {
            line += lines[i];
        }
    }
    return line;
}

TEST(BondCalendarTest, FoldsAt75OctetsWithoutSplittingACharacter)
{
    const std::string e = "\xC3\xA9"; // e with an acute accent, two octets
    struct Case {
        const char* name;
        std::string line;
        size_t physicalLines;
    };
    // A continuation's leading space leaves it 74 octets. For 300 x's that is 75+74+74+74 = 297,
    // plus 3 more: 5 lines. For 100 two-octet characters, 37 fit on the first line and 37 on the
    // next, leaving 26: 3 lines. The character across octets 75-76 moves whole to line two.
    const Case cases[] = {
        {"short", "VERSION:2.0", 1},
        {"exactly 75", std::string(75, 'a'), 1},
        {"76", std::string(76, 'a'), 2},
        {"a character across the 75th octet", std::string(74, 'a') + e + "b", 2},
        {"many lines", std::string(300, 'x'), 5},
        {"two-octet characters only",
         [&] {
             std::string text;
             for (int i = 0; i < 100; ++i)
                 text += e;
             return text;
         }(),
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = PhysicalLines(FoldCalendarLine(c.line));
        EXPECT_EQ(lines.size(), c.physicalLines);
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 75u);
            // No physical line starts inside a character (after its leading space).
            const std::string body = &line == &lines.front() ? line : line.substr(1);
            ASSERT_FALSE(body.empty());
            // A byte of the form 10xxxxxx continues a UTF-8 character, so no line may begin with
            // one.
            EXPECT_NE(static_cast<unsigned char>(body[0]) & 0xC0, 0x80);
        }
        EXPECT_EQ(Unfolded(lines), c.line);
    }
}

TEST(BondCalendarTest, EscapesTheCharactersATextValueReserves)
{
    struct Case {
        std::string text;
        std::string escaped;
    };
    // CRLF and a lone CR each become one \n. A tab or a control character becomes a space. A colon
    // is left as it is.
    const Case cases[] = {
        {"A,B;C\\D", "A\\,B\\;C\\\\D"},
        {"one\ntwo\r\nthree\rfour", "one\\ntwo\\nthree\\nfour"},
        {"tab\there\x01", "tab here "},
        {"caf\xC3\xA9: $1,000", "caf\xC3\xA9: $1\\,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeCalendarText(c.text), c.escaped) << c.text;
}

} // namespace
} // namespace tv
