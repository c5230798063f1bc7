/*
 * Prices bonds end to end: each test writes small series tables, and CBond::Set validates and
 * prices a bond from them. The tests check issue price, value, interest, year-to-date interest,
 * rate, yield, next accrual and final maturity for accrual and current-income series. They also
 * show how cashed and matured bonds freeze or lose figures. Further tables pin the note codes
 * ComputeNote gives by age, series and status, and which notes allow cashing or exchange.
 */
#include "engine/Bond.h"
#include "engine/Month.h"
#include "engine/RedemptionTable.h"
#include "engine/TallyvestException.h"
#include "tests/support/TableFixture.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::CTableFixture;
using test::TableLine;

// An empty text gives -1.
int M(const char* text)
{
    return TextToMonth(text);
}

// The lines given, one a row. A table leaves out no month inside a run, so the months between two
// consecutive lines of the same issue month repeat the row before them.
std::string Rows(std::initializer_list<std::string> lines)
{
    std::string text;
    CCRV previous;
    for (const std::string& line : lines) {
        const CCRV row = ParseTableLine(line, TableLayout::Classic);
        // A gap is filled only between two consecutive lines of the same issue month. For example,
        // 764 then 766 for issue 717 adds a 765 row copying the 764 figures, which keeps the run
        // whole so the table is not refused.
        if (row.issueDate == previous.issueDate)
            for (int month = previous.redemptionDate + 1; month < row.redemptionDate; ++month)
                text += TableLine(month, previous.issueDate, previous.value, previous.yield, previous.rate,
                                  previous.nextAccrualDate) +
                        "\n";
        text += line + "\n";
        previous = row;
    }
    return text;
}

// Small tables covering 05/1941 through 12/2026, with rows written per case.
class Valuation : public ::testing::Test {
protected:
    // Index 1 is 05/1941 and 1028 is 12/2026. Every series file starts empty, and each test writes
    // the ones it needs.
    Valuation()
    {
        tables.WriteRange(1, 1028);
        tables.WriteEmptySeries();
    }
    // Set both checks and prices the bond, so a refusal fails the test and shows the error text.
    CBond Priced(const char* series, int denomination, int issue, int pricing, BondStatus status = BondStatus::Active,
                 int retire = -1, double deferred = 0.0)
    {
        CBond bond;
        std::string error;
        EXPECT_TRUE(bond.Set("S", series, denomination, issue, pricing, deferred, status, retire, error)) << error;
        return bond;
    }
    CTableFixture tables;
};

// $100 MM issued 01/2001 (717) and priced 03/2005 (767). With 4 units the issue price is 50, the
// value is 13.50 × 4 = 54 and the interest is 4. The 12/2004 (764) row gives 52, so year-to-date
// is 2. Final maturity is 360 months after issue.
TEST_F(Valuation, AccrualBondTakesItsRowAndTheYearStartRow)
{
    tables.Write("crvx_mm.txt",
                 Rows({TableLine(764, 717, 13.00, 3.10, 4.00, 767), TableLine(766, 717, 13.40, 3.15, 4.00, 767),
                       TableLine(767, 717, 13.50, 3.20, 4.10, 768)}));
    CBond bond = Priced("MM", 100, M("01/2001"), M("03/2005"));
    EXPECT_DOUBLE_EQ(bond.issuePrice, 50.0);
    EXPECT_DOUBLE_EQ(bond.value, 54.0);
    EXPECT_DOUBLE_EQ(bond.interest, 4.0);
    EXPECT_DOUBLE_EQ(bond.ytdInterest, 2.0) << "against the 12/2004 row";
    EXPECT_FLOAT_EQ(static_cast<float>(bond.rate), 4.10f);
    EXPECT_FLOAT_EQ(static_cast<float>(bond.yield), 3.20f);
    EXPECT_EQ(bond.nextAccrualDate, 768);
    EXPECT_EQ(bond.finalMaturityDate, M("01/2031"));
    EXPECT_EQ(bond.note, "P5*");
}

TEST_F(Valuation, TableThatCannotBeUsedLeavesTheBondAsItWas)
{
    tables.Write("crvx_mm.txt",
                 Rows({TableLine(764, 717, 13.00, 3.10, 4.00, 767), TableLine(767, 717, 13.50, 3.20, 4.10, 768)}));
    CBond bond = Priced("MM", 100, M("01/2001"), M("03/2005"));
    const CBond before = bond;
    // The 02/2005 row is gone: the table is refused when it is read again.
    tables.Write("crvx_mm.txt", TableLine(764, 717, 13.00, 3.10, 4.00, 767) + "\n" +
                                    TableLine(765, 717, 13.10, 3.10, 4.00, 767) + "\n" +
                                    TableLine(767, 717, 13.50, 3.20, 4.10, 768) + "\n");
    tables.Reload();
    std::string error;
    // The throw must leave every priced figure equal to the copy taken before it.
    EXPECT_THROW(bond.Reprice(bond, M("01/2005"), error), CTallyvestException);
    EXPECT_DOUBLE_EQ(bond.value, before.value);
    EXPECT_DOUBLE_EQ(bond.ytdInterest, before.ytdInterest);
    EXPECT_DOUBLE_EQ(bond.rate, before.rate);
    EXPECT_EQ(bond.nextAccrualDate, before.nextAccrualDate);
    EXPECT_EQ(bond.note, before.note);
}

TEST_F(Valuation, BondIssuedInThePricingYearEarnsAllItsInterestThisYear)
{
    // $50 MM issued 01/2005 (765): 12.60 × 2 − 25 = 0.2. No 12/2004 row exists for this issue
    // month, so year-to-date equals the whole interest.
    tables.Write("crvx_mm.txt", Rows({TableLine(765, 765, 12.50, 0, 4, 766), TableLine(767, 765, 12.60, 0, 4, 768)}));
    CBond bond = Priced("MM", 50, M("01/2005"), M("03/2005"));
    EXPECT_NEAR(bond.interest, 0.2, 1e-5);
    EXPECT_DOUBLE_EQ(bond.ytdInterest, bond.interest);
    EXPECT_EQ(bond.note, "NE*");
}

TEST_F(Valuation, MissingRowLeavesTheBondUnpricedWithItsProvisionalNote)
{
    CBond bond = Priced("TN", 50, M("06/1967"), M("05/1967"));
    EXPECT_EQ(bond.note, "NI");
    EXPECT_DOUBLE_EQ(bond.value, 0.0);
    EXPECT_EQ(bond.GetRateText(false), "NA");
    EXPECT_EQ(bond.finalMaturityDate, -1);

    // The TN file is empty, so a month after issue still finds no row, and issue price and next
    // accrual stay at 0 and -1.
    bond = Priced("TN", 50, M("06/1967"), M("06/1990"));
    EXPECT_DOUBLE_EQ(bond.issuePrice, 0.0);
    EXPECT_EQ(bond.nextAccrualDate, -1);
    EXPECT_EQ(bond.note, "MN") << "no final maturity yet, so the provisional note counts from month -1";
}

// Current-income rows use issue month 0. The rate comes from the period holding the pricing month,
// in ten-year steps from issue (06/1960, 06/1970). Value and issue price equal the face, and yield
// is -1.
TEST_F(Valuation, CurrentIncomeRateComesFromTheFirstRowOfTheTenYearPeriod)
{
    // 06/1960 priced 07/1975: the period began 06/1970 (index 350).
    tables.Write("crvx_r.txt", Rows({TableLine(340, 0, 0, 0, 3.00, 0), TableLine(349, 0, 0, 0, 3.50, 0),
                                     TableLine(350, 0, 0, 0, 4.00, 0), TableLine(351, 0, 0, 0, 4.50, 0)}));
    // Deferred interest is kept as passed. Final maturity is 06/1990, 360 months on, and the next
    // accrual, 12/1975, is the next six-month step after pricing counted from the 06/1960 issue.
    CBond bond = Priced("R", 1000, M("06/1960"), M("07/1975"), BondStatus::Active, -1, 25.0);
    EXPECT_FLOAT_EQ(static_cast<float>(bond.rate), 4.00f);
    EXPECT_DOUBLE_EQ(bond.value, 1000.0);
    EXPECT_DOUBLE_EQ(bond.issuePrice, 1000.0);
    EXPECT_DOUBLE_EQ(bond.interest, 0.0);
    EXPECT_DOUBLE_EQ(bond.yield, -1.0);
    EXPECT_DOUBLE_EQ(bond.deferredInterest, 25.0);
    EXPECT_EQ(bond.finalMaturityDate, M("06/1990"));
    EXPECT_EQ(bond.nextAccrualDate, M("12/1975"));
    EXPECT_EQ(bond.note, "");

    // The first row in file order at or after the period start wins, even out of order.
    tables.Write("crvx_r.txt", Rows({TableLine(360, 0, 0, 0, 9.00, 0), TableLine(350, 0, 0, 0, 4.00, 0),
                                     TableLine(359, 0, 0, 0, 4.00, 0)}));
    // Rows writes 360, 350, the filled 351-358, then 359. The first row at or after 350 in file
    // order is therefore 360, and its 9.00 is taken.
    tables.Reload();
    EXPECT_FLOAT_EQ(static_cast<float>(Priced("R", 1000, M("06/1960"), M("07/1975")).rate), 9.00f);
}

TEST_F(Valuation, CurrentIncomeNextAccrualEverySixMonthsFromIssue)
{
    // Priced 03/1995, the next six-month step from 01/1990 is 07/1995. Priced in 07/1995 itself,
    // it is already 01/1996.
    tables.Write("crvx_rr.txt", Rows({TableLine(585, 0, 0, 0, 7.00, 0)}));
    EXPECT_EQ(Priced("RR", 500, M("01/1990"), M("03/1995")).GetNextAccrualText(), "07/1995");
    EXPECT_EQ(Priced("RR", 500, M("01/1990"), M("07/1995")).GetNextAccrualText(), "01/1996");
}

TEST_F(Valuation, CashedBondFreezesAtItsCashMonth)
{
    const int issue = M("01/2001");
    tables.Write("crvx_mm.txt",
                 Rows({TableLine(764, issue, 13.00, 3, 4.00, 765), TableLine(765, issue, 13.10, 3, 4.01, 766),
                       TableLine(767, issue, 13.50, 3, 4.02, 768), TableLine(770, issue, 13.80, 3, 4.03, 771),
                       TableLine(787, issue, 15.00, 3, 4.04, 788)}));
    // Cash month 03/2005 is 767. Rows fills 766 from 765, and 768-769 and 771-786 from the lines
    // before them.
    const int cashed = M("03/2005");

    // Priced 01/2005, before the cash month, the bond is valued as held: 13.10 × 4 = 52.4, and
    // 52.4 − 52 from the 764 row gives 0.4 year-to-date.
    CBond before = Priced("MM", 100, issue, M("01/2005"), BondStatus::Cashed, cashed);
    EXPECT_EQ(before.note, "(CI)");
    EXPECT_NEAR(before.value, 52.4, 1e-5) << "priced as still held";
    EXPECT_NEAR(before.ytdInterest, 0.4, 1e-5);
    EXPECT_FLOAT_EQ(static_cast<float>(before.rate), 4.01f);
    EXPECT_EQ(before.nextAccrualDate, 766);
    EXPECT_EQ(before.finalMaturityDate, issue + 360);

    // After cashing, the figures freeze at the 03/2005 row. The value is 54, and year-to-date is
    // 54 − 52 = 2, because the year start comes from the cash month.
    CBond after = Priced("MM", 100, issue, M("06/2005"), BondStatus::Cashed, cashed);
    EXPECT_EQ(after.note, "CI");
    EXPECT_DOUBLE_EQ(after.value, 54.0) << "the 03/2005 value";
    EXPECT_DOUBLE_EQ(after.ytdInterest, 2.0) << "earned from 12/2004 to the cash month";
    EXPECT_EQ(after.GetRateText(false), "");
    EXPECT_EQ(after.finalMaturityDate, -1);
    EXPECT_EQ(after.nextAccrualDate, -1);

    // In 2006 the cash year is past, so year-to-date drops to 0 while the value stays 54.
    CBond twoYearsOn = Priced("MM", 100, issue, M("11/2006"), BondStatus::Cashed, cashed);
    EXPECT_DOUBLE_EQ(twoYearsOn.value, 54.0);
    EXPECT_DOUBLE_EQ(twoYearsOn.ytdInterest, 0.0);
}

TEST_F(Valuation, CashedBeforeAnyRowShowsZeroes)
{
    // Cashed 02/2005, before the 03/2005 issue, so there is no retire row. The frozen figures are
    // zero even though the 06/2005 row exists.
    const int issue = M("03/2005");
    tables.Write("crvx_mm.txt", Rows({TableLine(770, issue, 13.80, 3, 4.03, 771)}));
    CBond bond = Priced("MM", 100, issue, M("06/2005"), BondStatus::Cashed, M("02/2005"));
    EXPECT_EQ(bond.note, "CI");
    EXPECT_EQ(bond.GetValueText(false, false), "0.00");
    EXPECT_EQ(bond.GetInterestText(false, false), "0.00");
    EXPECT_EQ(bond.GetYtdInterestText(false, false), "0.00");
}

TEST_F(Valuation, MaturedBondsLoseTheirRateAndNextAccrual)
{
    const int issue = M("06/1973"); // matures 06/2003
    const int maturity = M("06/2003");
    // Rows fills every month from maturity to 09/2004 from the line before it, so the run is
    // whole.
    tables.Write("crvx_m.txt", Rows({TableLine(maturity, issue, 80.00, 6, 6.00, maturity),
                                     TableLine(M("07/2004"), issue, 80.00, 6, 0.00, 0),
                                     TableLine(M("09/2004"), issue, 80.00, 6, 0.00, 0)}));
    // At maturity the note is ME and the rate -2.0. At 07/2004, 13 months on, the note is MN, and
    // at 09/2004 it is MA with no next accrual.
    CBond atMaturity = Priced("M", 100, issue, maturity);
    EXPECT_EQ(atMaturity.finalMaturityDate, maturity);
    EXPECT_EQ(atMaturity.note, "ME");
    EXPECT_EQ(atMaturity.rate, -2.0);
    EXPECT_EQ(atMaturity.nextAccrualDate, maturity) << "kept: it is the maturity month, priced in that month";
    EXPECT_EQ(Priced("M", 100, issue, M("07/2004")).note, "MN");
    CBond ended = Priced("M", 100, issue, M("09/2004"));
    EXPECT_EQ(ended.note, "MA");
    EXPECT_EQ(ended.nextAccrualDate, -1);

    // A row whose next accrual lies past final maturity gives no next accrual at all.
    tables.Write("crvx_m.txt", Rows({TableLine(maturity, issue, 80.00, 6, 6.00, maturity + 1)}));
    tables.Reload();
    EXPECT_EQ(Priced("M", 100, issue, maturity).nextAccrualDate, -1);
}

TEST_F(Valuation, CurrentIncomeBondPastMaturity)
{
    // 08/1974 is index 400, so maturity 760 is 08/2004, the last exchange month. The bond is still
    // exchangeable then, and one month later its note is MA.
    const int issue = M("08/1974"); // matures 08/2004
    tables.Write("crvx_r.txt", Rows({TableLine(issue + 360, 0, 0, 0, 5.00, 0)}));
    CBond exchangeable = Priced("R", 500, issue, M("08/2004"));
    EXPECT_EQ(exchangeable.note, "ME");
    EXPECT_EQ(exchangeable.nextAccrualDate, M("08/2004")) << "capped at maturity, and priced in that month";
    EXPECT_TRUE(exchangeable.IsExchangeable(M("08/2004")));
    EXPECT_EQ(Priced("R", 500, issue, M("09/2004")).note, "MA");
    EXPECT_EQ(Priced("R", 500, issue, M("09/2004")).nextAccrualDate, -1);
}

// The cases pin the boundaries. NE* becomes P5* at 12 months for a 02/2003 issue but at 6 months
// for 01/2003. A 04/1997 issue has no P5 at 48 months, while a 05/1997 issue keeps it through
// month 59 and loses it at 60. MM from 01/1990 gets a star but 12/1989 does not. A retire month
// before pricing gives CI or EX, and one after pricing gives the bracketed form. RR reaches ME at
// 240 months.
TEST(Note, CodesByAgeSeriesAndStatus)
{
    const struct {
        const char* series;
        const char* issue;
        const char* pricing;
        int finalMaturity;
        BondStatus status;
        const char* retire;
        const char* note;
    } cases[] = {
        {"MM", "02/2003", "01/2004", 742 + 360, BondStatus::Active, "", "NE*"},
        {"MM", "02/2003", "02/2004", 742 + 360, BondStatus::Active, "", "P5*"},
        {"MM", "01/2003", "06/2003", 741 + 360, BondStatus::Active, "", "NE*"},
        {"MM", "01/2003", "07/2003", 741 + 360, BondStatus::Active, "", "P5*"},
        {"V", "02/2003", "01/2004", 742 + 360, BondStatus::Active, "", "NE*"},
        {"MM", "12/1989", "01/2005", 584 + 360, BondStatus::Active, "", ""},
        {"MM", "01/1990", "01/2005", 585 + 360, BondStatus::Active, "", "*"},
        {"MM", "01/1990", "01/2005", 585 + 360, BondStatus::Cashed, "01/2004", "CI"},
        {"MM", "01/1990", "01/2005", 585 + 360, BondStatus::Cashed, "02/2005", "(CI)"},
        {"MM", "01/1990", "01/2005", 585 + 360, BondStatus::Exchanged, "01/2004", "EX"},
        {"MM", "01/1990", "01/2005", 585 + 360, BondStatus::Exchanged, "02/2005", "(EX)"},
        {"MM", "04/1997", "04/2001", 672 + 360, BondStatus::Active, "", "*"},
        {"MM", "05/1997", "03/2002", 673 + 360, BondStatus::Active, "", "P5*"}, // 58 months
        {"MM", "05/1997", "04/2002", 673 + 360, BondStatus::Active, "", "P5*"}, // 59 months: the last with P5
        {"MM", "05/1997", "05/2002", 673 + 360, BondStatus::Active, "", "*"},
        {"M", "05/1970", "04/1970", -1, BondStatus::Active, "", "NI"},
        {"V", "05/2005", "04/2005", -1, BondStatus::Active, "", "NI"},
        {"TN", "06/1967", "06/1997", 314 + 360, BondStatus::Active, "", "ME"},
        {"TN", "06/1967", "07/1998", 314 + 360, BondStatus::Active, "", "MN"},
        {"V", "09/1998", "10/2028", 689 + 360, BondStatus::Active, "", "*"}, // V gets no code within a year
        {"V", "09/1998", "10/2029", 689 + 360, BondStatus::Active, "", "MA*"},
        {"RR", "01/1980", "01/2000", 465 + 240, BondStatus::Active, "", "ME"},
        {"RR", "01/1980", "12/1999", 465 + 240, BondStatus::Active, "", ""},
        {"R", "01/1970", "01/1972", 348 + 360, BondStatus::Active, "", ""}, // no P5 for current income
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.series << " " << c.issue << " priced " << c.pricing);
        EXPECT_EQ(ComputeNote(c.series, M(c.issue), M(c.pricing), c.finalMaturity, c.status, M(c.retire)), c.note);
    }
}

// Only series and note are set on each record. NE and NI are the notes that refuse cashing here.
// No case is exchangeable in 09/2004, after exchanges ended.
TEST(Eligibility, CashableAndExchangeableByNote)
{
    const struct {
        const char* series;
        const char* note;
        bool cashable;
        bool exchangeable; // priced 08/2004
    } cases[] = {
        {"M", "", true, true},      {"M", "NE", false, false},  {"MM", "NI*", false, false}, {"MM", "MN", true, false},
        {"MM", "MA*", true, false}, {"MM", "P5*", true, true},  {"TN", "ME", true, false},   {"V", "*", true, false},
        {"R", "ME", true, true},    {"RR", "EX", true, true},   {"R", "CI", true, true},     {"R", "", true, false},
        {"RR", "NE", false, false}, {"R", "(CI)", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.series << " '" << c.note << "'");
        CBond bond;
        bond.series = c.series;
        bond.note = c.note;
        EXPECT_EQ(bond.IsCashable(), c.cashable);
        EXPECT_EQ(bond.IsExchangeable(M("08/2004")), c.exchangeable);
        EXPECT_FALSE(bond.IsExchangeable(M("09/2004"))) << "no exchanges after 08/2004";
    }
}

} // namespace
} // namespace tv
