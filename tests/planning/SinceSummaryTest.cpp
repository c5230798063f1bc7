#include "planning/SinceSummary.h"

#include "document/TallyvestDoc.h"
#include "engine/Month.h"
#include "tests/support/TableFixture.h"
#include "tools/tvxcrv/TableWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace tv {
namespace {

constexpr int First = MonthIndex(2000, 1);
constexpr int Last = MonthIndex(2010, 12);

class SinceSummaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvgen::WriteTables(tables.directory(), {First, Last});
        tables.Reload();
    }

    // A document of one bond priced for `month`.
    void Hold(const char* series, int denomination, int issue, BondStatus status = BondStatus::Active, int retire = -1)
    {
        std::string errorText;
        ASSERT_NE(document.SetPricingDate(Last, errorText), CTallyvestDoc::PricingChange::Refused);
        document.AddBond("S1", series, denomination, issue, 0.0, status, retire, errorText);
        ASSERT_EQ(errorText, "");
    }

    // The held interest total the document shows for `month`.
    double InterestFor(int month)
    {
        std::string errorText;
        document.SetPricingDate(month, errorText);
        double interest = 0.0;
        for (const auto& bond : document.GetBondList())
            if (bond->note != "NI" && bond->note != "NI*")
                interest += bond->interest;
        return interest;
    }

    test::CTableFixture tables{{2010, 12}};
    CTallyvestDoc document;
};

struct SinceCase {
    const char* name;
    const char* series;
    int denomination;
    int issue;
    BondStatus status;
    int retire;
    int from;
    int to;
    int stopped;  // the final maturity month listed, -1 none
    int penalty;  // the penalty's end listed, -1 none
    int cashable; // the first cashable month listed, -1 none
};

// Each case is one bond and one move; the months listed are where the event falls, and an event at
// `from` itself belongs to the move before.
TEST_F(SinceSummaryTest, EachEventFallsInTheMoveThatCrossesIt)
{
    const BondStatus Active = BondStatus::Active;
    const int Jun2005 = MonthIndex(2005, 6), Jul2004 = MonthIndex(2004, 7), Jul2008 = MonthIndex(2008, 7);
    const SinceCase cases[] = {
        {"matures inside", "M", 100, MonthIndex(1975, 6), Active, -1, MonthIndex(2005, 1), MonthIndex(2005, 12),
         Jun2005, -1, -1},
        {"matures on the later month", "M", 100, MonthIndex(1975, 6), Active, -1, MonthIndex(2005, 1), Jun2005, Jun2005,
         -1, -1},
        {"matured before", "M", 100, MonthIndex(1975, 6), Active, -1, Jun2005, MonthIndex(2006, 12), -1, -1, -1},
        {"too new, then cashable", "V", 50, MonthIndex(2003, 7), Active, -1, MonthIndex(2003, 12), MonthIndex(2004, 12),
         -1, -1, Jul2004},
        {"not issued, then cashable", "V", 100, MonthIndex(2005, 9), Active, -1, MonthIndex(2005, 1),
         MonthIndex(2006, 12), -1, -1, MonthIndex(2006, 9)},
        {"penalty ends inside", "V", 50, MonthIndex(2003, 7), Active, -1, MonthIndex(2008, 6), Jul2008, -1, Jul2008,
         -1},
        {"penalty ended at the earlier month", "V", 50, MonthIndex(2003, 7), Active, -1, Jul2008, MonthIndex(2008, 9),
         -1, -1, -1},
        {"current income: no penalty", "RR", 1000, MonthIndex(1998, 1), Active, -1, MonthIndex(2002, 12),
         MonthIndex(2003, 2), -1, -1, -1},
        {"cashed in between: nothing listed", "MM", 1000, MonthIndex(1990, 1), BondStatus::Cashed, MonthIndex(2005, 3),
         MonthIndex(2005, 1), MonthIndex(2005, 12), -1, -1, -1},
        {"cashed before maturing", "M", 100, MonthIndex(1975, 6), BondStatus::Cashed, MonthIndex(2005, 3),
         MonthIndex(2005, 1), MonthIndex(2005, 12), -1, -1, -1},
    };
    for (const SinceCase& c : cases) {
        SCOPED_TRACE(c.name);
        document.DeleteContents();
        Hold(c.series, c.denomination, c.issue, c.status, c.retire);
        const CSinceSummary summary = ComputeSinceSummary(document.GetBondList(), c.from, c.to);
        const auto monthOf = [](const std::vector<CSinceBond>& bonds) { return bonds.empty() ? -1 : bonds[0].month; };
        EXPECT_EQ(monthOf(summary.stoppedEarning), c.stopped);
        EXPECT_EQ(monthOf(summary.penaltyEnded), c.penalty);
        EXPECT_EQ(monthOf(summary.becameCashable), c.cashable);
        EXPECT_LE(summary.stoppedEarning.size() + summary.penaltyEnded.size() + summary.becameCashable.size(), 1u);
        // The value now idle is what the document shows for the stopped bond in the later month.
        const double beforeInterest = InterestFor(c.from);
        const double afterInterest = InterestFor(c.to);
        const double idle = c.stopped >= 0 ? document.GetBondList().GetAt(0)->value : 0.0;
        EXPECT_NEAR(summary.idleValue, idle, 0.005);
        // The interest earned: what the bond's interest grew by, up to its cash month when it was
        // cashed in between.
        EXPECT_NEAR(summary.interestEarned, afterInterest - beforeInterest, 0.005);
    }
}

TEST_F(SinceSummaryTest, CountsEveryBondAndTheirInterestTogether)
{
    Hold("M", 100, MonthIndex(1975, 6));
    Hold("M", 500, MonthIndex(1975, 9));
    Hold("V", 50, MonthIndex(2003, 7));
    const int from = MonthIndex(2004, 1), to = MonthIndex(2008, 12);
    const CSinceSummary summary = ComputeSinceSummary(document.GetBondList(), from, to);
    ASSERT_EQ(summary.stoppedEarning.size(), 2u);
    EXPECT_EQ(summary.stoppedEarning[1].row, 1);
    EXPECT_EQ(summary.penaltyEnded.size(), 1u);
    EXPECT_EQ(summary.becameCashable.size(), 1u);
    const double beforeInterest = InterestFor(from);
    const double afterInterest = InterestFor(to);
    EXPECT_NEAR(summary.interestEarned, afterInterest - beforeInterest, 0.005);
    EXPECT_NEAR(summary.idleValue, document.GetBondList().GetAt(0)->value + document.GetBondList().GetAt(1)->value,
                0.005);
    const std::string text = FormatSinceSummary(summary);
    EXPECT_NE(text.find("Value now idle: $"), std::string::npos) << text;
}

TEST_F(SinceSummaryTest, OnlyALaterMonthHasASummary)
{
    Hold("M", 100, MonthIndex(1975, 6));
    EXPECT_TRUE(ComputeSinceSummary(document.GetBondList(), MonthIndex(2006, 1), MonthIndex(2004, 1)).IsEmpty());
    EXPECT_TRUE(ComputeSinceSummary(document.GetBondList(), MonthIndex(2006, 1), MonthIndex(2006, 1)).IsEmpty());
}

// The document keeps each move of the pricing date to a later month until it is taken, once.
TEST_F(SinceSummaryTest, TheDocumentOffersEachLaterMoveOnce)
{
    Hold("M", 100, MonthIndex(1975, 6));
    const auto moveTo = [this](int month) {
        std::string errorText;
        EXPECT_NE(document.SetPricingDate(month, errorText), CTallyvestDoc::PricingChange::Refused);
    };
    struct Step {
        int month;
        int from; // the move offered after it, -1 none
    };
    const int a = MonthIndex(2004, 1), b = MonthIndex(2005, 6), c = MonthIndex(2003, 3);
    moveTo(a);
    (void)document.TakeLaterMove();
    const Step steps[] = {{b, a}, {b, -1}, {c, -1}, {a, c}};
    for (const Step& step : steps) {
        SCOPED_TRACE(MonthToText(step.month));
        moveTo(step.month);
        const auto move = document.TakeLaterMove();
        ASSERT_EQ(move.has_value(), step.from >= 0);
        if (move) {
            EXPECT_EQ(move->from, step.from);
            EXPECT_EQ(move->to, step.month);
        }
        EXPECT_FALSE(document.TakeLaterMove().has_value()); // once per move
    }
    // A move back drops a later move not yet taken.
    moveTo(b);
    moveTo(a);
    EXPECT_FALSE(document.TakeLaterMove().has_value());
}

// Opening a file priced earlier and accepting the current month is a move to a later month.
TEST_F(SinceSummaryTest, OpeningAFilePricedEarlierOffersTheMove)
{
    Hold("M", 100, MonthIndex(1975, 6));
    const int saved = MonthIndex(2004, 1);
    std::string errorText;
    ASSERT_EQ(document.SetPricingDate(saved, errorText), CTallyvestDoc::PricingChange::Repriced);
    const std::filesystem::path path = tables.directory() / "since.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "current month accepted" : "declined");
        tables.notice = CScriptedCurrentDateNotice(answer);
        CTallyvestDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(path));
        const auto move = opened.TakeLaterMove();
        ASSERT_EQ(move.has_value(), answer == Answer::Yes);
        if (move) {
            EXPECT_EQ(move->from, saved);
            EXPECT_EQ(move->to, MonthIndex(2010, 12));
        }
    }
}

} // namespace
} // namespace tv
