/*
 * Exports one document's bonds as CSV and as an HTML page, imports each file into a fresh
 * document, and compares what both formats keep. Export must leave its source unchanged even when
 * a write fails. Import adds bonds through the document itself, so observers receive hints and the
 * document is marked modified.
 */
#include "interchange/DocumentInterchange.h"

#include "tests/document/DocumentTestSupport.h"
#include "tests/support/TestDocument.h"

#include <fstream>

namespace tv {
namespace {

using test::CHintRecorder;

class DocumentInterchange : public test::DocumentTest {
protected:
    DocumentInterchange() { source.OnNewDocument(); }

    void Add(CTallyvestDoc& document, const std::string& serial, const std::string& series, int denomination, int issue,
             double deferred = 0, BondStatus status = BondStatus::Active, int retire = -1)
    {
        std::string errorText;
        document.AddBond(serial, series, denomination, issue, deferred, status, retire, errorText);
        // AddBond reports a refusal through errorText, so this check relies on that text staying
        // empty for an accepted bond.
        ASSERT_EQ(errorText, "");
    }
    std::filesystem::path Path(const std::string& name) const { return tables.directory() / name; }

    test::CTestDocument source;
};

struct Identity {
    std::string series, serial;
    int denomination, issue, status, retire;
    double deferred;
    bool operator==(const Identity&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Identity& id)
{
    return out << id.series << ' ' << id.denomination << " [" << id.serial << "] " << id.issue << " status "
               << id.status << ' ' << id.retire << " deferred " << id.deferred;
}

// What an export and import keep of each bond; a page keeps the accrual bonds, as active bonds.
std::vector<Identity> Identities(const CBondList& list, bool page)
{
    std::vector<Identity> ids;
    // For a page, status 0 and retire month -1 are what each imported bond gets. Series, serial,
    // denomination, issue month and deferred interest must still match.
    for (const auto& bond : list)
        if (!page || !bond->IsCurrentIncome())
            ids.push_back({bond->series, bond->serialNumber, bond->denomination, bond->issueDate,
                           page ? 0 : bond->status, page ? -1 : bond->retireDate, bond->deferredInterest});
    return ids;
}

TEST_F(DocumentInterchange, ExportedInventoryImportsBack)
{
    Add(source, "Q1", "M", 100, 400);
    // Comma, quotes, angle brackets, ampersand and semicolon in one serial test CSV quoting and
    // page escaping together.
    Add(source, "a, \"b\" <c> & d; e", "MM", 10000, 700);
    Add(source, "", "V", 50, 720, 0, BondStatus::Cashed, 900);
    Add(source, "  padded", "TN", 25, 320, 0, BondStatus::Exchanged, 700);
    Add(source, "R-1", "R", 500, 200, 12.34);
    Add(source, "RR-2", "RR", 10000, 500, 1234.56, BondStatus::Exchanged, 740);
    Add(source, "RR-3", "RR", 5000, 500, 0, BondStatus::Cashed, 930);
    // The same inventory passes through each format. For the page, the R and RR bonds are left out
    // of both sides of the comparison.
    for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Html}) {
        const bool page = format == ExportFormat::Html;
        SCOPED_TRACE(page ? "page" : "csv");
        const auto path = Path(page ? "round.htm" : "round.csv");
        ASSERT_EQ(ExportDocument(source, path, format), ExportOutcome::Written);
        tables.prompt.Clear();
        test::CTestDocument target;
        target.OnNewDocument();
        // The target's pricing month is 990, which is 10/2023 when 04/1941 is month 0, because
        // each imported bond is checked and priced against it.
        target.SetPricingDateForTest(990);
        EXPECT_EQ(ImportIntoDocument(path, target), ImportOutcome::Completed);
        EXPECT_EQ(Identities(target.GetBondList(), page), Identities(source.GetBondList(), page));
        EXPECT_TRUE(target.IsModified());
    }
}

TEST_F(DocumentInterchange, ExportLeavesTheInventoryAsItWas)
{
    Add(source, "A", "M", 100, 400);
    Add(source, "R", "RR", 1000, 500);
    source.SetModifiedFlag(false);
    std::filesystem::create_directory(Path("taken.htm"));
    // This Yes answers the confirmation that the first page export asks, since the RR bond is
    // current income.
    tables.prompt.SetNextAnswer(Answer::Yes);
    EXPECT_EQ(ExportDocument(source, Path("ok.htm"), ExportFormat::Html), ExportOutcome::Written);
    EXPECT_EQ(ExportDocument(source, Path("taken.htm"), ExportFormat::Html), ExportOutcome::Failed);
    EXPECT_EQ(ExportDocument(source, Path("ok.csv"), ExportFormat::Csv), ExportOutcome::Written);
    // Written and failed exports alike leave the modified flag, the transfer list and the bond
    // order untouched.
    EXPECT_FALSE(source.IsModified());
    EXPECT_TRUE(source.GetTransferList().IsEmpty());
    EXPECT_EQ(Serials(source.GetBondList()), "A R");
}

TEST_F(DocumentInterchange, ImportAddsThroughTheInventory)
{
    CHintRecorder hints;
    source.AddObserver(&hints);
    source.SetPricingDateForTest(700);
    {
        std::ofstream(Path("bonds.csv")) << "M,100,A,06/1975\nV,100,B,06/2010\nV,100,C,05/2003\nM,100,D,06/1975,,,,"
                                            ",,,,,,,too many\nM,100,E,06/1975\n";
    }
    EXPECT_EQ(ImportIntoDocument(Path("bonds.csv"), source), ImportOutcome::FormatError);
    EXPECT_EQ(Serials(source.GetBondList()), "A C");
    // One hint per added bond shows that the bonds went in through the document and not straight
    // into its list.
    EXPECT_EQ(hints.hints.size(), 2u);
    EXPECT_TRUE(source.IsModified());
    ASSERT_EQ(tables.prompt.shown().size(), 2u);
    EXPECT_EQ(tables.prompt.shown()[0].text, "Issue Date cannot exceed five years beyond the current pricing date.  "
                                             "Line 2.  Do you want to continue?");
    EXPECT_EQ(tables.prompt.shown()[1].text, "Line contained too many records or invalid file format.  Line 4.");
    source.RemoveObserver(&hints);
}

} // namespace
} // namespace tv
