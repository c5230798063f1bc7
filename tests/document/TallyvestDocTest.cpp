#include "tests/document/DocumentTestSupport.h"

#include "document/TallyvestDocTemplate.h"
#include "engine/TallyvestException.h"

namespace tv {
namespace {

using test::CHintRecorder;
using test::DocumentTest;

class DocumentOperations : public DocumentTest {
protected:
    DocumentOperations()
    {
        document.pricingDate = 890; // 06/2015
        document.AddObserver(&views);
    }
    // Eight bonds "B1" .. "B8".
    void AddEight()
    {
        for (int i = 1; i <= 8; ++i)
            AddMM(document, "B" + std::to_string(i));
        document.SetModifiedFlag(false);
        views.hints.clear();
        views.removed.clear();
    }

    CTallyvestDoc document;
    CHintRecorder views;
};

TEST_F(DocumentOperations, AddBondRefusesIssueMonthsMoreThanFiveYearsAhead)
{
    struct Case {
        int32_t issueDate;
        const char* errorText;
        bool added;
        bool modified;
    };
    const Case cases[] = {
        {890 + 61, "Issue Date cannot exceed five years beyond the current pricing date.", false, false},
        {890 + 60, "", true, true},
        {400,
         "Impossible series/denomination/issue date selection.  Valid issue dates for $50 Series MM Bonds "
         "start on 01/1980.",
         false, true}, // a refusal of the record still marks the document modified
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.issueDate);
        CTallyvestDoc fresh;
        fresh.pricingDate = 890;
        CHintRecorder recorder;
        fresh.AddObserver(&recorder);
        std::string errorText;
        fresh.AddBond("s1", "MM", 50, c.issueDate, 0.0, BondStatus::Active, -1, errorText);
        EXPECT_EQ(errorText, c.errorText);
        EXPECT_EQ(fresh.bondList->GetCount(), c.added ? 1 : 0);
        EXPECT_EQ(fresh.IsModified(), c.modified);
        ASSERT_EQ(recorder.hints.size(), c.added ? 1u : 0u);
        if (c.added) {
            EXPECT_EQ(recorder.hints[0].first, HintBondAdded);
            EXPECT_EQ(recorder.hints[0].second, fresh.bondList->GetAt(0));
        }
    }
}

TEST_F(DocumentOperations, AddBondCopyPricesTheSourceInputsForThisDocument)
{
    CBond source;
    std::string errorText;
    ASSERT_TRUE(source.Set("c1", "MM", 100, 673, 700, 0.0, BondStatus::Cashed, 690, errorText));
    source.value = 999.0; // figures of another inventory are not copied
    source.note = "XX";
    document.AddBondCopy(source, errorText);
    ASSERT_EQ(document.bondList->GetCount(), 1);
    const CBond& copy = *document.bondList->GetAt(0);
    EXPECT_EQ(copy.serialNumber, "C1");
    EXPECT_EQ(copy.status, 1);
    EXPECT_EQ(copy.retireDate, 690);
    EXPECT_EQ(copy.value, 0.0);
    EXPECT_NE(copy.note, "XX");
}

TEST_F(DocumentOperations, DeleteRemovesFromTheLastPositionAndUndoBringsAllBack)
{
    AddEight();
    document.DeleteBonds({1, 4, 6});
    EXPECT_EQ(Serials(*document.bondList), "B1 B3 B4 B6 B8");
    EXPECT_EQ(document.bondList->GetCount(), 5);
    EXPECT_EQ(document.bondList->accrualCount, 5);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(Progress(document).events,
              (std::vector<std::string>{"open Deleting Bonds - Please Wait... 6", "step", "step", "step", "close"}));
    ASSERT_EQ(views.hints.size(), 1u);
    EXPECT_EQ(views.hints[0], std::make_pair(HintBondsDeleted, static_cast<const CBond*>(nullptr)));
    EXPECT_EQ(views.removed[0], (std::vector<int32_t>{1, 4, 6}));
    EXPECT_EQ(Serials(*document.undoList), "B1 B2 B3 B4 B5 B6 B7 B8");

    document.SetModifiedFlag(false);
    document.UndoLastChange();
    EXPECT_EQ(Serials(*document.bondList), "B1 B2 B3 B4 B5 B6 B7 B8");
    EXPECT_EQ(document.bondList->accrualCount, 8);
    EXPECT_TRUE(document.undoList->IsEmpty());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(views.hints.back(), std::make_pair(HintUndone, static_cast<const CBond*>(document.bondList->GetAt(0))));
    EXPECT_EQ(Progress(document).events.back(), "close");
    EXPECT_EQ(Progress(document).events[5], "open Updating Inventory - Please Wait... 5");
}

TEST_F(DocumentOperations, DeleteHintNamesOnlyThePositionsThatHeldABond)
{
    AddEight();
    document.DeleteBonds({6, 1, 1, 8, -1});
    EXPECT_EQ(Serials(*document.bondList), "B1 B3 B4 B5 B6 B8");
    ASSERT_EQ(views.removed.size(), 1u);
    EXPECT_EQ(views.removed[0], (std::vector<int32_t>{1, 6}));
    AddMM(document, "NEW");
    EXPECT_TRUE(views.removed.back().empty()); // only the delete hint names positions
}

TEST_F(DocumentOperations, TotalsFollowEachPricedFigureThroughDeleteAndUndo)
{
    struct Totals {
        double price, interest, value, ytd;
    };
    auto expectTotals = [&](const char* when, Totals t) {
        SCOPED_TRACE(when);
        EXPECT_DOUBLE_EQ(document.bondList->heldIssuePrice, t.price);
        EXPECT_DOUBLE_EQ(document.bondList->heldInterest, t.interest);
        EXPECT_DOUBLE_EQ(document.bondList->heldValue, t.value);
        EXPECT_DOUBLE_EQ(document.bondList->ytdInterestTotal, t.ytd);
    };
    AddEight(); // each $50: price $25.00, value $80.00, interest $55.00, $2.00 of it this year
    expectTotals("eight", {200, 440, 640, 16});
    document.DeleteBonds({1, 4, 6});
    expectTotals("five", {125, 275, 400, 10});
    document.UndoLastChange();
    expectTotals("undone", {200, 440, 640, 16});
}

TEST_F(DocumentOperations, UndoAfterDeleteAndAddLosesTheAddedBond)
{
    AddEight();
    document.DeleteBonds({0});
    AddMM(document, "NEW");
    document.UndoLastChange();
    EXPECT_EQ(Serials(*document.bondList), "B1 B2 B3 B4 B5 B6 B7 B8");
}

TEST_F(DocumentOperations, SortThenUndoRestoresTheOrder)
{
    AddEight();
    document.SortBonds(SortSerialNumber, SortNone, SortNone, true, false, true, true);
    EXPECT_EQ(Serials(*document.bondList), "B8 B7 B6 B5 B4 B3 B2 B1");
    EXPECT_EQ(Progress(document).events,
              (std::vector<std::string>{"open Sorting Inventory - Please Wait... 8", "close"}));
    EXPECT_EQ(views.hints.back(), std::make_pair(HintSorted, static_cast<const CBond*>(document.bondList->GetAt(0))));
    EXPECT_TRUE(document.IsModified());
    document.UndoLastChange();
    EXPECT_EQ(Serials(*document.bondList), "B1 B2 B3 B4 B5 B6 B7 B8");
}

TEST_F(DocumentOperations, ChangeBondSetsInPlaceOrReportsAMissingBond)
{
    AddEight();
    std::string errorText;
    document.ChangeBond("x9", "MM", 100, 700, 0.0, BondStatus::Active, -1, errorText, 2);
    EXPECT_EQ(errorText, "");
    EXPECT_EQ(document.bondList->GetAt(2)->serialNumber, "X9");
    EXPECT_EQ(document.bondList->GetAt(2)->denomination, 100);
    EXPECT_EQ(views.hints.back(),
              std::make_pair(HintBondChanged, static_cast<const CBond*>(document.bondList->GetAt(2))));

    // A refusal leaves the bond as it was; there is no five-year rule.
    document.ChangeBond("x9", "MM", 60, 700, 0.0, BondStatus::Active, -1, errorText, 2);
    EXPECT_NE(errorText, "");
    EXPECT_EQ(document.bondList->GetAt(2)->denomination, 100);
    errorText.clear();
    document.ChangeBond("x9", "MM", 100, 890 + 100, 0.0, BondStatus::Active, -1, errorText, 2);
    EXPECT_EQ(errorText, "");

    for (int32_t position : {-1, 8}) {
        SCOPED_TRACE(position);
        document.SetModifiedFlag(false);
        const size_t hintsBefore = views.hints.size();
        errorText.clear();
        document.ChangeBond("y", "MM", 50, 700, 0.0, BondStatus::Active, -1, errorText, position);
        EXPECT_EQ(errorText, "Bond not found");
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(views.hints.size(), hintsBefore);
    }
    EXPECT_EQ(document.bondList->accrualCount, 8);
}

TEST_F(DocumentOperations, RepriceAllKeepsTheLastRefusalAndHintsOnlyWithAParent)
{
    AddEight();
    std::string errorText;
    // A cashed bond cannot be priced once its cash month is after today.
    document.ChangeBond("c1", "MM", 50, 673, 0.0, BondStatus::Cashed, 900, errorText, 3);
    ASSERT_EQ(errorText, "");
    tables.SetToday({2015, 6}); // today 890: the cash month 900 is no longer valid
    document.pricingDate = 880;
    document.RepriceAll(errorText);
    EXPECT_EQ(errorText, "Valid cash dates are 05/1941 through 06/2015.");
    EXPECT_EQ(Progress(document).events.front(), "open Updating Inventory - Please Wait... 8");
    EXPECT_EQ(Progress(document).steps, 8);
    EXPECT_EQ(views.hints.back().first, HintBondChanged); // no hint without a parent
    EXPECT_TRUE(document.IsModified());

    int view = 0;
    errorText.clear();
    document.RepriceAll(errorText, &view);
    EXPECT_EQ(Progress(document).events[Progress(document).events.size() - 10],
              "open Updating Inventory - Please Wait... 16");
    EXPECT_EQ(Progress(document).lastParent, &view);
    EXPECT_EQ(views.hints.back(), std::make_pair(HintRepriced, static_cast<const CBond*>(document.bondList->GetAt(0))));
}

TEST_F(DocumentOperations, RepriceThatMeetsARefusedTableLeavesEveryBondAsItWas)
{
    document.pricingDate = 890;
    AddMM(document, "m1");
    std::string errorText;
    document.AddBond("v1", "V", 100, 800, 0.0, BondStatus::Active, -1, errorText);
    ASSERT_EQ(errorText, "");
    ASSERT_DOUBLE_EQ(document.bondList->GetAt(0)->value, 80.0);
    // The V rows of 09/2006 jump from 06/2015 to 08/2015: the table is refused when read.
    tables.Write("crvx_v.txt", test::TableLine(889, 800, 30.00, 3, 3, 890) + "\n" +
                                   test::TableLine(891, 800, 30.20, 3, 3, 892) + "\n");
    tables.Reload();
    document.SetModifiedFlag(false);
    const size_t hints = views.hints.size();
    document.pricingDate = 889;
    EXPECT_THROW(document.RepriceAll(errorText, &views), CTallyvestException);
    EXPECT_DOUBLE_EQ(document.bondList->GetAt(0)->value, 80.0) << "the MM bond repriced first is put back";
    EXPECT_EQ(document.bondList->GetAt(0)->GetYtdInterestText(false, false), "2.00");
    EXPECT_DOUBLE_EQ(document.bondList->heldValue, 80.0);
    EXPECT_DOUBLE_EQ(document.bondList->ytdInterestTotal, 2.0);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(views.hints.size(), hints);
}

TEST_F(DocumentOperations, ProgressRangesAreSixteenBitValues)
{
    document.DeleteBonds(std::vector<int32_t>(40000, 70000)); // positions past the end remove nothing
    EXPECT_EQ(Progress(document).events.front(), "open Deleting Bonds - Please Wait... 14464"); // 80000 - 65536
}

TEST(NewDocument, PricingDateIsTheCurrentMonthButNotBeyondTheTables)
{
    struct Case {
        YearMonth today;
        int32_t pricingDate;
    };
    for (const Case& c : {Case{{2020, 6}, 950}, Case{{2026, 12}, 1028}, Case{{2030, 1}, 1028}, Case{{1930, 1}, -135}}) {
        SCOPED_TRACE(c.pricingDate);
        test::CTableFixture tables(c.today);
        tables.WriteRange(1, 1028);
        CTallyvestDoc document;
        document.SetModifiedFlag();
        EXPECT_TRUE(document.OnNewDocument());
        EXPECT_EQ(document.pricingDate, c.pricingDate);
        EXPECT_TRUE(document.bondList->IsEmpty());
        EXPECT_FALSE(document.IsModified());
    }
}

TEST(DocTemplate, TextsAndUntitledNumbering)
{
    EXPECT_EQ(CTallyvestDocTemplate::GetDocString(CTallyvestDocTemplate::DocName), "Untitled ");
    EXPECT_EQ(CTallyvestDocTemplate::GetDocString(CTallyvestDocTemplate::FileNewName), "Tallyv");
    EXPECT_EQ(CTallyvestDocTemplate::GetDocString(CTallyvestDocTemplate::FilterName), "Tallyvest Files (*.tvx)");
    EXPECT_EQ(CTallyvestDocTemplate::GetDocString(CTallyvestDocTemplate::FilterExt), ".tvx");
    EXPECT_EQ(CTallyvestDocTemplate::GetDocString(CTallyvestDocTemplate::RegFileTypeId), "Tallyvest.Document");
    EXPECT_EQ(CTallyvestDocTemplate::GetDocString(CTallyvestDocTemplate::RegFileTypeName), "Tallyvest Document");
    CTallyvestDocTemplate docTemplate;
    EXPECT_EQ(docTemplate.NextUntitledTitle(), "Untitled 1");
    EXPECT_EQ(docTemplate.NextUntitledTitle(), "Untitled 2");
}

} // namespace
} // namespace tv
