/*
 * Holds the cash-in planner's rows and serves them to a Qt table view: display text, a Keep
 * checkbox, bold type for the bonds the plan cashes, and a sort key per column under Qt::UserRole.
 * Each row is identified by its inventory row (`bond.row`), which SetRows, sort and RowOfBond use
 * to find it again. SetRows either puts new rows over the old ones in place and then re-sorts with
 * the remembered column and order, or resets the model when the set of bonds differs. Ticking a
 * Keep box clears that row's plan mark and emits KeepToggled with the inventory row, so the owner
 * can work the plan out again.
 */
#include "ui/planning/PlanTableModel.h"

#include "engine/Amount.h"
#include "engine/Month.h"
#include "engine/Series.h"

#include <QFont>

#include <algorithm>
#include <unordered_map>

namespace tv::ui {

namespace {

// Cents are turned into an amount and formatted by FormatAmount, with a "$" put in front.
QString Dollars(int64_t cents)
{
    return QString::fromStdString("$" + FormatAmount(CentsToAmount(cents), true));
}

} // namespace

CPlanTableModel::CPlanTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// The bonds count as the same only when the counts match and every incoming inventory row is
// already shown. For example, old rows {3, 7, 9} and new {9, 3, 7} are the same bonds; new {3, 7,
// 10} forces a reset.
void CPlanTableModel::SetRows(std::vector<Row> rows)
{
    bool sameBonds = rows.size() == m_rows.size();
    std::unordered_map<int32_t, size_t> place; // inventory row -> table row
    if (sameBonds) {
        for (size_t i = 0; i < m_rows.size(); ++i)
            place.emplace(m_rows[i].bond.row, i);
        for (const Row& row : rows)
            if (!place.count(row.bond.row)) {
                sameBonds = false;
                break;
            }
    }
    if (!sameBonds) {
        // The new rows come in the inventory's order, so they are sorted by the remembered column
        // before the reset ends.
        beginResetModel();
        m_rows = std::move(rows);
        SortRows();
        endResetModel();
        return;
    }
    // Each incoming row overwrites the table row that showed its bond, so table positions stay and
    // selection and focus survive.
    for (Row& row : rows)
        m_rows[place[row.bond.row]] = std::move(row);
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    // A new amount or lock can change which bonds are chosen and what they give up, so the last
    // sort is applied again to move those rows.
    sort(m_sortColumn, m_sortOrder);
}

// Linear search by inventory row; returns the current table position after any sort.
int CPlanTableModel::RowOfBond(int inventoryRow) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].bond.row == inventoryRow)
            return static_cast<int>(i);
    return -1;
}

int CPlanTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CPlanTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Flags become 1 or 0 and amounts become numbers, so QVariant::compare orders them numerically.
// With the default descending ColPlan sort, chosen bonds (1) come before the others (0).
QVariant CPlanTableModel::SortKey(const Row& row, int column) const
{
    const CPlanBond& bond = row.bond;
    switch (column) {
    case ColKeep:
        return row.kept ? 1 : 0;
    case ColPlan:
        return row.chosen ? 1 : 0;
    case ColSeries:
        return QString::fromStdString(bond.series);
    case ColDenomination:
        return bond.denomination;
    case ColSerial:
        return QString::fromStdString(bond.serialNumber);
    case ColIssue:
        return bond.issueDate;
    case ColValue:
        return static_cast<qlonglong>(bond.value);
    case ColInterest:
        return static_cast<qlonglong>(bond.interest);
    case ColGivenUp:
        return static_cast<qlonglong>(bond.interestGivenUp);
    default:
        return {};
    }
}

QVariant CPlanTableModel::data(const QModelIndex& index, int role) const
{
    // Guards against stale or out-of-range indexes before RowAt is used.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = RowAt(index.row());
    const CPlanBond& bond = row.bond;
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case ColPlan:
            return row.chosen ? tr("Cash") : QString();
        case ColSeries: {
            const SeriesInfo* info = FindSeries(bond.series);
            return QString::fromLatin1(info ? info->displayName : bond.series.c_str());
        }
        case ColDenomination:
            return QString::fromStdString("$" + FormatWholeDollars(bond.denomination, true));
        case ColSerial:
            return QString::fromStdString(bond.serialNumber);
        case ColIssue:
            return QString::fromStdString(MonthToText(bond.issueDate));
        case ColValue:
            return Dollars(bond.value);
        case ColInterest:
            return Dollars(bond.interest);
        case ColGivenUp:
            return Dollars(bond.interestGivenUp);
        default:
            return {};
        }
    case Qt::CheckStateRole:
        if (column == ColKeep)
            return row.kept ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::AccessibleTextRole:
        if (column == ColKeep)
            return row.kept ? tr("Kept out of the plan") : tr("Not kept");
        // Columns other than Keep give screen readers the same text they display.
        return data(index, Qt::DisplayRole);
    case Qt::TextAlignmentRole:
        // Denomination and every column from ColValue on (value, interest, interest given up) are
        // right-aligned.
        if (column == ColDenomination || column >= ColValue)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (row.chosen) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole:
        if (column == ColKeep)
            return tr("Keep this bond out of the plan");
        return {};
    case Qt::UserRole:
        return SortKey(row, column);
    default:
        return {};
    }
}

QVariant CPlanTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and roles other than display are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColKeep:
        return tr("Keep");
    case ColPlan:
        return tr("Plan");
    case ColSeries:
        return tr("Series");
    case ColDenomination:
        return tr("Denomination");
    case ColSerial:
        return tr("Serial Number");
    case ColIssue:
        return tr("Issue Date");
    case ColValue:
        return tr("Value");
    case ColInterest:
        return tr("Interest");
    case ColGivenUp:
        return tr("Interest Given Up");
    default:
        return {};
    }
}

Qt::ItemFlags CPlanTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == ColKeep)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

// Only the Keep column's check state can be edited; any other edit is refused.
bool CPlanTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != ColKeep || role != Qt::CheckStateRole)
        return false;
    Row& row = m_rows[static_cast<size_t>(index.row())];
    const bool kept = value.toInt() == Qt::Checked;
    // Setting the same state again reports success but emits nothing.
    if (row.kept == kept)
        return true;
    row.kept = kept;
    // A kept bond loses its Cash mark and bold type at once, before the plan is worked out again;
    // clearing Keep does not mark it chosen.
    if (kept)
        row.chosen = false;
    // The whole row is repainted because the Plan column and the font change along with the
    // checkbox.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    emit KeepToggled(row.bond.row, kept);
    return true;
}

// The column and order are stored so SetRows can apply them again later.
void CPlanTableModel::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes are remembered by bond, then moved to that bond's new row in the same
    // column, so the view's selection follows its bonds through the sort.
    const QModelIndexList before = persistentIndexList();
    std::vector<int32_t> bondOf;
    bondOf.reserve(static_cast<size_t>(before.size()));
    for (const QModelIndex& index : before)
        bondOf.push_back(m_rows[static_cast<size_t>(index.row())].bond.row);
    SortRows();
    std::unordered_map<int32_t, int> place;
    for (size_t i = 0; i < m_rows.size(); ++i)
        place.emplace(m_rows[i].bond.row, static_cast<int>(i));
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(place[bondOf[static_cast<size_t>(i)]], before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CPlanTableModel::SortRows()
{
    const int column = m_sortColumn;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    std::sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        const QVariant ka = SortKey(a, column), kb = SortKey(b, column);
        const QPartialOrdering order = QVariant::compare(ka, kb);
        if (order == QPartialOrdering::Less)
            return !descending;
        if (order == QPartialOrdering::Greater)
            return descending;
        // Equal or incomparable keys fall back to the inventory row, ascending in either
        // direction, which keeps the order strict and repeatable. For example, two chosen bonds at
        // inventory rows 4 and 2 are shown as 2, then 4.
        return a.bond.row < b.bond.row;
    });
}

} // namespace tv::ui
