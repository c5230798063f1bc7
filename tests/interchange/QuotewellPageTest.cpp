/*
 * Tests the HTML text helpers and the page that carries a list of bonds in hidden inputs.
 * EscapeHtml and UnescapeHtml must round-trip, and references that name no character are refused.
 * FindQuotewellLists must recover the semicolon-terminated lists from a page. WriteQuotewellPage
 * must fill every known placeholder of a template from a CBondList at a pricing date. The last
 * tests write the built-in template and read it back through FindQuotewellLists, so the writer and
 * the reader are checked against each other.
 */
#include "interchange/QuotewellPage.h"

#include "engine/BondList.h"
#include "interchange/HtmlText.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace tv {
namespace {

// Drains a copy of the list, taking exactly Count entries. An entry that Next refuses shows as
// "(refused)" so a test can see where it fell.
std::vector<std::string> Entries(CQuotewellList list)
{
    std::vector<std::string> entries;
    for (size_t count = list.Count(); count > 0; --count)
        entries.push_back(list.Next().value_or("(refused)"));
    return entries;
}

// A priced record made by hand: the page writer only reads fields.
std::unique_ptr<CBond> Record(const std::string& series, int denomination, const std::string& serial, int issue,
                              const std::string& note, double issuePrice, double value, double ytd)
{
    auto bond = std::make_unique<CBond>();
    bond->series = series;
    // currentIncome is set for series R and RR only, and status follows the note: CI gives 1, EX
    // gives 2, anything else 0.
    bond->currentIncome = (series == "R" || series == "RR") ? 1 : 0;
    bond->denomination = denomination;
    bond->serialNumber = serial;
    bond->issueDate = issue;
    bond->note = note;
    bond->status = note == "CI" ? 1 : note == "EX" ? 2 : 0;
    bond->issuePrice = issuePrice;
    bond->value = value;
    // Interest is derived as value minus price; for the first record of the placeholder test that
    // is 200.5 - 75 = 125.5.
    bond->interest = value - issuePrice;
    bond->ytdInterest = ytd;
    return bond;
}

std::string Page(const CBondList& bonds, int pricingDate, std::string_view pageTemplate)
{
    std::ostringstream out;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A failed write still returns whatever text was produced.
    EXPECT_TRUE(WriteQuotewellPage(bonds, pricingDate, out, pageTemplate));
    return out.str();
}

TEST(HtmlText, EscapedTextReadsBack)
{
    // The texts mix markup characters, an ampersand already written as a reference, control bytes
    // and non-ASCII bytes, all of which must come back unchanged.
    const std::string texts[] = {"plain",      "A&B",        "<b>\"x\"</b>",      "it's",
                                 "semi;colon", "\x01\x7f\t", "&amp; written out", "\xc3\xa9\xff"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string escaped = EscapeHtml(text);
        // None of the four markup characters may survive escaping. An ampersand may remain,
        // because each reference starts with one.
        EXPECT_EQ(escaped.find_first_of("<>\"'"), std::string::npos);
        EXPECT_EQ(UnescapeHtml(escaped), text);
    }
}

TEST(HtmlText, Unescape)
{
    // Named, decimal and hexadecimal references, with either case of x, decode to UTF-8 bytes. The
    // last row lists forms that are not complete references, including nbsp, and they stay exactly
    // as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#233;", "\xc3\xa9"},
        {"&#x1F600;", "\xf0\x9f\x98\x80"},
        {"&#x10FFFD;&#xFFFD;", "\xf4\x8f\xbf\xbd\xef\xbf\xbd"},
        {"&nbsp; & &; &#; &#x; &#12a; &amp", "&nbsp; & &; &#; &#x; &#12a; &amp"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(UnescapeHtml(text), expected);
    }
}

TEST(HtmlText, ReferencesToNoCharacterAreRefused)
{
    // Each names a code point that is no character: zero, a surrogate, a value beyond the Unicode
    // range, a noncharacter, or one with too many digits.
    const char* const cases[] = {"&#0;",       "a&#x0000;b",      "&#xD800;",   "&#57343;", "&#xDBFF;&#xDC00;",
                                 "&#x110000;", "&#1114112;",      "&#xFFFFFF;", "&#xFFFE;", "&#x10FFFF;",
                                 "&#xFDD0;",   "&#xFFFFFFFFFFFF;"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(UnescapeHtml(text), std::nullopt);
        // Still a reference: its ";" never splits a list entry.
        EXPECT_GT(CharacterReferenceLength(std::string_view(text).substr(std::string_view(text).find('&'))), 0u);
    }
}

TEST(QuotewellLists, FoundByNameThenValue)
{
    // The name first appears as plain text in a paragraph, yet the list must still come from the
    // input's value. References decode only after the split, so C&#59;3 stays one entry.
    const std::string page = "<p>SerialNumList</p>\n"
                             "<input type=\"hidden\" name=\"SerialNumList\" value=\"A1;B&amp;2;C&#59;3;\" />"
                             "<input name=\"IssueDateList\" value=\"700;701;\" />"
                             "<input name=\"SeriesList\" value=\"m;MM;V;\" />";
    QuotewellLists lists = FindQuotewellLists(page);
    EXPECT_EQ(Entries(lists.serialNumbers), (std::vector<std::string>{"A1", "B&2", "C;3"}));
    EXPECT_EQ(Entries(lists.issueDates), (std::vector<std::string>{"700", "701"}));
    EXPECT_EQ(Entries(lists.series), (std::vector<std::string>{"m", "MM", "V"}));
    EXPECT_EQ(lists.denominations.Count(), 0u); // no such input
}

TEST(QuotewellLists, ShortListsAndBrokenValues)
{
    using namespace std::string_literals;
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"name=\"SerialNumList\" value=\"a;b;c", {"a", "b"}},               // no closing quote: to the end
        {"name=\"SerialNumList\" value=\"a;b\"", {"a"}},                    // text after the last ";" is no entry
        {"name=\"SerialNumList\" value=x;y;", {}},                          // no quoted value after the name
        {"name=\"SerialNumList\" value=\" ; ;\"", {" ", " "}},              // entries are not trimmed
        {"name=\"SerialNumList\" value=\"&#59 x;\"", {"&#59 x"}},           // not a reference: the ";" ends the entry
        {"name=\"SerialNumList\" value=\"a&#0;b;c;\"", {"(refused)", "c"}}, // the reference's ";" ends nothing
        {"name=\"SerialNumList\" value=\"a\0b;c;\""s, {"(refused)", "c"}},
    };
    for (const auto& [page, expected] : cases) {
        SCOPED_TRACE(page);
        QuotewellLists lists = FindQuotewellLists(page);
        EXPECT_EQ(Entries(lists.serialNumbers), expected);
        EXPECT_EQ(lists.series.Next(), ""); // beyond the end of a list
    }
}

TEST(QuotewellPageWriter, EveryPlaceholderReplaced)
{
    CBondList bonds;
    bonds.AddTail(Record("M", 100, "Q1", 400, "", 75, 200.5, 3.25));
    bonds.AddTail(Record("MM", 10000, "", 700, "CI", 5000, 9000, 1));
    bonds.AddTail(Record("TN", 0, "a\"<b>;&", 0, "", 0, 0, 0));
    // Each placeholder appears once except TV_EMPTYSTRING. An unknown TV_ name and an ordinary
    // comment must pass through untouched.
    const std::string pageTemplate =
        "[<!--TV_REDEMPTIONDATE-->|<!--TV_TOTALPRICE-->|<!--TV_TOTALVALUE-->|<!--TV_TOTALINT-->|<!--TV_YTDINT-->|"
        "<!--TV_BONDCOUNT-->]\n<!--TV_SERIALLIST-->\n<!--TV_ISSUEDTLIST-->\n<!--TV_SERIESLIST-->\n"
        "<!--TV_DENOMLIST-->\n<!--TV_EMPTYSTRING-->|<!--TV_EMPTYSTRING-->\n<!-- other --><!--TV_UNKNOWN-->";
    // Worked numbers: the pricing date 1020 is printed as 04/2026, and YTD interest is 3.25 + 1 =
    // 4.25. Price, value and interest totals equal the first bond's figures alone, so the CI
    // bond's 5000 and 9000 are left out. An empty serial, a zero denomination and a zero issue
    // date each become one blank entry. The semicolon in the serial becomes &#59; so it cannot end
    // the entry.
    EXPECT_EQ(Page(bonds, 1020, pageTemplate), "[04/2026|75.00|200.50|125.50|4.25|3]\n"
                                               "Q1; ;a&quot;&lt;b&gt;&#59;&amp;;\n"
                                               "400;700; ;\n"
                                               "M;MM;TN;\n"
                                               "100;10000; ;\n"
                                               " ; ; ;| ; ; ;\n<!-- other --><!--TV_UNKNOWN-->");
}

TEST(QuotewellPageWriter, ThousandsSeparatorsInTotalsOnly)
{
    CBondList bonds;
    for (int i = 0; i < 1000; ++i)
        bonds.AddTail(Record("V", 10000, "S" + std::to_string(i), 700, "", 10000, 12000, 0));
    const std::string page = Page(bonds, 1020, "<!--TV_TOTALPRICE-->|<!--TV_BONDCOUNT-->|<!--TV_DENOMLIST-->");
    // 1000 bonds at 10000 give 10,000,000.00 and a count of 1,000 with separators, while the
    // denomination list right after keeps plain 10000 entries.
    EXPECT_EQ(page.substr(0, page.find("|10000;")), "10,000,000.00|1,000");
}

TEST(QuotewellPageWriter, TemplatePageReadsBack)
{
    CBondList inventory;
    inventory.AddTail(Record("M", 100, "Q1", 400, "", 75, 200, 0));
    inventory.AddTail(Record("RR", 1000, "R1", 500, "", 1000, 1000, 0));
    inventory.AddTail(Record("V", 50, "X\"Y;Z&<", 700, "EX", 50, 60, 0));
    CBondList accrual;
    CopyAccrualBonds(inventory, accrual);
    // Two of the three records are copied: the RR bond, the only current-income one, is dropped,
    // while the EX bond stays, as the lists read back show.
    ASSERT_EQ(accrual.GetCount(), 2);

    const std::string page = Page(accrual, 1020, QuotewellTemplate());
    EXPECT_NE(page.find("action=\"https://"), std::string::npos);
    EXPECT_NE(page.find("/QW/QWPrice\""), std::string::npos);
    EXPECT_NE(page.find("value=\"GO TO QUOTEWELL\""), std::string::npos);
    EXPECT_NE(page.find("Results for Redemption Date 04/2026"), std::string::npos);
    EXPECT_NE(page.find("Bonds: 2"), std::string::npos);
    // Each bond's note list entry is a single blank, even though the V record's note is EX.
    EXPECT_NE(page.find("name=\"NoteList\" value=\" ; ;\""), std::string::npos);
    // No placeholder of the template may survive the write.
    EXPECT_EQ(page.find("<!--TV_"), std::string::npos);

    QuotewellLists lists = FindQuotewellLists(page);
    // The serial holding a quote, a semicolon, an ampersand and a less-than sign comes back whole
    // through escaping and decoding.
    EXPECT_EQ(Entries(lists.serialNumbers), (std::vector<std::string>{"Q1", "X\"Y;Z&<"}));
    EXPECT_EQ(Entries(lists.issueDates), (std::vector<std::string>{"400", "700"}));
    EXPECT_EQ(Entries(lists.series), (std::vector<std::string>{"M", "V"}));
    EXPECT_EQ(Entries(lists.denominations), (std::vector<std::string>{"100", "50"}));
}

TEST(QuotewellPageWriter, HiddenInputsInOrder)
{
    const std::string_view page = QuotewellTemplate();
    const char* names[] = {
        "SerialNumList",    "IssueDateList",   "SeriesList",        "DenominationList", "IssuePriceList",
        "InterestList",     "YTDInterestList", "ValueList",         "InterestRateList", "NextAccrualDateList",
        "MaturityDateList", "NoteList",        "OldRedemptionDate", "ViewPos",          "ViewType",
        "Version"};
    size_t previous = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Each input is found by its exact attribute text, and the names above must appear in the
        // template in this order.
        const size_t at = page.find("type=\"hidden\" name=\"" + std::string(name) + "\"");
        ASSERT_NE(at, std::string_view::npos);
        EXPECT_GT(at, previous);
        // The page import finds a list by the first occurrence of its name.
        EXPECT_EQ(page.find(name), at + 20);
        previous = at;
    }
}

} // namespace
} // namespace tv
