/*
 * Turns selected rows into text keys before the list is reordered, and turns them back into rows
 * afterwards. Each key is a bond's Identity plus "#n", where n counts the earlier bonds with the
 * same identity. Capture and Restore both walk the list in row order through ForEachBond, so twins
 * are numbered the same way each time.
 */
#include "ui/inventory/BondSelection.h"

#include "engine/BondList.h"

#include <algorithm>

namespace tv::ui {

namespace {

// Walks the list giving each bond its identity plus its place among its twins.
template <typename Visit> void ForEachBond(const CBondList& list, Visit visit)
{
    std::unordered_map<std::string, int> seen;
    const int count = list.GetCount();
    for (int row = 0; row < count; ++row) {
        std::string identity = CBondSelection::Identity(*list.GetAt(row));
        // operator[] starts a new identity at 0, and the post-increment yields this bond's count.
        // For example, three equal bonds get "#0", "#1" and "#2".
        const int twin = seen[identity]++;
        identity += '#' + std::to_string(twin);
        visit(row, identity);
    }
}

} // namespace

std::string CBondSelection::Identity(const CBond& bond)
{
    // The fields are separated by newlines, so two bonds whose fields split the same characters
    // differently get different keys.
    std::string identity = bond.series;
    identity += '\n';
    identity += bond.serialNumber;
    identity += '\n';
    identity += std::to_string(bond.denomination) + '\n' + std::to_string(bond.issueDate) + '\n' +
                std::to_string(bond.status) + '\n' + std::to_string(bond.retireDate) + '\n' +
                std::to_string(bond.deferredInterest);
    return identity;
}

void CBondSelection::Capture(const CBondList& list, const std::vector<int>& rows, int current)
{
    Clear();
    if (rows.empty() && current < 0)
        return;
    // Sorted so each visited row can be found by binary search. Rows beyond the list are never
    // visited and so are dropped.
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    ForEachBond(list, [&](int row, const std::string& identity) {
        if (std::binary_search(sorted.begin(), sorted.end(), row))
            m_selected.insert(identity);
        if (row == current)
            m_current = identity;
    });
}

void CBondSelection::Restore(const CBondList& list, std::vector<int>& rows, int& current) const
{
    rows.clear();
    current = -1;
    if (IsEmpty())
        return;
    // Rows are pushed in list order, which makes them ascending. A noted bond that is no longer in
    // the list matches no row.
    ForEachBond(list, [&](int row, const std::string& identity) {
        if (m_selected.count(identity))
            rows.push_back(row);
        if (!m_current.empty() && identity == m_current)
            current = row;
    });
}

void CBondSelection::Clear()
{
    m_selected.clear();
    m_current.clear();
}

} // namespace tv::ui
