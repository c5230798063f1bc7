/*
 * Tests the journal naming helpers: commodity names built from a bond's series and serial, the
 * escaping of free text, and the check on account names. Every commodity a CCommodityNames object
 * returns must also match the beancount pattern below. A single object is kept across calls to
 * test that a repeated name gets a numbered suffix.
 */
#include "journal/JournalNames.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace tv {
namespace {

// What beancount accepts as a commodity; ledger reads any quoted name without a quote in it.
bool IsBeancountCommodity(const std::string& name)
{
    // A capital letter, then up to 22 capitals, digits or any of ' . _ -, then a capital or a
    // digit: 2 to 24 characters in all.
    static const std::regex pattern("[A-Z][A-Z0-9'._-]{0,22}[A-Z0-9]");
    return std::regex_match(name, pattern);
}

TEST(JournalNames, CommodityFromSeriesAndSerial)
{
    struct Case {
        const char* name;
        const char* series;
        const char* serial;
        const char* commodity;
    };
    // Non-ASCII bytes are dropped, and a run of other symbols becomes one underscore. A serial
    // with nothing usable becomes BOND. "Cut before a gap": MM-ABCDEFGHIJKLMNOPQRST_U is 25
    // characters, so the 24-character cut would end on the underscore, which is dropped as well.
    const Case cases[] = {
        {"plain", "MM", "Q123456789MM", "MM-Q123456789MM"},
        {"quotes", "M", "A\"B\"", "M-A_B"},
        {"semicolon", "V", "A;B", "V-A_B"},
        {"spaces", "RR", "C 1  2", "RR-C_1_2"},
        {"non-ASCII", "TN",
         "\xC3\x84"
         "12\xE2\x82\xAC",
         "TN-12"},
        {"only symbols", "M", ";\" \xC3\x84", "M-BOND"},
        {"empty", "R", "", "R-BOND"},
        {"leading and trailing symbols", "MM", "-X-", "MM-X"},
        {"too long", "MM", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "MM-ABCDEFGHIJKLMNOPQRSTU"},
        {"cut before a gap", "MM", "ABCDEFGHIJKLMNOPQRST U", "MM-ABCDEFGHIJKLMNOPQRST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object per case, so no earlier case adds a suffix.
        CCommodityNames names;
        const std::string commodity = names.Next(c.series, c.serial);
        EXPECT_EQ(commodity, c.commodity);
        EXPECT_TRUE(IsBeancountCommodity(commodity));
    }
}

TEST(JournalNames, CommoditiesAreUniqueWithinOneJournal)
{
    CCommodityNames names;
    const std::pair<const char*, const char*> bonds[] = {
        {"MM", "DUP"},
        {"MM", "DUP"},
        {"MM", "DUP-2"},
        {"MM", "DUP"},
        {"MM", "DUP 2"},
        {"M", "DUP"},
        {"MM", ""},
        {"MM", ""},
        {"MM", "BOND"},
        {"MM", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"MM", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
    };
    // The hyphen in DUP-2 comes out as an underscore. DUP 2 then collides with that name and takes
    // -2. The serial BOND collides with the two empty serials and becomes BOND-3. The 25-letter
    // serial cuts to the same 24 characters as the 26-letter one, so its base shrinks until "-2"
    // fits: 3+19+2 = 24.
    const char* expected[] = {
        "MM-DUP",
        "MM-DUP-2",
        "MM-DUP_2",
        "MM-DUP-3",
        "MM-DUP_2-2",
        "M-DUP",
        "MM-BOND",
        "MM-BOND-2",
        "MM-BOND-3",
        "MM-ABCDEFGHIJKLMNOPQRSTU",
        "MM-ABCDEFGHIJKLMNOPQRS-2",
    };
    std::set<std::string> seen;
    for (size_t i = 0; i < std::size(bonds); ++i) {
        SCOPED_TRACE(i);
        const std::string commodity = names.Next(bonds[i].first, bonds[i].second);
        EXPECT_EQ(commodity, expected[i]);
        EXPECT_TRUE(IsBeancountCommodity(commodity));
        EXPECT_TRUE(seen.insert(commodity).second);
    }
}

TEST(JournalNames, ManyBondsWithOneSerialStayUnique)
{
    CCommodityNames names;
    std::set<std::string> seen;
    for (int i = 0; i < 20000; ++i)
        seen.insert(names.Next("MM", ""));
    EXPECT_EQ(seen.size(), 20000u);
    // The suffix counts every call: the twenty-thousandth name still fits in 13 characters.
    EXPECT_TRUE(seen.contains("MM-BOND-20000"));
}

TEST(JournalNames, TextKeepsNothingThatQuotesOrComments)
{
    // Quotes, semicolons, percent signs, backslashes, control characters, non-ASCII bytes and '#'
    // are percent-encoded. Spaces and '^' are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"Q123456789MM", "Q123456789MM"},
        {"A\"B", "A%22B"},
        {"A;B", "A%3BB"},
        {"A B  C", "A B  C"},
        {"\xC3\x84"
         "1",
         "%C3%841"},
        {"50%\\OFF", "50%25%5COFF"},
        {"line\nbreak\ttab", "line%0Abreak%09tab"},
        {"#tag ^link", "%23tag ^link"},
    };
    for (const auto& [text, safe] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(JournalText(text), safe);
    }
}

TEST(JournalNames, AccountNames)
{
    // Each colon-separated part must start with a capital letter and hold only ASCII letters,
    // digits or hyphens. The 60-character name passes, and 61 characters fails.
    const std::pair<const char*, bool> cases[] = {
        {"SavingsBonds", true},
        {"Family:Bonds", true},
        {"Bonds-2", true},
        {"B", true},
        {"", false},
        {"savingsBonds", false},
        {"Savings Bonds", false},
        {"Bonds;X", false},
        {"Bonds\"", false},
        {"Family:", false},
        {":Bonds", false},
        {"Family::Bonds", false},
        {"Family:bonds", false},
        {"2Bonds", false},
        {"B\xC3\xB6nds", false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHI", false},
    };
    for (const auto& [name, valid] : cases) {
        SCOPED_TRACE(name);
        std::string errorText;
        EXPECT_EQ(IsValidJournalAccount(name, errorText), valid);
        // The error text is filled exactly when the name is rejected.
        EXPECT_EQ(errorText.empty(), valid);
    }
}

} // namespace
} // namespace tv
