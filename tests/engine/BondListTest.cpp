/*
 * Checks CBondList: the running totals it keeps as records are added, replaced and removed, its
 * handling of positions past either end, and its stable sort on up to three keys. Repeating the
 * same first key reverses the order. Records are built directly, without pricing, so each test
 * sets exactly the figures the totals read.
 */
#include "engine/BondList.h"

#include <gtest/gtest.h>

#include <memory>

namespace tv {
namespace {

// Builds an unpriced record whose issue price and interest are each half its value. R and R‑R
// records are marked current income, and the rate is 3.0 unless a test sets another.
std::unique_ptr<CBond> Record(const char* series, const char* serial, double value, const char* note = "",
                              BondStatus status = BondStatus::Active)
{
    auto bond = std::make_unique<CBond>();
    bond->series = series;
    bond->serialNumber = serial;
    bond->value = value;
    bond->issuePrice = value / 2;
    bond->interest = value / 2;
    bond->note = note;
    bond->status = static_cast<int32_t>(status);
    bond->currentIncome = std::string(series) == "R" || std::string(series) == "RR" ? 1 : 0;
    bond->rate = 3.0;
    return bond;
}

std::string Serials(const CBondList& list)
{
    std::string serials;
    for (const auto& bond : list)
        serials += bond->serialNumber + " ";
    return serials;
}

// A, B and E are held, with A's 100.004 rounded to 100.00 first. B and C are both cashed, but B's
// note (CI) keeps it in the held totals while C's CI sends it to the cashed ones. E's deferred
// 12.345 rounds to 12.35. The four records that are not current income make the accrual count 4.
TEST(BondListTotals, HeldCashedAndExchangedRecordsGoToTheirTotals)
{
    CBondList list;
    list.AddTail(Record("MM", "A", 100.004, "P5*"));
    list.AddTail(Record("M", "B", 50, "(CI)", BondStatus::Cashed));
    list.AddTail(Record("M", "C", 40, "CI", BondStatus::Cashed));
    list.AddTail(Record("M", "D", 30, "EX", BondStatus::Exchanged));
    auto income = Record("R", "E", 500, "ME");
    income->deferredInterest = 12.345;
    income->interest = 0;
    list.AddTail(std::move(income));

    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_DOUBLE_EQ(list.heldValue, 100.0 + 50 + 500) << "each figure is rounded to cents before it is added";
    EXPECT_DOUBLE_EQ(list.heldDeferredInterest, 12.35);
    EXPECT_DOUBLE_EQ(list.cashedValue, 40);
    EXPECT_EQ(list.cashedCount, 1);
    EXPECT_DOUBLE_EQ(list.exchangedValue, 30);
    EXPECT_EQ(list.exchangedCount, 1);
    EXPECT_EQ(list.penaltyCount, 1);
    EXPECT_EQ(list.starCount, 1);
    EXPECT_EQ(list.maturedCount, 1);
    EXPECT_EQ(list.accrualCount, 4);
    EXPECT_EQ(list.currentIncomeCount, 1);

    // RemoveAll resets the counts and totals together with the records.
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_DOUBLE_EQ(list.heldValue, 0.0);
    EXPECT_EQ(list.cashedCount, 0);
    EXPECT_EQ(list.starCount, 0);
}

// For a current income bond the cashed interest is its deferred interest, 20, not its interest
// field of 250.
TEST(BondListTotals, CashedInterestOfACurrentIncomeBondIsItsDeferredInterest)
{
    CBondList list;
    auto income = Record("RR", "E", 500, "CI", BondStatus::Cashed);
    income->deferredInterest = 20;
    list.AddTail(std::move(income));
    EXPECT_DOUBLE_EQ(list.cashedInterest, 20);
}

// ReplaceTotals takes out the copy made before the edit and adds the edited record. Changing the
// note from (CI) to CI therefore moves the $100 out of held value and puts the new $110 into the
// cashed totals, without changing the record count.
TEST(BondListTotals, ReplaceTotalsMovesARepricedRecord)
{
    CBondList list;
    list.AddTail(Record("MM", "A", 100, "(CI)", BondStatus::Cashed));
    EXPECT_DOUBLE_EQ(list.heldValue, 100);
    CBond* bond = list.GetAt(0);
    CBond before;
    before.CopyFrom(*bond);
    bond->note = "CI";
    bond->value = 110;
    list.ReplaceTotals(before, *bond);
    EXPECT_DOUBLE_EQ(list.heldValue, 0);
    EXPECT_DOUBLE_EQ(list.cashedValue, 110);
    EXPECT_EQ(list.cashedCount, 1);
    EXPECT_EQ(list.GetCount(), 1);
}

// GetAt returns null outside 0 .. count-1 and RemoveAt there does nothing; removing A also takes
// its 1 out of the held value, leaving 2.
TEST(BondListEdit, PositionsPastTheEndAreIgnored)
{
    CBondList list;
    list.AddTail(Record("M", "A", 1));
    list.AddTail(Record("M", "B", 2));
    EXPECT_EQ(list.GetAt(2), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    list.RemoveAt(2);
    EXPECT_EQ(list.GetCount(), 2);
    list.RemoveAt(0);
    EXPECT_EQ(Serials(list), "B ");
    EXPECT_DOUBLE_EQ(list.heldValue, 2);
}

// For values 3, 1, 2 the first sort is ascending and repeating it with the same first key reverses
// it. A different first key, here serial, starts ascending again, and so does the next return to
// value.
TEST(BondListSort, HeaderClicksAlternateAndOtherColumnsStartAscending)
{
    CBondList list;
    for (auto [serial, value] : {std::pair{"A", 3.0}, {"B", 1.0}, {"C", 2.0}})
        list.AddTail(Record("M", serial, value));
    list.Sort(SortValue, SortNone, SortNone, false, true, true, true);
    EXPECT_EQ(Serials(list), "B C A ");
    list.Sort(SortValue, SortNone, SortNone, false, true, true, true);
    EXPECT_EQ(Serials(list), "A C B ");
    list.Sort(SortSerialNumber, SortNone, SortNone, false, true, true, true);
    EXPECT_EQ(Serials(list), "A B C ");
    list.Sort(SortValue, SortNone, SortNone, false, true, true, true);
    EXPECT_EQ(Serials(list), "B C A ") << "a different first key sorts ascending again";
}

// Sorting by series then denomination puts M before MM by byte order and keeps records with equal
// keys in insertion order: 2 before 4 and 1 before 5.
TEST(BondListSort, EqualRecordsKeepTheirOrder)
{
    CBondList list;
    const struct {
        const char* series;
        int denomination;
        const char* serial;
    } records[] = {{"MM", 100, "1"}, {"M", 50, "2"}, {"MM", 50, "3"}, {"M", 50, "4"}, {"MM", 100, "5"}, {"M", 25, "6"}};
    for (const auto& r : records) {
        auto bond = Record(r.series, r.serial, 1);
        bond->denomination = r.denomination;
        list.AddTail(std::move(bond));
    }
    list.Sort(SortSeries, SortDenomination, SortNone, true, true, true, true);
    EXPECT_EQ(Serials(list), "6 2 4 3 1 5 ");
    // These flags make keys 1 and 3 descending, so MM comes first and, within each series, 100
    // comes before 50 and 50 before 25.
    list.Sort(SortSeries, SortNone, SortDenomination, true, false, true, false);
    EXPECT_EQ(Serials(list), "1 5 3 2 4 6 ") << "key 3 applies after key 1 when key 2 is skipped";
}

// Sentinel rates are ordinary numbers to the sort, so -2.0 and -1.0 come before 0.0. Notes compare
// byte by byte.
TEST(BondListSort, SentinelsAndTextsCompareAsStored)
{
    CBondList list;
    const struct {
        const char* serial;
        double rate;
        const char* note;
    } records[] = {{"a", 4.5, "CI"}, {"b", -2.0, "*"}, {"c", 0.0, ""}, {"d", -1.0, "(CI)"}, {"e", 1.25, "P5*"}};
    for (const auto& r : records) {
        auto bond = Record("MM", r.serial, 1, r.note);
        bond->rate = r.rate;
        list.AddTail(std::move(bond));
    }
    list.Sort(SortRate, SortNone, SortNone, true, true, true, true);
    EXPECT_EQ(Serials(list), "b d c e a ") << "not shown, then NA, then rates";
    list.Sort(SortNote, SortNone, SortNone, true, true, true, true);
    EXPECT_EQ(Serials(list), "c d b a e ") << "byte order: empty, (CI), *, CI, P5*";
}

// Lists of zero or one record keep their order, but the first key is still recorded in lastKey1.
TEST(BondListSort, ShortListsAreLeftAlone)
{
    CBondList empty;
    empty.Sort(SortValue, SortNone, SortNone, false, true, true, true);
    EXPECT_EQ(empty.GetCount(), 0);
    CBondList one;
    one.AddTail(Record("M", "A", 1));
    one.Sort(SortValue, SortNone, SortNone, false, true, true, true);
    EXPECT_EQ(Serials(one), "A ");
    EXPECT_EQ(one.lastKey1, SortValue);
}

} // namespace
} // namespace tv
