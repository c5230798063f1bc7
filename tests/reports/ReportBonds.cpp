/*
 * Builds bond records for report tests with their figures set directly, with no pricing run.
 * MakeBond copies a BondSpec into a new CBond and fixes the dates, rates and year-to-date interest
 * that no test varies. AddBonds appends numbered copies of one spec to a list.
 */
#include "tests/reports/ReportBonds.h"

#include "engine/Month.h"
#include "engine/Series.h"

namespace tv::test {

std::unique_ptr<CBond> MakeBond(const BondSpec& spec)
{
    auto bond = std::make_unique<CBond>();
    bond->series = spec.series;
    bond->currentIncome = IsCurrentIncomeCode(spec.series) ? 1 : 0;
    bond->serialNumber = spec.serial;
    bond->denomination = spec.denomination;
    bond->issueDate = MonthIndex(1995, 3);
    bond->issuePrice = spec.issuePrice;
    bond->value = spec.value;
    // Interest is derived, not given: with the default spec, 75 - 50 gives 25.
    bond->interest = spec.value - spec.issuePrice;
    bond->deferredInterest = spec.deferred;
    bond->ytdInterest = 1.25;
    bond->rate = 4.0;
    bond->yield = 3.5;
    bond->nextAccrualDate = MonthIndex(2004, 6);
    bond->finalMaturityDate = MonthIndex(2025, 3);
    bond->status = static_cast<int32_t>(spec.status);
    bond->retireDate = spec.retireDate;
    bond->note = spec.note;
    return bond;
}

// The spec's own serial is replaced, so the list gains S1, S2 and so on in order; a count of zero
// or less appends nothing.
void AddBonds(CBondList& list, int count, const BondSpec& spec)
{
    for (int i = 1; i <= count; ++i) {
        BondSpec numbered = spec;
        numbered.serial = "S" + std::to_string(i);
        list.AddTail(MakeBond(numbered));
    }
}

} // namespace tv::test
