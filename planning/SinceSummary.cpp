/*
 * Compares every inventory record priced for two months to report what changed in between: the
 * held bonds that reached final maturity, those whose early-redemption penalty ended, those that
 * became cashable, and the interest earned. ComputeSinceSummary reprices each record for the
 * earlier and later months, clamped into the tables' range, and sums interest in whole cents so
 * the total is exact. It fills a CSinceSummary, which FormatSinceSummary then turns into text.
 */
#include "planning/SinceSummary.h"

#include "document/AnsiText.h"
#include "engine/Amount.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/Series.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

bool IsHeld(const CBond& bond)
{
    const BondStatus status = bond.GetStatus();
    // A cashed or exchanged bond counts as held only when its note is exactly "(CI)" or "(EX)"
    // respectively; any other note on a retired bond leaves it out.
    return status == BondStatus::Active || (status == BondStatus::Cashed && bond.note == "(CI)") ||
           (status == BondStatus::Exchanged && bond.note == "(EX)");
}

bool IsNotYetCashable(const std::string& note)
{
    // A prefix match, so a note such as "NE*" with extra marks also counts as not yet cashable.
    return note.starts_with("NE") || note.starts_with("NI");
}

// A cent amount as a whole number of cents, so that sums are exact; 0 for a figure that is not one.
int64_t Cents(double amount)
{
    const double rounded = RoundToCents(amount);
    // Rounding to cents before scaling keeps each figure a whole number of cents, so adding many
    // bonds gives no drift.
    return std::isfinite(rounded) ? std::llround(rounded * 100.0) : 0;
}

CSinceBond Named(const CBond& bond, int32_t row, int32_t month)
{
    return {row, bond.series, bond.denomination, bond.serialNumber, bond.issueDate, month, bond.value};
}

// Accrual bonds issued from 05/1997 on carry the early-redemption penalty until five years old.
constexpr int32_t PenaltyMonths = 60;

std::string Dollars(double amount)
{
    return "$" + FormatAmount(RoundToCents(amount), true);
}

std::string WholeDollars(int32_t amount)
{
    return "$" + FormatWholeDollars(amount, true);
}

void AppendList(std::string& text, const char* heading, const std::vector<CSinceBond>& bonds, bool withValue)
{
    if (bonds.empty())
        return;
    text += heading;
    text += '\n';
    for (const CSinceBond& bond : bonds) {
        text += "  " + MonthToText(bond.month) + "  " + bond.series + " " + WholeDollars(bond.denomination) + " " +
                StoredTextToUtf8(bond.serialNumber);
        if (withValue)
            text += "  value " + Dollars(bond.value);
        text += '\n';
    }
}

} // namespace

bool IsLaterMonthMove(int32_t from, int32_t to)
{
    // A negative `from` is no real month, and an equal or earlier `to` is no move forward, so
    // neither gets a summary.
    return from >= 0 && to > from;
}

CSinceSummary ComputeSinceSummary(const CBondList& bonds, int32_t from, int32_t to)
{
    CSinceSummary summary;
    summary.from = from;
    summary.to = to;
    if (!IsLaterMonthMove(from, to))
        return summary;
    const CCRVManager& tables = CCRVManager::Instance();
    const int32_t first = tables.GetFirstMonth();
    const int32_t last = tables.GetLastMonth();
    // When the tables cover no month at all, the summary stays empty.
    if (first > last)
        return summary;
    // The months the tables can price stand in for months outside them.
    const int32_t earlier = std::clamp(from, first, last);
    const int32_t later = std::clamp(to, first, last);
    // Only the clamping of `from` is reported; a `to` past the tables' last month is clamped
    // without a flag.
    summary.fromClamped = earlier != from;
    int64_t idleCents = 0;
    int64_t interestCents = 0;
    int32_t row = 0;
    // Reused for every bond, but reset from the record before each reprice, so no figures carry
    // over from the previous bond.
    CBond before;
    CBond after;
    for (const auto& bond : bonds) {
        const int32_t position = row++;
        std::string errorText;
        // A refused reprice leaves the record as it was, as in the inventory.
        before = *bond;
        before.Reprice(*bond, earlier, errorText);
        after = *bond;
        after.Reprice(*bond, later, errorText);
        // A bond not yet issued in `from` earned all its interest in between.
        if (before.note.starts_with("NI") && IsHeld(*bond))
            interestCents += Cents(after.interest);
        else if (IsHeld(before))
            interestCents += Cents(after.interest) - Cents(before.interest);
        // Interest above is counted even for bonds retired in between, but only bonds still held
        // in the later month are listed.
        if (!IsHeld(after))
            continue;
        const SeriesInfo* info = FindSeries(bond->series);
        if (!info)
            continue;
        const int32_t maturity = FinalMaturityMonth(info->id, bond->issueDate);
        // The window uses the unclamped months and is half-open: with from 100 and to 112, a
        // maturity in 100 is left out and one in 112 is listed.
        if (maturity > from && maturity <= to) {
            summary.stoppedEarning.push_back(Named(after, position, maturity));
            idleCents += Cents(after.value);
        }
        const int32_t penaltyEnd = bond->issueDate + PenaltyMonths;
        if (!info->currentIncome && bond->issueDate >= Months::May1997 && penaltyEnd > from && penaltyEnd <= to)
            summary.penaltyEnded.push_back(Named(after, position, penaltyEnd));
        if (IsNotYetCashable(before.note) && after.IsCashable()) {
            // The first month it could be cashed: the month it stops being too new.
            int32_t cashable = later;
            // Scans from the later of the earlier month and the issue month; when no month before
            // `later` clears the note, `later` itself is used.
            for (int32_t month = std::max(earlier, bond->issueDate); month < later; ++month)
                if (!IsNotYetCashable(
                        ComputeNote(bond->series, bond->issueDate, month, maturity, BondStatus::Active, -1))) {
                    cashable = month;
                    break;
                }
            summary.becameCashable.push_back(Named(after, position, cashable));
        }
    }
    // The exact cent sums become dollar amounts only once, here at the end.
    summary.idleValue = static_cast<double>(idleCents) / 100.0;
    summary.interestEarned = static_cast<double>(interestCents) / 100.0;
    return summary;
}

std::string FormatSinceSummary(const CSinceSummary& summary)
{
    // Each list section appears only when it has bonds, while the interest line is always printed.
    std::string text = "Since " + MonthToText(summary.from) + ", to " + MonthToText(summary.to) + ":\n";
    AppendList(text, "Stopped earning (final maturity reached); this value now earns nothing:", summary.stoppedEarning,
               true);
    if (!summary.stoppedEarning.empty())
        text += "  Value now idle: " + Dollars(summary.idleValue) + '\n';
    AppendList(text, "Early-redemption penalty ended:", summary.penaltyEnded, false);
    AppendList(text, "Can now be cashed:", summary.becameCashable, false);
    text += "Interest earned in between: " + Dollars(summary.interestEarned) + '\n';
    if (summary.fromClamped)
        text += "The tables begin after " + MonthToText(summary.from) +
                "; the interest is counted from their first month.\n";
    return text;
}

} // namespace tv
