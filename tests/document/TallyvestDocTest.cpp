/*
 * Exercises CTallyvestDoc through a test document on the fixture's tables: adding, copying,
 * changing, deleting, sorting and repricing bonds, and undoing the last change. Each operation is
 * checked on several outputs together: the bond list and its running totals, the modified flag,
 * the hints sent to an attached observer, and the recording progress window's events. Month values
 * are indices in which 1 is 05/1941, so 890 is 06/2015 and 1028 is 12/2026. Transfer blocks, a new
 * document's pricing date and the template's strings and untitled numbering are checked as well.
 */
#include "tests/document/DocumentTestSupport.h"

#include "document/TallyvestDocTemplate.h"
#include "engine/TallyvestException.h"
#include "tests/support/TestDocument.h"

namespace tv {
namespace {

using test::CHintRecorder;
using test::DocumentTest;

class DocumentOperations : public DocumentTest {
protected:
    // Every test starts priced for 06/2015, the only month with MM rows, and with the recorder
    // attached so that each hint is captured.
    DocumentOperations()
    {
        document.SetPricingDateForTest(890); // 06/2015
        document.AddObserver(&views);
    }
    // Eight bonds "B1" .. "B8".
    void AddEight()
    {
        for (int i = 1; i <= 8; ++i)
            AddMM(document, "B" + std::to_string(i));
        // The eight bonds sit at positions 0 .. 7 with B1 at 0; clearing the flag and the
        // recordings lets each test see only the effects of its own operation.
        document.SetModifiedFlag(false);
        views.hints.clear();
        views.removed.clear();
    }

    test::CTestDocument document;
    CHintRecorder views;
};

// With the pricing month at 890, 950 is exactly five years ahead and accepted, while 951 is
// refused before anything changes. Month 400 comes before MM bonds exist, so the bond itself
// refuses it after the document is already marked modified. Neither refusal sends a hint.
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
        // A fresh document per case keeps each count, hint and modified flag independent of the
        // other cases.
        test::CTestDocument fresh;
        fresh.SetPricingDateForTest(890);
        CHintRecorder recorder;
        fresh.AddObserver(&recorder);
        std::string errorText;
        fresh.AddBond("s1", "MM", 50, c.issueDate, 0.0, BondStatus::Active, -1, errorText);
        EXPECT_EQ(errorText, c.errorText);
        EXPECT_EQ(fresh.GetBondList().GetCount(), c.added ? 1 : 0);
        EXPECT_EQ(fresh.IsModified(), c.modified);
        ASSERT_EQ(recorder.hints.size(), c.added ? 1u : 0u);
        if (c.added) {
            EXPECT_EQ(recorder.hints[0].first, HintBondAdded);
            EXPECT_EQ(recorder.hints[0].second, fresh.GetBondList().GetAt(0));
        }
    }
}

// Only the source's inputs are taken. The serial comes back upper-cased and the cashed status and
// retire month 690 are kept, while value and note come from pricing in this document.
TEST_F(DocumentOperations, AddBondCopyPricesTheSourceInputsForThisDocument)
{
    CBond source;
    std::string errorText;
    ASSERT_TRUE(source.Set("c1", "MM", 100, 673, 700, 0.0, BondStatus::Cashed, 690, errorText));
    source.value = 999.0; // figures of another inventory are not copied
    source.note = "XX";
    document.AddBondCopy(source, errorText);
    ASSERT_EQ(document.GetBondList().GetCount(), 1);
    const CBond& copy = *document.GetBondList().GetAt(0);
    EXPECT_EQ(copy.serialNumber, "C1");
    EXPECT_EQ(copy.status, 1);
    EXPECT_EQ(copy.retireDate, 690);
    EXPECT_EQ(copy.value, 0.0);
    EXPECT_NE(copy.note, "XX");
}

// Positions are zero-based, so {1, 4, 6} removes B2, B5 and B7. The bar opens with range 6, twice
// the three positions, and steps once per removed bond. The undo list holds the whole list from
// before the delete. Undoing puts all eight back, marks the document modified and sends HintUndone
// with the first bond.
TEST_F(DocumentOperations, DeleteRemovesFromTheLastPositionAndUndoBringsAllBack)
{
    AddEight();
    document.DeleteBonds({1, 4, 6});
    EXPECT_EQ(Serials(document.GetBondList()), "B1 B3 B4 B6 B8");
    EXPECT_EQ(document.GetBondList().GetCount(), 5);
    EXPECT_EQ(document.GetBondList().accrualCount, 5);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(Progress(document).events,
              (std::vector<std::string>{"open Deleting Bonds - Please Wait... 6", "step", "step", "step", "close"}));
    ASSERT_EQ(views.hints.size(), 1u);
    EXPECT_EQ(views.hints[0], std::make_pair(HintBondsDeleted, static_cast<const CBond*>(nullptr)));
    EXPECT_EQ(views.removed[0], (std::vector<int32_t>{1, 4, 6}));
    EXPECT_EQ(Serials(document.GetUndoList()), "B1 B2 B3 B4 B5 B6 B7 B8");

    document.SetModifiedFlag(false);
    document.UndoLastChange();
    EXPECT_EQ(Serials(document.GetBondList()), "B1 B2 B3 B4 B5 B6 B7 B8");
    EXPECT_EQ(document.GetBondList().accrualCount, 8);
    EXPECT_TRUE(document.GetUndoList().IsEmpty());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(views.hints.back(),
              std::make_pair(HintUndone, static_cast<const CBond*>(document.GetBondList().GetAt(0))));
    EXPECT_EQ(Progress(document).events.back(), "close");
    // The delete produced events 0 to 4, so the undo's bar opens at index 5.
    EXPECT_EQ(Progress(document).events[5], "open Updating Inventory - Please Wait... 5");
}

// Position 8 is past the last of eight bonds, -1 is before the first, and the repeated 1 counts
// once, so only B2 and B7 go. The hint lists the positions actually removed in ascending order.
TEST_F(DocumentOperations, DeleteHintNamesOnlyThePositionsThatHeldABond)
{
    AddEight();
    document.DeleteBonds({6, 1, 1, 8, -1});
    EXPECT_EQ(Serials(document.GetBondList()), "B1 B3 B4 B5 B6 B8");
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
        EXPECT_DOUBLE_EQ(document.GetBondList().heldIssuePrice, t.price);
        EXPECT_DOUBLE_EQ(document.GetBondList().heldInterest, t.interest);
        EXPECT_DOUBLE_EQ(document.GetBondList().heldValue, t.value);
        EXPECT_DOUBLE_EQ(document.GetBondList().ytdInterestTotal, t.ytd);
    };
    // At $40.00 per $25 now and $39.00 at the year's start, a $50 bond is worth $80.00, $78.00 at
    // the year's start. With the $25.00 price that gives $55.00 of interest and $2.00 this year.
    // Eight bonds give 200/440/640/16 and five give 125/275/400/10.
    AddEight(); // each $50: price $25.00, value $80.00, interest $55.00, $2.00 of it this year
    expectTotals("eight", {200, 440, 640, 16});
    document.DeleteBonds({1, 4, 6});
    expectTotals("five", {125, 275, 400, 10});
    document.UndoLastChange();
    expectTotals("undone", {200, 440, 640, 16});
}

// Undo restores the list saved by the delete, so a bond added after it is lost.
TEST_F(DocumentOperations, UndoAfterDeleteAndAddLosesTheAddedBond)
{
    AddEight();
    document.DeleteBonds({0});
    AddMM(document, "NEW");
    document.UndoLastChange();
    EXPECT_EQ(Serials(document.GetBondList()), "B1 B2 B3 B4 B5 B6 B7 B8");
}

TEST_F(DocumentOperations, SortThenUndoRestoresTheOrder)
{
    AddEight();
    // With these flags the serial sort runs descending. One bar with range 8 opens and closes with
    // no steps between, and undo restores the insertion order.
    document.SortBonds(SortSerialNumber, SortNone, SortNone, true, false, true, true);
    EXPECT_EQ(Serials(document.GetBondList()), "B8 B7 B6 B5 B4 B3 B2 B1");
    EXPECT_EQ(Progress(document).events,
              (std::vector<std::string>{"open Sorting Inventory - Please Wait... 8", "close"}));
    EXPECT_EQ(views.hints.back(),
              std::make_pair(HintSorted, static_cast<const CBond*>(document.GetBondList().GetAt(0))));
    EXPECT_TRUE(document.IsModified());
    document.UndoLastChange();
    EXPECT_EQ(Serials(document.GetBondList()), "B1 B2 B3 B4 B5 B6 B7 B8");
}

TEST_F(DocumentOperations, ChangeBondSetsInPlaceOrReportsAMissingBond)
{
    AddEight();
    std::string errorText;
    // Position 2 is replaced in place and HintBondChanged names that bond; afterwards a
    // denomination of 60 is refused, and an issue month 100 months past the pricing month is
    // accepted.
    document.ChangeBond("x9", "MM", 100, 700, 0.0, BondStatus::Active, -1, errorText, 2);
    EXPECT_EQ(errorText, "");
    EXPECT_EQ(document.GetBondList().GetAt(2)->serialNumber, "X9");
    EXPECT_EQ(document.GetBondList().GetAt(2)->denomination, 100);
    EXPECT_EQ(views.hints.back(),
              std::make_pair(HintBondChanged, static_cast<const CBond*>(document.GetBondList().GetAt(2))));

    // A refusal leaves the bond as it was; there is no five-year rule.
    document.ChangeBond("x9", "MM", 60, 700, 0.0, BondStatus::Active, -1, errorText, 2);
    EXPECT_NE(errorText, "");
    EXPECT_EQ(document.GetBondList().GetAt(2)->denomination, 100);
    errorText.clear();
    document.ChangeBond("x9", "MM", 100, 890 + 100, 0.0, BondStatus::Active, -1, errorText, 2);
    EXPECT_EQ(errorText, "");

    // Positions -1 and 8 hold no bond. The call reports Bond not found and sends no hint, yet it
    // still sets the modified flag.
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
    // The count stays 8 because every change replaced a bond rather than adding or dropping one.
    EXPECT_EQ(document.GetBondList().accrualCount, 8);
}

// RepriceAll keeps going past a refused bond and leaves the last refusal's text in errorText.
// Without a parent window it sends no hint, so the last hint recorded is still the one from
// ChangeBond.
TEST_F(DocumentOperations, RepriceAllKeepsTheLastRefusalAndHintsOnlyWithAParent)
{
    AddEight();
    std::string errorText;
    // A cashed bond cannot be priced once its cash month is after today.
    document.ChangeBond("c1", "MM", 50, 673, 0.0, BondStatus::Cashed, 900, errorText, 3);
    ASSERT_EQ(errorText, "");
    tables.SetToday({2015, 6}); // today 890: the cash month 900 is no longer valid
    document.SetPricingDateForTest(880);
    document.RepriceAll(errorText);
    EXPECT_EQ(errorText, "Valid cash dates are 05/1941 through 06/2015.");
    EXPECT_EQ(Progress(document).events.front(), "open Updating Inventory - Please Wait... 8");
    // There is one step per bond, eight in all.
    EXPECT_EQ(Progress(document).steps, 8);
    EXPECT_EQ(views.hints.back().first, HintBondChanged); // no hint without a parent
    EXPECT_TRUE(document.IsModified());

    const ParentWindow view = SomeParentWindow();
    errorText.clear();
    document.RepriceAll(errorText, view);
    // With a parent the call adds ten events, so its open sits ten from the end. They are an open
    // with range 16 (twice the eight bonds), eight steps and a close.
    EXPECT_EQ(Progress(document).events[Progress(document).events.size() - 10],
              "open Updating Inventory - Please Wait... 16");
    EXPECT_EQ(Progress(document).lastParent, view);
    EXPECT_EQ(views.hints.back(),
              std::make_pair(HintRepriced, static_cast<const CBond*>(document.GetBondList().GetAt(0))));
}

// SetPricingDate returns Unchanged for the current month. A month outside 1 .. 1028 is Refused and
// the month stays as it was. Any other month is Repriced. The cases run in order, so the last one
// moves back from 1028 to 890 and is a real reprice.
TEST_F(DocumentOperations, SetPricingDateChecksTheMonthThenRepricesAsTheViewDoes)
{
    AddEight();
    using Change = CTallyvestDoc::PricingChange;
    struct Case {
        int32_t month;
        Change change;
        const char* errorText; // null: not checked
        int32_t pricingDate;
    };
    const Case cases[] = {
        {890, Change::Unchanged, "", 890},
        {1029, Change::Refused, "Valid redemption dates are 05/1941 through 12/2026.", 890},
        {0, Change::Refused, "Valid redemption dates are 05/1941 through 12/2026.", 890},
        {1028, Change::Repriced, nullptr, 1028},
        {890, Change::Repriced, "", 890},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        document.SetModifiedFlag(false);
        views.hints.clear();
        const size_t events = Progress(document).events.size();
        std::string errorText;
        EXPECT_EQ(document.SetPricingDate(c.month, errorText), c.change);
        if (c.errorText) {
            EXPECT_EQ(errorText, c.errorText);
        }
        EXPECT_EQ(document.GetPricingDate(), c.pricingDate);
        const bool repriced = c.change == Change::Repriced;
        EXPECT_EQ(document.IsModified(), repriced);
        // A reprice of eight bonds adds ten events: open, eight steps, close; a refusal or an
        // unchanged month adds none.
        EXPECT_EQ(Progress(document).events.size() - events, repriced ? 10u : 0u);
        if (repriced) {
            // Also without a parent the bar and the hint are those of the view's field.
            EXPECT_EQ(Progress(document).events[events], "open Updating Inventory - Please Wait... 16");
            EXPECT_EQ(views.hints, (std::vector{std::make_pair(HintRepriced, document.GetBondList().GetAt(0))}));
        } else {
            EXPECT_TRUE(views.hints.empty());
        }
    }
    EXPECT_DOUBLE_EQ(document.GetBondList().GetAt(0)->value, 80.0) << "priced again for 06/2015";
}

TEST_F(DocumentOperations, TransferCarriesCopiesOfTheChosenBondsAndNothingOfABrokenBlock)
{
    AddEight();
    const std::vector<int32_t> positions = {1, 4, 99}; // 99 holds no bond
    // Position 99 holds no bond, so the block carries only B2 and B5. It leaves as a byte string,
    // and the source's bond list and transfer list stay as they were.
    const std::string block = document.CopyBondsToTransfer(positions);
    EXPECT_TRUE(document.GetTransferList().IsEmpty()) << "the copies leave the document as bytes";
    EXPECT_EQ(Serials(document.GetBondList()), "B1 B2 B3 B4 B5 B6 B7 B8");

    test::CTestDocument other;
    other.SetPricingDateForTest(890);
    std::string errorText;
    // Reading fills the other document's transfer list with copies priced there, $80.00 at
    // 06/2015, and leaves its bond list alone.
    ASSERT_TRUE(other.ReadTransferBlock(block, errorText)) << errorText;
    EXPECT_EQ(Serials(other.GetTransferList()), "B2 B5");
    EXPECT_DOUBLE_EQ(other.GetTransferList().GetAt(0)->value, 80.0);
    EXPECT_TRUE(other.GetBondList().IsEmpty()) << "a paste adds them one by one";

    // A block one byte short is refused, and the refusal also empties a transfer list filled by an
    // earlier read.
    EXPECT_FALSE(other.ReadTransferBlock(block.substr(0, block.size() - 1), errorText));
    EXPECT_TRUE(other.GetTransferList().IsEmpty());
    ASSERT_TRUE(other.ReadTransferBlock(block, errorText));
    other.ClearTransfer();
    EXPECT_TRUE(other.GetTransferList().IsEmpty());
}

TEST_F(DocumentOperations, RepriceThatMeetsARefusedTableLeavesEveryBondAsItWas)
{
    document.SetPricingDateForTest(890);
    AddMM(document, "m1");
    std::string errorText;
    document.AddBond("v1", "V", 100, 800, 0.0, BondStatus::Active, -1, errorText);
    ASSERT_EQ(errorText, "");
    ASSERT_DOUBLE_EQ(document.GetBondList().GetAt(0)->value, 80.0);
    // The V rows of 09/2006 jump from 06/2015 to 08/2015: the table is refused when read.
    tables.Write("crvx_v.txt", test::TableLine(889, 800, 30.00, 3, 3, 890) + "\n" +
                                   test::TableLine(891, 800, 30.20, 3, 3, 892) + "\n");
    tables.Reload();
    document.SetModifiedFlag(false);
    const size_t hints = views.hints.size();
    // Setting 889 reprices the MM bond first and then throws on the refused V table. Every bond,
    // the totals, the pricing month, the modified flag and the hint count are then as they were
    // before the call.
    EXPECT_THROW(document.SetPricingDate(889, errorText), CTallyvestException);
    EXPECT_EQ(document.GetPricingDate(), 890) << "the inventory stays at its month";
    EXPECT_DOUBLE_EQ(document.GetBondList().GetAt(0)->value, 80.0) << "the MM bond repriced first is put back";
    EXPECT_EQ(document.GetBondList().GetAt(0)->GetYtdInterestText(false, false), "2.00");
    EXPECT_DOUBLE_EQ(document.GetBondList().heldValue, 80.0);
    EXPECT_DOUBLE_EQ(document.GetBondList().ytdInterestTotal, 2.0);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(views.hints.size(), hints);
}

TEST_F(DocumentOperations, ProgressRangesAreSixteenBitValues)
{
    // 40000 positions of 70000 remove nothing. The range is twice the positions given, 80000, and
    // only its low 16 bits reach the bar.
    document.DeleteBonds(std::vector<int32_t>(40000, 70000)); // positions past the end remove nothing
    EXPECT_EQ(Progress(document).events.front(), "open Deleting Bonds - Please Wait... 14464"); // 80000 - 65536
}

// A new document is priced for today's month, capped at 1028, so 06/2020 gives 890 + 60 = 950.
// There is no lower bound: 01/1930 is 136 months before month 1 and gives -135.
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
        test::CTestDocument document;
        document.SetModifiedFlag();
        // OnNewDocument empties the list and clears the modified flag set just before it.
        EXPECT_TRUE(document.OnNewDocument());
        EXPECT_EQ(document.GetPricingDate(), c.pricingDate);
        EXPECT_TRUE(document.GetBondList().IsEmpty());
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
    // Each template numbers its untitled documents from 1 and counts up by one on every call.
    EXPECT_EQ(docTemplate.NextUntitledTitle(), "Untitled 1");
    EXPECT_EQ(docTemplate.NextUntitledTitle(), "Untitled 2");
}

} // namespace
} // namespace tv
