/*
 * Reprices an inventory for each month of a range and sums the totals strip per month in whole
 * cents. Bonds are first split: those repricing would refuse become Frozen figures, added
 * unchanged to every month. The rest are grouped by GroupKey, so each group is priced once per
 * month and the result is multiplied by its count. Pricing goes through a Tables template
 * parameter, either the live CCRVManager or a CTableSnapshot. A progress callback returning false
 * ends the run by throwing CHistoryStopped.
 */
#include "history/InventoryHistory.h"

#include "engine/Amount.h"
#include "engine/CRVManager.h"
#include "engine/Series.h"
#include "engine/SeriesRules.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <tuple>

namespace tv {

namespace {

// Only ASCII a to z are raised; other bytes pass unchanged, so grouping does not depend on the
// locale.
std::string UpperCode(std::string code)
{
    for (char& c : code)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return code;
}

// A cent amount as a whole number of cents; totals are kept exact this way.
int64_t Cents(double amount)
{
    const double rounded = RoundToCents(amount);
    // The amount is rounded to cents before multiplying by 100, and llround then takes the nearest
    // whole number. A NaN or infinite amount counts as 0 cents.
    return std::isfinite(rounded) ? std::llround(rounded * 100.0) : 0;
}

bool IsHeld(const CBond& bond)
{
    const BondStatus status = bond.GetStatus();
    // A cashed or exchanged bond counts as held only with exactly the note "(CI)" or "(EX)". With
    // any other note it adds nothing to the frozen totals.
    return status == BondStatus::Active || (status == BondStatus::Cashed && bond.note == "(CI)") ||
           (status == BondStatus::Exchanged && bond.note == "(EX)");
}

// Whether repricing would accept the bond's inputs for a month of the tables' range: the checks
// of the record other than the pricing month's, which every month of the range passes.
bool RepriceAccepts(const CBond& bond, int32_t aMonth, int32_t firstMonth, int32_t lastMonth)
{
    // The message is discarded; only the pass or fail result is used.
    std::string errorText;
    return CheckDate(bond.GetStatus(), aMonth, bond.retireDate, firstMonth, lastMonth, errorText) &&
           CheckDenomination(bond.series, bond.denomination, errorText) &&
           CheckDeferred(bond.series, bond.denomination, bond.deferredInterest, errorText) &&
           CheckIssueMonth(bond.series, bond.denomination, bond.issueDate, errorText);
}

// Bonds that price alike: the same inputs but the serial number and the deferred interest.
struct GroupKey {
    std::string series; // upper case, as repricing stores it
    int32_t issueDate;
    int32_t denomination;
    int32_t status;
    int32_t retireDate;
    // The defaulted comparison lets the key order a std::map. Status is the raw stored field, and
    // retireDate is -1 for an unretired bond, so its stored retire month never splits groups.
    auto operator<=>(const GroupKey&) const = default;
};

// Per-key totals: count scales each priced figure per month. deferredCents is the members' summed
// deferred interest, added once per held month.
struct Group {
    int64_t count = 0;
    int64_t deferredCents = 0;
    size_t seriesSlot = 0;
    int32_t finalMaturity = -1;
    int32_t lastHeldMonth = -1; // the held months end here (retired bonds: the month before retiring)
};

// Figures that stay constant over the range: bonds repricing would refuse.
struct Frozen {
    int64_t priceCents = 0, interestCents = 0, valueCents = 0, deferredCents = 0;
    size_t seriesSlot = 0;
    int32_t finalMaturity = -1;
};

// The three rounded figures of the previous month, which most months repeat.
struct RoundingMemo {
    // Starting at NaN forces the first real amount to be rounded. An amount bit-equal to that NaN
    // keeps 0 cents, which is also what Cents gives for NaN.
    double value = NAN, interest = NAN, price = NAN;
    int64_t valueCents = 0, interestCents = 0, priceCents = 0;

    static void Round(double amount, double& last, int64_t& cents)
    {
        // Bits are compared rather than using ==, so an unchanged NaN counts as a repeat and is
        // not recomputed; with == a NaN never matches itself.
        if (std::bit_cast<uint64_t>(amount) != std::bit_cast<uint64_t>(last)) {
            last = amount;
            cents = Cents(amount);
        }
    }
};

struct Accumulator {
    // All fields are cents. stopped holds the value of bonds at or past their final maturity.
    int64_t price = 0, interest = 0, value = 0, deferred = 0, stopped = 0;
    std::vector<int64_t> bySeries;
};

double FromCents(int64_t cents)
{
    return static_cast<double>(cents) / 100.0;
}

} // namespace

CMonthRange DefaultHistoryRange(const CBondList& bonds)
{
    const CCRVManager& tables = CCRVManager::Instance();
    CMonthRange range{tables.GetFirstMonth(), tables.GetLastMonth()};
    if (range.IsEmpty())
        return {};
    // With no bonds, earliest stays INT32_MAX and the tables' full range is returned. Otherwise an
    // issue month outside the tables is clamped into their range, so a bond issued after their
    // last month gives a one-month range.
    int32_t earliest = INT32_MAX;
    for (const auto& bond : bonds)
        earliest = std::min(earliest, bond->issueDate);
    if (earliest != INT32_MAX)
        range.first = std::clamp(earliest, range.first, range.last);
    return range;
}

namespace {

template <class Tables>
CInventoryHistory ComputeHistory(const CBondList& bonds, CMonthRange range, Tables& tables,
                                 const HistoryProgress& progress)
{
    // The requested range is cut to the tables' range. A range lying wholly outside ends with last
    // below first and yields no months.
    range.first = std::max(range.first, tables.GetFirstMonth());
    range.last = std::min(range.last, tables.GetLastMonth());
    CInventoryHistory history;

    // The series codes held, the six in display order first, then any other code.
    std::vector<std::string> codes;
    std::vector<bool> accepted;
    accepted.reserve(static_cast<size_t>(bonds.GetCount()));
    for (const auto& bond : bonds) {
        accepted.push_back(
            RepriceAccepts(*bond, std::max(range.first, 0), tables.GetFirstMonth(), tables.GetLastMonth()));
        // Only accepted bonds get the upper-cased code repricing stores; a refused bond keeps its
        // code as written.
        codes.push_back(accepted.back() ? UpperCode(bond->series) : bond->series);
    }
    std::vector<std::string> distinct = codes;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    // Series the program knows come first, in AllSeries order; codes FindSeries does not know
    // follow in sorted order.
    for (const SeriesInfo& info : AllSeries())
        if (std::binary_search(distinct.begin(), distinct.end(), std::string(info.code)))
            history.seriesCodes.push_back(info.code);
    for (const std::string& code : distinct)
        if (!FindSeries(code))
            history.seriesCodes.push_back(code);
    auto slotOf = [&](const std::string& code) {
        return static_cast<size_t>(std::find(history.seriesCodes.begin(), history.seriesCodes.end(), code) -
                                   history.seriesCodes.begin());
    };
    auto finalMaturityOf = [](const std::string& code, int32_t issueDate) {
        const SeriesInfo* info = FindSeries(code);
        return info ? FinalMaturityMonth(info->id, issueDate) : -1;
    };

    // An ordered map makes the pricing order, and so the progress counts, the same on every run.
    std::map<GroupKey, Group> groups;
    std::vector<Frozen> frozen;
    size_t index = 0;
    for (const auto& bond : bonds) {
        const std::string& code = codes[index];
        if (!accepted[index++]) {
            // A refused held bond adds its stored figures to every month. A refused bond that is
            // not held adds nothing.
            if (IsHeld(*bond))
                frozen.push_back({Cents(bond->issuePrice), Cents(bond->interest), Cents(bond->value),
                                  Cents(bond->deferredInterest), slotOf(code), bond->finalMaturityDate});
            continue;
        }
        const BondStatus status = bond->GetStatus();
        const bool retired = status == BondStatus::Cashed || status == BondStatus::Exchanged;
        if (!retired && status != BondStatus::Active)
            continue; // a record of no known status is never counted as held
        Group& group =
            groups[{code, bond->issueDate, bond->denomination, bond->status, retired ? bond->retireDate : -1}];
        // Group-wide values are taken from the first member; later members add only to count and
        // deferred interest.
        if (group.count++ == 0) {
            group.seriesSlot = slotOf(code);
            group.finalMaturity = finalMaturityOf(code, bond->issueDate);
            // A retired bond counts as held while it is priced before its retire month.
            group.lastHeldMonth = retired ? bond->retireDate - 1 : INT32_MAX;
        }
        group.deferredCents += Cents(bond->deferredInterest);
    }

    const size_t monthCount = static_cast<size_t>(range.Count());
    std::vector<Accumulator> sums(monthCount);
    for (Accumulator& sum : sums)
        sum.bySeries.assign(history.seriesCodes.size(), 0);

    const auto groupCount = static_cast<int64_t>(groups.size());
    int64_t done = 0;
    constexpr int64_t ReportEvery = 64;
    // Progress is reported at 0, after every 64 groups, and at the end. A false answer at any
    // point throws, and no partial history is returned.
    if (progress && !progress(0, groupCount))
        throw CHistoryStopped{};
    for (const auto& [key, group] : groups) {
        if (progress && ++done % ReportEvery == 0 && !progress(done, groupCount))
            throw CHistoryStopped{};
        // Months after the group's last held month are skipped. If that month falls before
        // range.first, the loop does not run.
        const int32_t last = std::min(range.last, group.lastHeldMonth);
        RoundingMemo memo;
        for (int32_t month = range.first; month <= last; ++month) {
            // Only issuePrice, value and interest are used after the call.
            double issuePrice = 0, value = 0, interest = 0, rate = -1, yield = -1, ytdInterest = 0;
            tables.Price(key.series, key.issueDate, key.denomination, month, issuePrice, value, interest, rate, yield,
                         ytdInterest, key.status, key.retireDate);
            RoundingMemo::Round(value, memo.value, memo.valueCents);
            RoundingMemo::Round(interest, memo.interest, memo.interestCents);
            RoundingMemo::Round(issuePrice, memo.price, memo.priceCents);
            Accumulator& sum = sums[static_cast<size_t>(month - range.first)];
            // Rounding happens per bond before the count multiplies. For example, three bonds
            // priced at 25.126 add 3 × 2513 = 7539 cents, the same total as repricing each bond
            // and summing.
            const int64_t valueCents = group.count * memo.valueCents;
            sum.price += group.count * memo.priceCents;
            sum.interest += group.count * memo.interestCents;
            sum.value += valueCents;
            // Deferred interest is not priced; the group's stored sum is added unchanged to each
            // held month.
            sum.deferred += group.deferredCents;
            sum.bySeries[group.seriesSlot] += valueCents;
            // Only a group with a known final maturity can count as stopped; an unknown series has
            // -1 and never counts.
            if (group.finalMaturity >= 0 && month >= group.finalMaturity)
                sum.stopped += valueCents;
        }
    }

    history.months.reserve(monthCount);
    for (size_t i = 0; i < monthCount; ++i) {
        Accumulator& sum = sums[i];
        const int32_t month = range.first + static_cast<int32_t>(i);
        // Frozen bonds are added to every month of the range; no retire month limits them.
        for (const Frozen& bond : frozen) {
            sum.price += bond.priceCents;
            sum.interest += bond.interestCents;
            sum.value += bond.valueCents;
            sum.deferred += bond.deferredCents;
            sum.bySeries[bond.seriesSlot] += bond.valueCents;
            if (bond.finalMaturity >= 0 && month >= bond.finalMaturity)
                sum.stopped += bond.valueCents;
        }
        CHistoryMonth figures;
        figures.month = month;
        // Counts every record in the list, whether held, refused or of unknown status.
        figures.bonds = bonds.GetCount();
        figures.price = FromCents(sum.price);
        figures.interest = FromCents(sum.interest);
        figures.value = FromCents(sum.value);
        figures.deferredInterest = FromCents(sum.deferred);
        figures.stoppedValue = FromCents(sum.stopped);
        figures.bySeries.reserve(sum.bySeries.size());
        for (int64_t cents : sum.bySeries)
            figures.bySeries.push_back(FromCents(cents));
        history.months.push_back(std::move(figures));
    }
    // The final report can still stop the run, even though every month is already summed.
    if (progress && !progress(groupCount, groupCount))
        throw CHistoryStopped{};
    return history;
}

} // namespace

// This overload passes no callback, so it never throws CHistoryStopped.
CInventoryHistory ComputeInventoryHistory(const CBondList& bonds, CMonthRange range)
{
    return ComputeHistory(bonds, range, CCRVManager::Instance(), {});
}

CInventoryHistory ComputeInventoryHistory(const CBondList& bonds, CMonthRange range, const CTableSnapshot& tables,
                                          const HistoryProgress& progress)
{
    return ComputeHistory(bonds, range, tables, progress);
}

CTableSnapshot HistoryTablesFor(const CBondList& bonds)
{
    std::vector<SeriesId> series;
    for (const auto& bond : bonds)
        if (const SeriesInfo* info = FindSeries(UpperCode(bond->series));
            info && std::find(series.begin(), series.end(), info->id) == series.end())
            series.push_back(info->id);
    return CCRVManager::Instance().Snapshot(series);
}

} // namespace tv
