/*
 * Keeps a bond list's running totals in step with its contents, and sorts it. Each add and removal
 * passes the affected bonds through Apply with +1 or -1. ReplaceTotals takes out a record's old
 * figures and adds its new ones when the record is changed in place. Sort stores the chosen keys
 * and directions, then orders the records with a stable merge sort whose comparisons come from the
 * column table.
 */
#include "engine/BondList.h"

#include "engine/Amount.h"
#include "engine/BondColumns.h"

#include <algorithm>
#include <array>

namespace tv {

const char* SortKeyTitle(int key)
{
    const BondColumn* column = SortKeyColumn(key);
    return column ? column->sortTitle : "";
}

void CBondListTotals::Apply(const CBond& bond, int sign)
{
    // Each amount is rounded to cents before it is added or subtracted, so the totals are built
    // from the figures as shown.
    auto add = [sign](double& total, double amount) { total += sign * RoundToCents(amount); };

    (bond.currentIncome == 1 ? currentIncomeCount : accrualCount) += sign;
    const std::string& note = bond.note;
    // A star anywhere in the note counts once; the note is then matched without its stars, so
    // "ME*" also counts as matured.
    if (note.find('*') != std::string::npos)
        starCount += sign;
    std::string code = note;
    std::erase(code, '*');
    if (code == "NE")
        notEligibleCount += sign;
    else if (code == "P5")
        penaltyCount += sign;
    else if (code == "ME" || code == "MN" || code == "MA")
        maturedCount += sign;

    const BondStatus status = bond.GetStatus();
    // A retired bond whose note is in parentheses, "(CI)" or "(EX)", counts with the held totals;
    // a plain "CI" or "EX" counts as cashed or exchanged. Any other retired note, including a
    // starred one, adds to neither.
    const bool held = status == BondStatus::Active || (status == BondStatus::Cashed && note == "(CI)") ||
                      (status == BondStatus::Exchanged && note == "(EX)");
    if (held) {
        add(heldDeferredInterest, bond.deferredInterest);
        add(heldInterest, bond.interest);
        add(heldIssuePrice, bond.issuePrice);
        add(heldValue, bond.value);
    } else if (status == BondStatus::Cashed && note == "CI") {
        cashedCount += sign;
        add(cashedIssuePrice, bond.issuePrice);
        // A current-income bond's cashed interest is its deferred interest, as in the Interest
        // column.
        add(cashedInterest, bond.currentIncome == 1 ? bond.deferredInterest : bond.interest);
        add(cashedValue, bond.value);
    } else if (status == BondStatus::Exchanged && note == "EX") {
        exchangedCount += sign;
        add(exchangedIssuePrice, bond.issuePrice);
        add(exchangedInterest, bond.interest);
        add(exchangedValue, bond.value);
    }
    // Year-to-date interest is totalled for every bond, whatever its status.
    add(ytdInterestTotal, bond.ytdInterest);
}

void CBondList::AddTail(std::unique_ptr<CBond> bond)
{
    Apply(*bond, +1);
    m_bonds.push_back(std::move(bond));
}

void CBondList::RemoveAt(int32_t index)
{
    // An out-of-range index is ignored.
    if (index < 0 || index >= GetCount())
        return;
    Apply(*m_bonds[static_cast<size_t>(index)], -1);
    m_bonds.erase(m_bonds.begin() + index);
}

std::vector<int32_t> CBondList::RemoveAt(std::vector<int32_t> positions)
{
    // The positions are sorted, deduplicated and limited to valid indexes, so each record is
    // removed once; this cleaned list is what gets returned.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::erase_if(positions, [this](int32_t p) { return p < 0 || p >= GetCount(); });
    for (auto p = positions.rbegin(); p != positions.rend(); ++p)
        Apply(*m_bonds[static_cast<size_t>(*p)], -1);
    size_t kept = 0;
    auto removed = positions.begin();
    // One pass compacts the vector: kept records move down in order, and each position in the
    // sorted list is skipped in turn. Removing {1,3} from five records keeps records 0, 2 and 4.
    for (size_t i = 0; i < m_bonds.size(); ++i) {
        if (removed != positions.end() && static_cast<size_t>(*removed) == i) {
            ++removed;
            continue;
        }
        m_bonds[kept++] = std::move(m_bonds[i]);
    }
    m_bonds.resize(kept);
    return positions;
}

void CBondList::RemoveAll()
{
    for (const auto& bond : m_bonds)
        Apply(*bond, -1);
    m_bonds.clear();
}

CBond* CBondList::GetAt(int32_t index)
{
    return index >= 0 && index < GetCount() ? m_bonds[static_cast<size_t>(index)].get() : nullptr;
}

const CBond* CBondList::GetAt(int32_t index) const
{
    return index >= 0 && index < GetCount() ? m_bonds[static_cast<size_t>(index)].get() : nullptr;
}

void CBondList::ReplaceTotals(const CBond& before, const CBond& after)
{
    // Only the totals change; the caller passes the record's figures before and after its edit.
    Apply(before, -1);
    Apply(after, +1);
}

namespace {

struct SortOrder {
    std::array<int32_t, 3> keys;
    std::array<bool, 3> ascending;
    int used;
};

// Whether a (from the first half) is taken before b (from the second half).
bool ComesFirst(const CBond& a, const CBond& b, const SortOrder& order)
{
    for (int k = 0; k < order.used; ++k) {
        const int32_t key = order.keys[static_cast<size_t>(k)];
        const bool ascending = order.ascending[static_cast<size_t>(k)];
        // A key outside the valid range does not order anything: a is taken first when ascending,
        // and b otherwise.
        if (key < 0 || key >= SortKeyCount)
            return ascending;
        const int d = SortKeyColumn(key)->compare(a, b);
        if (d == 0 && k + 1 < order.used)
            continue;
        // A tie takes a first, which keeps equal records in order; a pair with a NaN (d of 2)
        // takes b first.
        return d == 0 || (d == -1 && ascending) || (d == 1 && !ascending);
    }
    return true;
}

using BondPtr = std::unique_ptr<CBond>;

// Top-down merge sort: the first floor(n/2) records, then the rest, merged taking from the first
// half on ties so records that compare equal keep their order.
void MergeSort(BondPtr* first, size_t n, BondPtr* scratch, const SortOrder& order)
{
    if (n < 2)
        return;
    const size_t half = n / 2;
    MergeSort(first, half, scratch, order);
    MergeSort(first + half, n - half, scratch, order);
    // Only the first half moves to scratch, so scratch needs floor(n/2) slots. The second half is
    // merged in place, because out never passes j.
    for (size_t i = 0; i < half; ++i)
        scratch[i] = std::move(first[i]);
    size_t i = 0, j = half, out = 0;
    while (i < half && j < n) {
        if (ComesFirst(*scratch[i], *first[j], order))
            first[out++] = std::move(scratch[i++]);
        else
            first[out++] = std::move(first[j++]);
    }
    // Any records left in the second half are already in place.
    while (i < half)
        first[out++] = std::move(scratch[i++]);
}

} // namespace

void CBondList::Sort(int32_t sortKey1, int32_t sortKey2, int32_t sortKey3, bool explicitDirections, bool asc1,
                     bool asc2, bool asc3)
{
    // Without explicit directions, choosing the same first key again flips its direction, and a
    // new first key starts ascending.
    if (explicitDirections)
        ascending1 = asc1;
    else
        ascending1 = sortKey1 != lastKey1 ? true : !ascending1;
    lastKey1 = key1 = sortKey1;
    key2 = sortKey2;
    key3 = sortKey3;
    ascending2 = asc2;
    ascending3 = asc3;

    // The keys and directions are stored even when there is nothing to sort.
    if (m_bonds.size() < 2)
        return;
    // The first key always takes part; when the second key is SortNone, the third moves up into
    // second place.
    SortOrder order{{sortKey1, 0, 0}, {ascending1, true, true}, 1};
    if (sortKey2 != SortNone) {
        order.keys[1] = sortKey2;
        order.ascending[1] = asc2;
        order.used = 2;
    }
    if (sortKey3 != SortNone) {
        order.keys[static_cast<size_t>(order.used)] = sortKey3;
        order.ascending[static_cast<size_t>(order.used)] = asc3;
        ++order.used;
    }
    // n/2 + 1 slots cover the largest first half, floor(n/2).
    std::vector<BondPtr> scratch(m_bonds.size() / 2 + 1);
    MergeSort(m_bonds.data(), m_bonds.size(), scratch.data(), order);
}

} // namespace tv
