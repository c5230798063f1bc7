/*
 * Lists each bond of the inventory in list order with its stored figures, whether it is still
 * held, when it stops earning, and when an early-redemption penalty ends.
 */
#include "history/EarningTimeline.h"

#include "engine/Month.h"
#include "engine/Series.h"

namespace tv {

namespace {

// Accrual bonds issued from 05/1997 on carry an early-redemption penalty until five years old.
constexpr int32_t PenaltyYears = 5;

} // namespace

std::vector<CEarningEntry> ComputeEarningTimeline(const CBondList& bonds, int32_t pricingMonth)
{
    std::vector<CEarningEntry> entries;
    entries.reserve(static_cast<size_t>(bonds.GetCount()));
    int32_t row = 0;
    for (const auto& bond : bonds) {
        CEarningEntry entry;
        entry.row = row++;
        entry.serialNumber = bond->serialNumber;
        entry.series = bond->series;
        entry.denomination = bond->denomination;
        entry.issueDate = bond->issueDate;
        entry.nextAccrual = bond->nextAccrualDate;
        entry.value = bond->value;
        entry.note = bond->note;
        const BondStatus status = bond->GetStatus();
        // A parenthesized note means the pricing month comes before the cash or exchange month, so
        // the bond still counts as held.
        entry.held = status == BondStatus::Active || (status == BondStatus::Cashed && bond->note == "(CI)") ||
                     (status == BondStatus::Exchanged && bond->note == "(EX)");
        if (const SeriesInfo* info = FindSeries(bond->series)) {
            entry.stopsEarning = FinalMaturityMonth(info->id, bond->issueDate);
            const int32_t penaltyEnd = bond->issueDate + PenaltyYears * 12;
            // For example, with issue month 700 the penalty ends in month 760: pricing month 759
            // records it and pricing month 760 does not.
            if (entry.held && !info->currentIncome && bond->issueDate >= Months::May1997 && pricingMonth < penaltyEnd)
                entry.penaltyEnds = penaltyEnd;
        }
        // For an unknown series, stopsEarning keeps its default value, so the bond is counted as
        // matured only if that value is zero or more.
        entry.matured = entry.held && entry.stopsEarning >= 0 && pricingMonth >= entry.stopsEarning;
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace tv
