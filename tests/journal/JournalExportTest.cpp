/*
 * Tests the journal export that turns a bond inventory into ledger or beancount text. It covers
 * choosing the format from a file extension, adding the extension, the exact text for each kind of
 * entry, escaping of serial numbers, and how failures are reported. WriteJournal writes a bond
 * list to a stream using a JournalSource taken from the document. ExportJournal writes a file for
 * a document and shows an "Export Failed" prompt when it cannot. The fixture pins the pricing date
 * to 06/2024 and sets the path that the journal header repeats.
 */
#include "journal/JournalExport.h"

#include "journal/JournalNames.h"

#include "engine/BondList.h"
#include "tests/journal/JournalFixtures.h"
#include "tests/support/TestDocument.h"

#include <fstream>
#include <sstream>

namespace tv {
namespace {

// The journals of the inventory in ExactText, priced with the generated sample tables.
constexpr const char* LedgerText = R"(; Tallyvest journal of the inventory /home/user/Family Bonds.tvx
; Pricing date: 06/2024 (prices dated 2024-06-01)
; Tables: months 01/1992 to 12/2026, sample data (illustrative figures, not official redemption values)
; Bonds: 4

1996-01-01 * Bought MM $100 L100
    ; Serial: L100
    Assets:SavingsBonds                             1 "MM-L100" (@) $50.00
    Equity:SavingsBonds:Purchases                   $-50.00

1975-01-01 * Bought M $200 C200
    ; Serial: C200
    Assets:SavingsBonds                             1 "M-C200" (@) $150.00
    Equity:SavingsBonds:Purchases                   $-150.00

2010-03-01 * Cashed M $200 C200
    ; Serial: C200
    Assets:SavingsBonds                             -1 "M-C200" (@) $150.00
    Assets:Clearing:SavingsBonds:Redemptions        $843.28
    Income:SavingsBonds:Interest                    $-693.28

1992-05-01 * Bought MM $50 X50
    ; Serial: X50
    Assets:SavingsBonds                             1 "MM-X50" (@) $25.00
    Equity:SavingsBonds:Purchases                   $-25.00

2004-08-01 * Exchanged MM $50 X50 for an RR bond
    ; Serial: X50
    Assets:SavingsBonds                             -1 "MM-X50" (@) $25.00
    Assets:Clearing:SavingsBonds:Exchanges          $44.78
    Income:SavingsBonds:DeferredInterest            $-19.78

1990-01-01 * Bought RR $1000 R9
    ; Serial: R9
    Assets:SavingsBonds                             1 "RR-R9" (@) $1000.00
    Equity:SavingsBonds:Purchases                   $-1000.00

2012-07-01 * Cashed RR $1000 R9
    ; Serial: R9
    Assets:SavingsBonds                             -1 "RR-R9" (@) $1000.00
    Assets:Clearing:SavingsBonds:Redemptions        $1000.00
    Income:SavingsBonds:Interest                    $-250.00
    Income:SavingsBonds:DeferredInterest            $250.00

P 2024-06-01 "MM-L100" $143.56
)";

// The same entries in beancount syntax: accounts open on the earliest entry date, the description
// is quoted, the serial is metadata, and costs sit in braces in USD. Worked balance for the RR
// bond: -1000 at cost, +1000 redeemed, -250 interest and +250 deferred interest sum to zero. For
// the M bond, 843.28 - 150 = 693.28 is the interest. Only the active L100 bond gets a price line
// on the pricing date.
constexpr const char* BeancountText = R"(; Tallyvest journal of the inventory /home/user/Family Bonds.tvx
; Pricing date: 06/2024 (prices dated 2024-06-01)
; Tables: months 01/1992 to 12/2026, sample data (illustrative figures, not official redemption values)
; Bonds: 4

option "title" "Tallyvest: /home/user/Family Bonds.tvx"
option "operating_currency" "USD"

1975-01-01 open Assets:SavingsBonds
1975-01-01 open Equity:SavingsBonds:Purchases
1975-01-01 open Assets:Clearing:SavingsBonds:Redemptions
1975-01-01 open Assets:Clearing:SavingsBonds:Exchanges
1975-01-01 open Income:SavingsBonds:Interest
1975-01-01 open Income:SavingsBonds:DeferredInterest

1996-01-01 * "Bought MM $100 L100"
  serial: "L100"
  Assets:SavingsBonds                             1 MM-L100 {50.00 USD}
  Equity:SavingsBonds:Purchases                   -50.00 USD

1975-01-01 * "Bought M $200 C200"
  serial: "C200"
  Assets:SavingsBonds                             1 M-C200 {150.00 USD}
  Equity:SavingsBonds:Purchases                   -150.00 USD

2010-03-01 * "Cashed M $200 C200"
  serial: "C200"
  Assets:SavingsBonds                             -1 M-C200 {150.00 USD}
  Assets:Clearing:SavingsBonds:Redemptions        843.28 USD
  Income:SavingsBonds:Interest                    -693.28 USD

1992-05-01 * "Bought MM $50 X50"
  serial: "X50"
  Assets:SavingsBonds                             1 MM-X50 {25.00 USD}
  Equity:SavingsBonds:Purchases                   -25.00 USD

2004-08-01 * "Exchanged MM $50 X50 for an RR bond"
  serial: "X50"
  Assets:SavingsBonds                             -1 MM-X50 {25.00 USD}
  Assets:Clearing:SavingsBonds:Exchanges          44.78 USD
  Income:SavingsBonds:DeferredInterest            -19.78 USD

1990-01-01 * "Bought RR $1000 R9"
  serial: "R9"
  Assets:SavingsBonds                             1 RR-R9 {1000.00 USD}
  Equity:SavingsBonds:Purchases                   -1000.00 USD

2012-07-01 * "Cashed RR $1000 R9"
  serial: "R9"
  Assets:SavingsBonds                             -1 RR-R9 {1000.00 USD}
  Assets:Clearing:SavingsBonds:Redemptions        1000.00 USD
  Income:SavingsBonds:Interest                    -250.00 USD
  Income:SavingsBonds:DeferredInterest            250.00 USD

2024-06-01 price MM-L100 143.56 USD
)";

using test::AddBonds;
using test::CJournalTables;

// Reads the whole file in binary so the text is compared byte for byte.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(JournalExport, FormatFromTheExtension)
{
    // Only the last extension counts and its case is ignored; a bare name "ledger" or a .bak after
    // the extension gives no format.
    const std::pair<const char*, std::optional<JournalFormat>> cases[] = {
        {"books.ledger", JournalFormat::Ledger},
        {"/x/books.LEDGER", JournalFormat::Ledger},
        {"books.beancount", JournalFormat::Beancount},
        {"books.BeanCount", JournalFormat::Beancount},
        {"books.csv", std::nullopt},
        {"books.ledger.bak", std::nullopt},
        {"ledger", std::nullopt},
        {"books.journal", std::nullopt},
    };
    for (const auto& [path, format] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(JournalFormatOf(path), format);
    }
}

TEST(JournalExport, ExtensionAddedUnlessPresent)
{
    // A path already ending in the format's extension, in any case, is kept. A different journal
    // extension is extended rather than replaced, and a trailing dot receives the extension
    // without a second dot.
    const std::tuple<const char*, JournalFormat, const char*> cases[] = {
        {"books", JournalFormat::Ledger, "books.ledger"},
        {"books.Ledger", JournalFormat::Ledger, "books.Ledger"},
        {"books.beancount", JournalFormat::Ledger, "books.beancount.ledger"},
        {"books.", JournalFormat::Beancount, "books.beancount"},
        {"/x/books.beancount", JournalFormat::Beancount, "/x/books.beancount"},
    };
    for (const auto& [path, format, result] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(WithJournalExtension(path, format), result);
    }
}

class JournalFile : public ::testing::Test {
protected:
    // Set up in the constructor so every test sees the pricing date and path that the header lines
    // of the expected texts rely on.
    JournalFile()
    {
        document.SetPricingDateForTest(TextToMonth("06/2024"));
        document.SetPathName("/home/user/Family Bonds.tvx");
    }

    // Members are built in declaration order, so the fixture is set up before the document and
    // destroyed after it.
    CJournalTables fixture;
    test::CTestDocument document;
};

// One bond of each kind of entry, in both syntaxes, exactly.
TEST_F(JournalFile, ExactText)
{
    // One active bond, one cashed, one exchanged, and one cashed with deferred interest. The
    // expected texts follow this order, each purchase followed by its closing entry, rather than
    // sorting by date.
    AddBonds(document, {
                           {"L100", "MM", 100, "01/1996", 0, BondStatus::Active, ""},
                           {"C200", "M", 200, "01/1975", 0, BondStatus::Cashed, "03/2010"},
                           {"X50", "MM", 50, "05/1992", 0, BondStatus::Exchanged, "08/2004"},
                           {"R9", "RR", 1000, "01/1990", 250.0, BondStatus::Cashed, "07/2012"},
                       });
    std::ostringstream ledger, beancount;
    const JournalSource source = JournalSourceOf(document);
    ASSERT_TRUE(WriteJournal(document.GetBondList(), source, JournalFormat::Ledger, "SavingsBonds", ledger));
    ASSERT_TRUE(WriteJournal(document.GetBondList(), source, JournalFormat::Beancount, "SavingsBonds", beancount));
    EXPECT_EQ(ledger.str(), LedgerText);
    EXPECT_EQ(beancount.str(), BeancountText);
}

// A cash date before the issue date (an import accepts one) is booked in the month of purchase: the
// books never sell a bond before they buy it.
TEST_F(JournalFile, NoSaleBeforeThePurchase)
{
    // Cashed 02/2000 but issued 05/2000, so the cash entry must be dated 2000-05-01.
    AddBonds(document, {{"E1", "MM", 100, "05/2000", 0, BondStatus::Cashed, "02/2000"}});
    std::ostringstream ledger, beancount;
    const JournalSource source = JournalSourceOf(document);
    ASSERT_TRUE(WriteJournal(document.GetBondList(), source, JournalFormat::Ledger, "SavingsBonds", ledger));
    ASSERT_TRUE(WriteJournal(document.GetBondList(), source, JournalFormat::Beancount, "SavingsBonds", beancount));
    EXPECT_NE(ledger.str().find("\n2000-05-01 * Cashed MM $100 E1\n"), std::string::npos) << ledger.str();
    EXPECT_NE(beancount.str().find("\n2000-05-01 * \"Cashed MM $100 E1\"\n"), std::string::npos) << beancount.str();
}

// Serial numbers the syntaxes cannot hold as they are reach the file only escaped.
TEST_F(JournalFile, SerialNumbersAreEscaped)
{
    struct Case {
        const char* name;
        const char* serial;
        const char* commodity;
        const char* text;
    };
    // In the text, quotes and semicolons become percent escapes, blanks stay, and non-ASCII bytes
    // are percent-escaped. In the commodity, each run of characters it cannot hold becomes one
    // underscore, except at either end where the run is dropped; "S;1;" gives S_1 and the leading
    // bytes of the last serial vanish.
    const Case cases[] = {
        {"quotes", "Q\"1\"", "MM-Q_1", "Q%221%22"},
        {"semicolons", "S;1;", "MM-S_1", "S%3B1%3B"},
        {"spaces", "S 1  2", "MM-S_1_2", "S 1  2"},
        {"non-ASCII",
         "\xC3\x9C"
         "1",
         "MM-1", "%C3%9C1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document per case, so each file holds just the one bond, priced at the same
        // date.
        test::CTestDocument one;
        one.SetPricingDateForTest(document.GetPricingDate());
        AddBonds(one, {{c.serial, "MM", 100, "01/1996", 0, BondStatus::Active, ""}});
        const std::filesystem::path ledger = fixture.Temporary("escaped.ledger");
        const std::filesystem::path beancount = fixture.Temporary("escaped.beancount");
        ASSERT_TRUE(ExportJournal(one, ledger, JournalFormat::Ledger, DefaultJournalAccount));
        ASSERT_TRUE(ExportJournal(one, beancount, JournalFormat::Beancount, DefaultJournalAccount));
        const std::string ledgerText = ReadFile(ledger);
        const std::string beancountText = ReadFile(beancount);
        EXPECT_NE(ledgerText.find("Bought MM $100 " + std::string(c.text) + "\n"), std::string::npos) << ledgerText;
        EXPECT_NE(ledgerText.find("; Serial: " + std::string(c.text) + "\n"), std::string::npos);
        // $50.00 is the cost that the L100 bond of the same series, denomination and issue date
        // has in LedgerText.
        EXPECT_NE(ledgerText.find("1 \"" + std::string(c.commodity) + "\" (@) $50.00"), std::string::npos);
        EXPECT_NE(beancountText.find("serial: \"" + std::string(c.text) + "\"\n"), std::string::npos) << beancountText;
        EXPECT_NE(beancountText.find(" 1 " + std::string(c.commodity) + " {50.00 USD}"), std::string::npos);
        // Wherever escaping changed the serial, the raw form must not appear anywhere in either
        // file.
        if (std::string(c.serial) != c.text) {
            EXPECT_EQ(ledgerText.find(c.serial), std::string::npos);
            EXPECT_EQ(beancountText.find(c.serial), std::string::npos);
        }
    }
}

TEST_F(JournalFile, ExportLeavesTheInventoryAsItWas)
{
    test::AddMixedBonds(document);
    // The saved bytes and the modified flag, taken before and after, catch any change the export
    // makes to the document; no prompt may be shown on success.
    const std::string before = document.ToBytes();
    for (JournalFormat format : {JournalFormat::Ledger, JournalFormat::Beancount})
        ASSERT_TRUE(ExportJournal(document, fixture.Temporary("books.journal"), format, "SavingsBonds"));
    EXPECT_EQ(document.ToBytes(), before);
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(fixture.tables.prompt.shown().empty());
}

TEST_F(JournalFile, FailuresAreShownAndLeaveNoFileBehind)
{
    AddBonds(document, {{"L100", "MM", 100, "01/1996", 0, BondStatus::Active, ""}});
    // An existing file at the target path; it must still hold its text after every failed export.
    const std::filesystem::path existing = fixture.Temporary("old.ledger");
    std::ofstream(existing) << "; the user's own books\n";
    // A directory named like a journal file, so opening that path as a file for writing fails.
    const std::filesystem::path folder = fixture.Temporary("folder.ledger");
    std::filesystem::create_directory(folder);
    struct Case {
        const char* name;
        std::filesystem::path path;
        const char* account;
        const char* message; // the start of it
    };
    // A blank or a semicolon in the account name gives the account message; the last two cases
    // fail because the file cannot be written.
    const Case cases[] = {
        {"account with a blank", existing, "Savings Bonds", "The account name must start with a capital letter"},
        {"account with a semicolon", existing, "Bonds;", "The account name must start with a capital letter"},
        {"missing folder", fixture.Temporary("none/books.ledger"), "SavingsBonds", "Unable to"},
        {"a folder in the way", folder, "SavingsBonds", "Unable to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.tables.prompt.Clear();
        EXPECT_FALSE(ExportJournal(document, c.path, JournalFormat::Ledger, c.account));
        ASSERT_EQ(fixture.tables.prompt.shown().size(), 1u);
        EXPECT_EQ(fixture.tables.prompt.shown()[0].caption, "Export Failed");
        // rfind from position 0 checks that the prompt text starts with the expected message.
        EXPECT_EQ(fixture.tables.prompt.shown()[0].text.rfind(c.message, 0), 0u)
            << fixture.tables.prompt.shown()[0].text;
    }
    EXPECT_EQ(ReadFile(existing), "; the user's own books\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    size_t files = 0;
    // Counts every entry in the temporary directory; any file a failed write left behind would
    // raise the count.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(fixture.tables.directory()))
        ++files;
    EXPECT_EQ(files, 2u); // old.ledger and folder.ledger: no temporary file left
}

} // namespace
} // namespace tv
