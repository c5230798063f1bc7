/*
 * Tests CBond::Set, which checks a bond's series, denomination, issue, pricing and retire months
 * and deferred interest. When every check passes it stores the normalised inputs and returns true.
 * On a refusal it returns false and writes the failing check's message to its error argument. A
 * table-driven test covers refusals and boundary months. Further tests cover cash and exchange
 * dates ending at the fixture's current month, the fields Set stores, and the text getters for
 * value, rate, yield, denomination and months.
 */
#include "engine/Bond.h"
#include "engine/Month.h"
#include "tests/support/TableFixture.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::CTableFixture;

// Tables that cover 01/1980 through 12/2026 but hold no rows: validation only.
class BondValidation : public ::testing::Test {
protected:
    // {2026, 12} has the shape SetToday takes, and the cash-date messages end at 12/2026 until
    // SetToday moves that end; the pricing range stays the one WriteRange gives.
    BondValidation() : tables({2026, 12})
    {
        // In the month index 0 is 04/1941, so 465 is 01/1980 and 1028 is 12/2026, the bounds the
        // range messages quote.
        tables.WriteRange(465, 1028);
        // The series files exist but hold no rows, so accepted cases return true even though there
        // is nothing to price against.
        tables.WriteEmptySeries();
    }
    CTableFixture tables;
};

// Each entry is one Set call. An empty retire text becomes month -1, and an empty error means Set
// must accept the bond and leave the error string alone.
struct ValidationCase {
    const char* name;
    const char* series;
    int denomination;
    const char* issue;
    const char* pricing;
    double deferred;
    BondStatus status;
    const char* retire;
    const char* error; // empty when the bond is accepted
};

// Series MM and Series V share one denomination message, so both the MM case and the V case expect
// it.
const char* const mmDenominations = "Impossible series/denomination selection.  Valid denominations for Series MM and "
                                    "Series V Bonds are $50, $75, $100, $200, $500, $1000, $5000 and $10000.";

// Most cases trip a single check; where two could, the order shows. MM $25 issued 01/1970 is both
// an invalid denomination and before the MM start, and the denomination message wins. Unreadable
// month text reads as -1 and fails its range. Deferred interest is capped at face only for R and
// RR: 500.00 passes on a $500 R and 500.01 fails, and the cap is printed with separators. A
// $10,000 V must be issued by 01/2008 but a $5,000 V need not be, and each closing issue month is
// itself accepted.
const ValidationCase validationCases[] = {
    {"pricing before the range", "MM", 100, "01/1990", "12/1979", 0, BondStatus::Active, "",
     "Valid redemption dates are 01/1980 through 12/2026."},
    {"pricing after the range", "MM", 100, "01/1990", "01/2027", 0, BondStatus::Active, "",
     "Valid redemption dates are 01/1980 through 12/2026."},
    {"unreadable pricing month", "MM", 100, "01/1990", "2005", 0, BondStatus::Active, "",
     "Valid redemption dates are 01/1980 through 12/2026."},
    {"cashed in the future", "MM", 100, "01/1990", "01/2000", 0, BondStatus::Cashed, "01/2027",
     "Valid cash dates are 01/1980 through 12/2026."},
    {"cashed without a month", "MM", 100, "01/1990", "01/2000", 0, BondStatus::Cashed, "",
     "Valid cash dates are 01/1980 through 12/2026."},
    {"exchanged after exchanges ended", "M", 100, "01/1970", "01/2000", 0, BondStatus::Exchanged, "09/2004",
     "Valid exchange dates are 01/1980 through 08/2004."},
    {"exchanged before the range", "M", 100, "01/1970", "01/2000", 0, BondStatus::Exchanged, "12/1979",
     "Valid exchange dates are 01/1980 through 12/2026."},
    {"M denomination", "M", 30, "01/1970", "01/2000", 0, BondStatus::Active, "",
     "Impossible series/denomination selection.  Valid denominations for Series M Bonds are $10, $25, $50, $75, $100, "
     "$200, $500, $1000 and $10000."},
    {"MM denomination before the issue month", "MM", 25, "01/1970", "01/2000", 0, BondStatus::Active, "",
     mmDenominations},
    {"V denomination", "V", 25, "01/2000", "01/2005", 0, BondStatus::Active, "", mmDenominations},
    {"TN denomination", "TN", 10, "01/1968", "01/2000", 0, BondStatus::Active, "",
     "Impossible series/denomination selection.  Valid denominations for Thrift Notes sare $25, $50, $75 and $100."},
    {"R denomination", "R", 100, "01/1970", "01/2000", 0, BondStatus::Active, "",
     "Impossible series/denomination selection.  Valid denominations for Series R and Series RR Bonds are $500, "
     "$1000, $5000 and $10000."},
    {"R deferred equal to the face", "R", 500, "01/1970", "01/2000", 500.00, BondStatus::Active, "", ""},
    {"R deferred above the face", "R", 500, "01/1970", "01/2000", 500.01, BondStatus::Active, "",
     "Deferred interest cannot be greater than 500."},
    {"RR deferred with separators", "RR", 1000, "01/1990", "01/2000", 1000.01, BondStatus::Active, "",
     "Deferred interest cannot be greater than 1,000."},
    {"MM deferred is not limited", "MM", 50, "01/1990", "01/2000", 5000, BondStatus::Active, "", ""},
    {"$75 M before 1964", "M", 75, "04/1964", "01/2000", 0, BondStatus::Active, "",
     "Impossible series/denomination/issue date selection.  Valid issue dates for $75 Series M Bonds are 05/1964 "
     "through 06/1980."},
    {"$75 M in 05/1964", "M", 75, "05/1964", "01/2000", 0, BondStatus::Active, "", ""},
    {"$10 M after 1950", "M", 10, "04/1950", "01/2000", 0, BondStatus::Active, "",
     "Impossible series/denomination/issue date selection.  Valid issue dates for $10 Series M Bonds are 06/1944 "
     "through 03/1950."},
    {"$10,000 M before 1952", "M", 10000, "04/1952", "01/2000", 0, BondStatus::Active, "",
     "Impossible series/denomination/issue date selection.  Valid issue dates for $10,000 Series M Bonds are 05/1952 "
     "through 06/1980."},
    {"$200 M before 10/1945", "M", 200, "09/1945", "01/2000", 0, BondStatus::Active, "",
     "Impossible series/denomination/issue date selection.  Valid issue dates for $200 Series M Bonds are 10/1945 "
     "through 06/1980."},
    {"$100 M after 06/1980", "M", 100, "07/1980", "01/2000", 0, BondStatus::Active, "",
     "Impossible series/denomination/issue date selection.  Valid issue dates for $100 Series M Bonds are 05/1941 "
     "through 06/1980."},
    {"TN after 10/1970", "TN", 50, "11/1970", "01/2000", 0, BondStatus::Active, "",
     "Impossible series/denomination/issue date selection.  Valid issue dates for $50 Thrift Notes are 05/1967 "
     "through 10/1970."},
    {"MM before 1980", "MM", 1000, "12/1979", "01/2000", 0, BondStatus::Active, "",
     "Impossible series/denomination/issue date selection.  Valid issue dates for $1,000 Series MM Bonds start on "
     "01/1980."},
    {"$200 V before 05/1999", "V", 200, "09/1998", "01/2005", 0, BondStatus::Active, "",
     "Impossible series/denomination/issue date selection.  Valid issue dates for $200 Series V Bonds start on "
     "05/1999."},
    {"$10,000 V after 01/2008", "V", 10000, "02/2008", "01/2010", 0, BondStatus::Active, "",
     "Impossible series/denomination/issue date selection.  Valid issue dates for $10,000 Series V Bonds are 05/1999 "
     "through 01/2008."},
    {"$5,000 V after 01/2008", "V", 5000, "02/2008", "01/2010", 0, BondStatus::Active, "", ""},
    {"V before 09/1998", "V", 50, "08/1998", "01/2005", 0, BondStatus::Active, "",
     "Impossible series/denomination/issue date selection.  Valid issue dates for $50 Series V Bonds start on "
     "09/1998."},
    {"R after 1979", "R", 500, "01/1980", "01/2000", 0, BondStatus::Active, "",
     "Impossible series/denomination/issue date selection.  Valid issue dates for $500 Series R Bonds are 06/1952 "
     "through 12/1979."},
    {"RR after 08/2004", "RR", 500, "09/2004", "01/2010", 0, BondStatus::Active, "",
     "Impossible series/denomination/issue date selection.  Valid issue dates for $500 Series RR Bonds are 01/1980 "
     "through 08/2004."},
    {"unreadable issue month", "RR", 500, "xx", "01/2010", 0, BondStatus::Active, "",
     "Impossible series/denomination/issue date selection.  Valid issue dates for $500 Series RR Bonds are 01/1980 "
     "through 08/2004."},
    {"lower-case code skips the series checks", "mm", 25, "01/1970", "01/2000", 0, BondStatus::Active, "", ""},
    // The last issue month of each limited series and denomination is accepted.
    {"$100 M in 06/1980", "M", 100, "06/1980", "01/2000", 0, BondStatus::Active, "", ""},
    {"$10 M in 03/1950", "M", 10, "03/1950", "01/2000", 0, BondStatus::Active, "", ""},
    {"$10,000 M in 06/1980", "M", 10000, "06/1980", "01/2000", 0, BondStatus::Active, "", ""},
    {"$75 M in 06/1980", "M", 75, "06/1980", "01/2000", 0, BondStatus::Active, "", ""},
    {"$200 M in 06/1980", "M", 200, "06/1980", "01/2000", 0, BondStatus::Active, "", ""},
    {"TN in 10/1970", "TN", 50, "10/1970", "01/2000", 0, BondStatus::Active, "", ""},
    {"$10,000 V in 01/2008", "V", 10000, "01/2008", "01/2010", 0, BondStatus::Active, "", ""},
    {"R in 12/1979", "R", 500, "12/1979", "01/2000", 0, BondStatus::Active, "", ""},
    {"RR in 08/2004", "RR", 500, "08/2004", "01/2010", 0, BondStatus::Active, "", ""},
};

// Each case starts from a fresh record, so an empty series after a refusal shows Set stored
// nothing. On acceptance the error must not be written at all.
TEST_F(BondValidation, ChecksRunInOrderWithTheirMessages)
{
    for (const ValidationCase& c : validationCases) {
        SCOPED_TRACE(c.name);
        CBond bond;
        std::string error = "untouched";
        // TextToMonth turns "" into -1, so Active cases pass no retire month, and the
        // cashed-without-a-month case fails the cash range.
        bool accepted = bond.Set("S1", c.series, c.denomination, TextToMonth(c.issue), TextToMonth(c.pricing),
                                 c.deferred, c.status, TextToMonth(c.retire), error);
        if (*c.error) {
            EXPECT_FALSE(accepted);
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(bond.series, "") << "a refused bond leaves the record unchanged";
        } else {
            EXPECT_TRUE(accepted);
            EXPECT_EQ(error, "untouched");
        }
    }
}

// Today caps retire months, not pricing months. With today at 06/2005, pricing month 800 (12/2007)
// still passes, while a cash month of 07/2005 is refused.
TEST_F(BondValidation, CashDatesEndAtTheCurrentMonth)
{
    tables.SetToday({2005, 6});
    CBond bond;
    std::string error;
    EXPECT_TRUE(bond.Set("", "MM", 100, 700, 800, 0, BondStatus::Cashed, TextToMonth("06/2005"), error));
    EXPECT_FALSE(bond.Set("", "MM", 100, 700, 800, 0, BondStatus::Cashed, TextToMonth("07/2005"), error));
    EXPECT_EQ(error, "Valid cash dates are 01/1980 through 06/2005.");
    // With today at 01/2003 the exchange range ends there, before the 08/2004 end of exchanges.
    // Month 300 is 04/1966, a valid $100 Series M issue.
    tables.SetToday({2003, 1});
    EXPECT_FALSE(bond.Set("", "M", 100, 300, 800, 0, BondStatus::Exchanged, TextToMonth("02/2003"), error));
    EXPECT_EQ(error, "Valid exchange dates are 01/1980 through 01/2003.");
}

// Set upper-cases the serial and the series and drops the serial's trailing blank and tab.
// currentIncome is 1 for RR and 0 for MM, and status is stored as 0 for Active and 1 for Cashed.
TEST_F(BondValidation, StoresNormalisedInputs)
{
    CBond bond;
    std::string error;
    ASSERT_TRUE(bond.Set("q123 \t", "rr", 1000, 600, 700, 12.5, BondStatus::Active, 650, error));
    EXPECT_EQ(bond.serialNumber, "Q123");
    EXPECT_EQ(bond.series, "RR");
    EXPECT_EQ(bond.currentIncome, 1);
    EXPECT_EQ(bond.retireDate, -1) << "the retire month only counts for a cashed or exchanged bond";
    EXPECT_EQ(bond.deferredInterest, 12.5);
    EXPECT_EQ(bond.status, 0);

    ASSERT_TRUE(bond.Set("x", "MM", 100, 600, 700, 0, BondStatus::Cashed, 650, error));
    EXPECT_EQ(bond.currentIncome, 0);
    EXPECT_EQ(bond.retireDate, 650);
    EXPECT_EQ(bond.status, 1);

    // CopyFrom takes a snapshot, so the test can show the refused Set ($25 is no MM denomination)
    // changes neither the serial number nor the retire month.
    CBond before;
    before.CopyFrom(bond);
    EXPECT_FALSE(bond.Set("other", "MM", 25, 600, 700, 0, BondStatus::Active, -1, error));
    EXPECT_EQ(bond.serialNumber, before.serialNumber);
    EXPECT_EQ(bond.retireDate, before.retireDate);
}

TEST(BondText, AmountsRatesAndMonths)
{
    CBond bond;
    EXPECT_EQ(bond.GetRateText(false), "NA") << "a record never priced";
    EXPECT_EQ(bond.GetYieldText(false), "");
    EXPECT_EQ(bond.GetNextAccrualText(), "");
    bond.value = 1234.5;
    bond.rate = -2.0;
    bond.yield = 1234.5;
    bond.denomination = 10000;
    // Month 760 is 08/2004 and 1120 is 360 months later, 08/2034.
    bond.issueDate = 760;
    bond.finalMaturityDate = 1120;
    EXPECT_EQ(bond.GetValueText(false, false), "1,234.50");
    EXPECT_EQ(bond.GetValueText(false, true), "$1,234.50");
    EXPECT_EQ(bond.GetValueText(true, true), "$1234.50");
    EXPECT_EQ(bond.GetValueText(true, false), "1234.50");
    EXPECT_EQ(bond.GetRateText(false), "") << "matured or retired";
    EXPECT_EQ(bond.GetYieldText(false), "1,234.50%");
    EXPECT_EQ(bond.GetYieldText(true), "1234.50%");
    EXPECT_EQ(bond.GetDenominationText(false, true), "$10,000");
    EXPECT_EQ(bond.GetDenominationText(true, false), "10000");
    EXPECT_EQ(bond.GetIssueDateText(), "08/2004");
    EXPECT_EQ(bond.GetFinalMaturityText(), "08/2034");
    bond.rate = 3.5;
    EXPECT_EQ(bond.GetRateText(false), "3.50%");
    bond.rate = 0.0;
    EXPECT_EQ(bond.GetRateText(false), "0.00%");
}

} // namespace
} // namespace tv
