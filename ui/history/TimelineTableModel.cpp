/*
 * A table model for the earning timeline. SetEntries keeps only the held entries and reapplies the
 * last sort inside a model reset. data serves text, sort keys, alignment, and a red shade for
 * bonds that stopped earning, all from the stored entries. sort reorders the entries stably and
 * moves persistent indexes with their bonds by each entry's `row`. The month columns share
 * MonthOf, and MonthKey sends months that do not apply to the end.
 */
#include "ui/history/TimelineTableModel.h"

#include "controls/Contrast.h"
#include "engine/Amount.h"
#include "engine/Month.h"
#include "engine/Series.h"

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>

namespace tv::ui {

QColor CTimelineTableModel::StoppedEarningColor(const QPalette& palette)
{
    // A fixed deep red goes to ReadableShade together with the palette's base and alternate base,
    // so the shade has to read on both row colours.
    return ReadableShade(QColor(0xa0, 0x30, 0x40), {palette.color(QPalette::Active, QPalette::Base),
                                                    palette.color(QPalette::Active, QPalette::AlternateBase)});
}

namespace {

std::string_view SeriesLabel(const std::string& code)
{
    const SeriesInfo* info = FindSeries(code);
    // A series code that FindSeries does not know is shown as the code itself.
    return info ? std::string_view(info->displayName) : std::string_view(code);
}

QString SeriesName(const std::string& code)
{
    const std::string_view label = SeriesLabel(code);
    // The label's bytes are read as Latin-1.
    return QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size()));
}

int32_t MonthKey(int32_t month)
{
    // Negative months become INT32_MAX, so an ascending sort puts them after every real month.
    return month < 0 ? INT32_MAX : month; // a month that does not apply sorts last
}

int32_t MonthOf(const CEarningEntry& entry, int column)
{
    switch (column) {
    case CTimelineTableModel::ColIssue:
        return entry.issueDate;
    case CTimelineTableModel::ColStops:
        return entry.stopsEarning;
    case CTimelineTableModel::ColPenalty:
        return entry.penaltyEnds;
    default:
        // ColNext and any column not listed above give the next accrual month. Only the month
        // columns reach this switch from data and from the sort.
        return entry.nextAccrual;
    }
}

} // namespace

void CTimelineTableModel::SetEntries(std::vector<CEarningEntry> timeline)
{
    beginResetModel();
    // Entries that are not held are dropped, and the kept ones are moved out of the argument.
    m_entries.clear();
    for (CEarningEntry& entry : timeline)
        if (entry.held)
            m_entries.push_back(std::move(entry));
    // The last chosen sort is applied again, so new entries keep the user's order. Before any
    // sort, the incoming order is kept.
    SortEntries();
    endResetModel();
}

int CTimelineTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int CTimelineTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColNote + 1;
}

QVariant CTimelineTableModel::data(const QModelIndex& index, int role) const
{
    // A row or column out of range gives an empty value.
    if (!index.isValid() || index.row() >= rowCount() || index.column() > ColNote)
        return {};
    const CEarningEntry& entry = m_entries[static_cast<size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case ColSerial:
            return QString::fromStdString(entry.serialNumber);
        case ColSeries:
            return SeriesName(entry.series);
        case ColDenomination:
            return QString::fromStdString("$" + FormatWholeDollars(entry.denomination, true));
        case ColValue:
            return QString::fromStdString("$" + FormatAmount(entry.value, true));
        case ColNote:
            return QString::fromStdString(entry.note);
        default:
            // Month columns show the month itself as text. Only the sort key sends a month that
            // does not apply to the end.
            return QString::fromStdString(MonthToText(MonthOf(entry, column)));
        }
    case Qt::UserRole:
        switch (column) {
        case ColSerial:
            return QString::fromStdString(entry.serialNumber);
        case ColSeries:
            return SeriesName(entry.series);
        case ColDenomination:
            return entry.denomination;
        case ColValue:
            return entry.value;
        case ColNote:
            return QString::fromStdString(entry.note);
        default:
            // Month sort keys go through MonthKey, so a month that does not apply sorts last.
            return MonthKey(MonthOf(entry, column));
        }
    case Qt::UserRole + 1:
        // Only the serial-number column carries the bond's list position, which lets a view map a
        // table row back to its bond in the list.
        return column == ColSerial ? QVariant(entry.row) : QVariant();
    case Qt::TextAlignmentRole:
        return column == ColDenomination || column == ColValue ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                               : QVariant();
    case Qt::ForegroundRole:
        // Bonds that stopped earning in a deep red, lightened on a dark palette until it reads on
        // both row colours.
        return entry.matured ? QVariant(StoppedEarningColor(QGuiApplication::palette())) : QVariant();
    default:
        return {};
    }
}

QVariant CTimelineTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles are in Column order. They are translated in the value history window's context,
    // so that window's translations cover them.
    static const char* titles[] = {"Serial Number", "Series",       "Denomination", "Issue Date", "Stops Earning",
                                   "Penalty Ends",  "Next Accrual", "Value",        "Note"};
    return section >= 0 && section <= ColNote
               ? QVariant(QCoreApplication::translate("tv::ui::CValueHistoryWindow", titles[section]))
               : QVariant();
}

void CTimelineTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column > ColNote)
        return;
    // Before the reorder, each persistent index is tied to its entry's `row`, a value that does
    // not change when entries move.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int32_t> rowsBefore;
    for (const QModelIndex& index : before)
        rowsBefore.push_back(m_entries[static_cast<size_t>(index.row())].row);
    m_sortColumn = column;
    m_sortOrder = order;
    SortEntries();
    // Persistent indexes (the view's current row and selection) follow their bonds.
    QModelIndexList after;
    if (!before.isEmpty()) {
        int32_t lastRow = 0;
        for (const CEarningEntry& entry : m_entries)
            lastRow = std::max(lastRow, entry.row);
        // positionOf maps a bond's list row to its new table position. For example, entries with
        // rows 7, 2 and 5 after sorting give positionOf[7]=0, [2]=1 and [5]=2, and every other
        // slot stays -1.
        std::vector<int> positionOf(static_cast<size_t>(lastRow) + 1, -1);
        for (size_t i = 0; i < m_entries.size(); ++i)
            positionOf[static_cast<size_t>(m_entries[i].row)] = static_cast<int>(i);
        for (qsizetype i = 0; i < before.size(); ++i)
            after << index(positionOf[static_cast<size_t>(rowsBefore[static_cast<size_t>(i)])], before[i].column());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Stable, so rows that tie keep the list's order (or the previous sort's).
void CTimelineTableModel::SortEntries()
{
    // With no column chosen yet (-1), the entries stay in the order given.
    if (m_sortColumn < 0)
        return;
    const int column = m_sortColumn;
    auto less = [column](const CEarningEntry& a, const CEarningEntry& b) {
        switch (column) {
        case ColSerial:
            return a.serialNumber < b.serialNumber;
        case ColSeries:
            // Series sort by the label that is shown, not by the code.
            return SeriesLabel(a.series) < SeriesLabel(b.series);
        case ColDenomination:
            return a.denomination < b.denomination;
        case ColValue:
            return a.value < b.value;
        case ColNote:
            return a.note < b.note;
        default:
            return MonthKey(MonthOf(a, column)) < MonthKey(MonthOf(b, column));
        }
    };
    // Descending order swaps the comparison's arguments instead of reversing the result, so the
    // stable sort keeps tied rows in their earlier order in both directions.
    if (m_sortOrder == Qt::AscendingOrder)
        std::stable_sort(m_entries.begin(), m_entries.end(), less);
    else
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [&less](const CEarningEntry& a, const CEarningEntry& b) { return less(b, a); });
}

} // namespace tv::ui
