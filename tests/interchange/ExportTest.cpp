/*
 * Covers export apart from any document: the default export name and extension derived from a
 * path, the exact CSV text for bonds in a plain list, and what an HTML export writes, asks and
 * refuses. ExportRun builds bonds through CBond::Set on a table fixture whose price tables hold no
 * rows unless a test writes them, so most figures come out as zero. The fixture records each
 * prompt, which lets tests queue answers and check caption, text and style.
 */
#include "interchange/Export.h"

#include "engine/BondList.h"
#include "interchange/CsvExport.h"
#include "tests/support/TableFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace tv {
namespace {

using test::CTableFixture;

TEST(ExportNames, DefaultName)
{
    // The name is the last path component with its last extension removed, and backslashes also
    // separate components. A component with no dot gives an empty name, even when a directory
    // above it has a dot.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/My Bonds.tvx", "My Bonds"},
        {"C:\\Data\\family.2024.tvx", "family.2024"},
        {"plain.tvx", "plain"},
        {"", ""},
        {"/home/u/noext", ""},
        {"/home/u.d/noext", ""},
    };
    for (const auto& [path, name] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(DefaultExportName(path), name);
    }
}

TEST(ExportNames, Extension)
{
    struct Case {
        const char* path;
        ExportFormat format;
        const char* result;
    };
    // The extension is matched case-sensitively, so "bonds.HTM" still gains ".htm". A trailing dot
    // is completed rather than doubled, and "bondscsv" is left as it is for CSV.
    const Case cases[] = {
        {"bonds", ExportFormat::Html, "bonds.htm"},
        {"bonds.htm", ExportFormat::Html, "bonds.htm"},
        {"bonds.HTM", ExportFormat::Html, "bonds.HTM.htm"},
        {"bonds.", ExportFormat::Html, "bonds.htm"},
        {"bonds.htm", ExportFormat::Csv, "bonds.htm.csv"},
        {"bonds.csv", ExportFormat::Csv, "bonds.csv"},
        {"bondscsv", ExportFormat::Csv, "bondscsv"},
        {"ab", ExportFormat::Csv, "ab"},
        {"abc", ExportFormat::Csv, "abc.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(WithExportExtension(c.path, c.format), c.result);
    }
}

// Bonds validated and priced by the record itself on tables without rows, held in a list the way
// an inventory holds them.
class ExportRun : public ::testing::Test {
protected:
    // The range 1 to 1028 and empty series tables let Set accept and price bonds without any table
    // rows.
    ExportRun()
    {
        tables.WriteRange(1, 1028);
        tables.WriteEmptySeries();
    }
    void Add(const std::string& serial, const std::string& series, int denomination, int issue, double deferred = 0,
             BondStatus status = BondStatus::Active, int retire = -1)
    {
        auto bond = std::make_unique<CBond>();
        std::string errorText;
        // Set validates against pricingDate. A refused bond fails the test, and the reason Set
        // gave is printed.
        ASSERT_TRUE(bond->Set(serial, series, denomination, issue, pricingDate, deferred, status, retire, errorText))
            << errorText;
        bonds.AddTail(std::move(bond));
    }
    std::string Read(const std::filesystem::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    CTableFixture tables{{2026, 12}};
    // Month 1020 is 04/2026: 1020 = 85 * 12 + 0, counted from 04/1941 as month 0.
    int pricingDate = 1020;
    CBondList bonds;
    // Passed to every HTML export; the tests expect it to stay empty afterwards.
    CBondList transfer;
};

TEST_F(ExportRun, CsvRecords)
{
    Add("Q1, \"Z\"", "M", 10000, 400);
    Add("", "RR", 1000, 500, 234.5, BondStatus::Cashed, 800);
    std::ostringstream out;
    ASSERT_TRUE(WriteCsvExport(bonds, out));
    // Issue months 400 and 500 print as 08/1974 and 12/1982, and retire month 800 prints as
    // 12/2007. A serial holding a comma and quotes is wrapped in quotes with each quote doubled,
    // and an empty serial gives an empty field. With no table rows, price and value are 0.00 and
    // the rate is NA, while the RR bond's deferred interest appears in the Interest column.
    EXPECT_EQ(out.str(),
              "\"Series\",\"Denomination\",\"Serial Number\",\"Issue Date\",\"Price\",\"Interest\",\"Value\",\"Rate\","
              "\"Yield\",\"Next Interest Date\",\"Final Maturity Date\",\"Note\",\"Cash/Exchange Date\"\n"
              "M,10000,\"Q1, \"\"Z\"\"\",08/1974,0.00,0.00,0.00,NA,,,,MA,\n"
              "RR,1000,,12/1982,0.00,234.50,0.00,NA,,,,CI,12/2007\n");
}

TEST_F(ExportRun, CsvRecordsCarryEachFigureInItsColumn)
{
    // $100 issued 01/2001 priced for 04/2026: price $50.00, value $125.00, interest $75.00.
    tables.WriteMMRows(717, pricingDate, 31.25, 30.00);
    Add("P1", "MM", 100, 717);
    std::ostringstream out;
    ASSERT_TRUE(WriteCsvExport(bonds, out));
    const std::string text = out.str();
    // Only the record after the header line is compared. Rates carry a percent sign, and the
    // next-interest and maturity dates print as MM/YYYY.
    EXPECT_EQ(text.substr(text.find('\n') + 1),
              "MM,100,P1,01/2001,50.00,75.00,125.00,4.10%,3.20%,10/2026,01/2031,*,\n");
}

TEST_F(ExportRun, PageOfCurrentIncomeBondsOnly)
{
    // Both bonds are current income, so the page export asks first. No declines and creates no
    // file; the second call proceeds without a queued answer and writes a page with zero bonds.
    Add("R1", "R", 500, 200);
    Add("R2", "RR", 1000, 500);
    const auto path = tables.directory() / "income.htm";
    tables.prompt.SetNextAnswer(Answer::No);
    EXPECT_EQ(ExportBonds(bonds, transfer, pricingDate, path, ExportFormat::Html), ExportOutcome::Declined);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ExportBonds(bonds, transfer, pricingDate, path, ExportFormat::Html), ExportOutcome::Written);
    ASSERT_EQ(tables.prompt.shown().size(), 2u);
    EXPECT_EQ(tables.prompt.shown()[0].caption, "Confirm Export");
    EXPECT_EQ(tables.prompt.shown()[0].style, MsgStyle::YesNo | MsgStyle::IconQuestion);
    EXPECT_EQ(tables.prompt.shown()[0].text,
              "Only accrual bonds may be exported to the Quotewell file format.  If you continue, the current income "
              "bonds in this inventory will be ignored.  Do you want to continue?");

    const std::string page = Read(path);
    // Zero totals and an empty serial list show that the current-income bonds were left out
    // entirely, not merely hidden.
    EXPECT_NE(page.find("Bonds: 0<"), std::string::npos);
    EXPECT_NE(page.find("<td>$0.00</td><td>$0.00</td><td>$0.00</td><td>$0.00</td>"), std::string::npos);
    EXPECT_NE(page.find("name=\"SerialNumList\" value=\"\""), std::string::npos);
    EXPECT_TRUE(transfer.IsEmpty());
}

TEST_F(ExportRun, CashedBondListedButNotTotalled)
{
    Add("A", "M", 100, 400);
    // A cashed bond is counted and its serial listed, but it stays out of the totals. No prompt
    // appears because both bonds are accrual bonds.
    Add("B", "M", 100, 400, 0, BondStatus::Cashed, 800);
    const auto path = tables.directory() / "cashed.htm";
    ASSERT_EQ(ExportBonds(bonds, transfer, pricingDate, path, ExportFormat::Html), ExportOutcome::Written);
    EXPECT_TRUE(tables.prompt.shown().empty());
    const std::string page = Read(path);
    EXPECT_NE(page.find("Bonds: 2<"), std::string::npos);
    EXPECT_NE(page.find("value=\"A;B;\""), std::string::npos);
    // Each hidden-list entry ends in a semicolon, and bond B's blank entry appears just as bond
    // A's does.
    EXPECT_NE(page.find("value=\" ; ;\""), std::string::npos);
}

TEST_F(ExportRun, FailuresLeaveExistingFiles)
{
    Add("A", "M", 100, 400);
    const auto folder = tables.directory();
    // keep.csv holds old text that a successful export must replace. taken.csv is a directory, so
    // opening it as a file fails.
    std::ofstream(folder / "keep.csv") << "old";
    std::filesystem::create_directory(folder / "taken.csv");
    struct Case {
        std::filesystem::path path;
        ExportFormat format;
        const char* message;
    };
    // A missing parent folder and a directory in the way both fail to open, with a message naming
    // the format.
    const Case cases[] = {
        {folder / "missing" / "x.csv", ExportFormat::Csv, "Unable to open Comma Separated Values file."},
        {folder / "missing" / "x.htm", ExportFormat::Html, "Unable to open Quotewell file."},
        {folder / "taken.csv", ExportFormat::Csv, "Unable to open Comma Separated Values file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        tables.prompt.Clear();
        EXPECT_EQ(ExportBonds(bonds, transfer, pricingDate, c.path, c.format), ExportOutcome::Failed);
        ASSERT_EQ(tables.prompt.shown().size(), 1u);
        EXPECT_EQ(tables.prompt.shown()[0].caption, "Export Failed");
        EXPECT_EQ(tables.prompt.shown()[0].text, c.message);
        EXPECT_EQ(tables.prompt.shown()[0].style, MsgStyle::IconExclamation);
    }
    // Overwriting an existing file works, and the new content starts with the CSV header.
    EXPECT_EQ(ExportBonds(bonds, transfer, pricingDate, folder / "keep.csv", ExportFormat::Csv),
              ExportOutcome::Written);
    EXPECT_EQ(Read(folder / "keep.csv").substr(0, 9), "\"Series\",");
    // Nothing is left beside the files.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 9); // range, six tables, keep.csv, taken.csv
}

} // namespace
} // namespace tv
