/*
 * Serves the inventory's bond list to a Qt view through a row count it keeps itself, so the rows
 * change only when SetList, AppendRow, RemoveRows or ResetRows say so. The cell texts, alignments
 * and header titles are looked up by column index through SortKeyColumn and formatted by the
 * engine only when the view asks. The Note column adds the legend's description as its tooltip.
 * RefreshRow and RefreshAll repaint rows that already exist without changing the count.
 */
#include "ui/inventory/BondTableModel.h"

#include "ui/inventory/LegendBar.h"

#include "engine/BondColumns.h"
#include "engine/BondList.h"

namespace tv::ui {

namespace {

// Converts the engine's std::string texts, read as UTF-8, to Qt strings.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

CBondTableModel::CBondTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void CBondTableModel::SetList(const CBondList* list)
{
    beginResetModel();
    m_list = list;
    // A null list gives no rows. The count is read once here, so later changes to the list reach
    // the view only through the other calls.
    m_rows = list ? list->GetCount() : 0;
    endResetModel();
}

int CBondTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CBondTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString CBondTableModel::Title(int column, bool deferred)
{
    const BondColumn* shown = SortKeyColumn(column);
    return shown ? Text(ColumnTitle(shown->id, deferred)) : QString();
}

Qt::Alignment CBondTableModel::ColumnAlignment(int column)
{
    const BondColumn* shown = SortKeyColumn(column);
    // A column index with no column description falls back to right alignment, as the Right case
    // does.
    switch (shown ? shown->alignment : tv::ColumnAlignment::Right) {
    case tv::ColumnAlignment::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case tv::ColumnAlignment::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case tv::ColumnAlignment::Right:
        break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

QString CBondTableModel::CellText(const CBond& bond, int column)
{
    const BondColumn* shown = SortKeyColumn(column);
    return shown ? Text(BondFigure(bond, shown->id, FigureForm::Shown)) : QString();
}

QVariant CBondTableModel::data(const QModelIndex& index, int role) const
{
    // Rows past the kept count are refused even when the list already holds more bonds, since the
    // model has not been told of them yet.
    if (!index.isValid() || !m_list || index.row() >= m_rows)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ColumnAlignment(index.column()));
    const CBond* bond = m_list->GetAt(index.row());
    // The Note cell explains itself as the legend does.
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) && index.column() == SortNote && bond) {
        // Entry 0 means the note needs no explanation, so such a cell has no tooltip.
        const int entry = CLegendBar::EntryOf(*bond);
        return entry > 0 ? CLegendBar::EntryText(entry) : QVariant();
    }
    if (role != Qt::DisplayRole)
        return {};
    return bond ? CellText(*bond, index.column()) : QString();
}

QVariant CBondTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return Title(section, m_deferredTitle);
    // Read out, a title is one line: its break is only for the header's two rows.
    if (role == Qt::AccessibleTextRole)
        return Title(section, m_deferredTitle).replace('\n', ' ').simplified();
    return {};
}

void CBondTableModel::AppendRow()
{
    beginInsertRows({}, m_rows, m_rows);
    ++m_rows;
    endInsertRows();
}

void CBondTableModel::RemoveRows(std::span<const int32_t> rows)
{
    // From the last run of neighbouring rows to the first, so earlier rows keep their numbers.
    for (size_t end = rows.size(); end > 0;) {
        size_t begin = end - 1;
        // Walks back while each row is one less than the next. For rows {1, 2, 5} the first pass
        // removes 5 alone and the second removes 1 to 2.
        while (begin > 0 && rows[begin - 1] == rows[begin] - 1)
            --begin;
        const int first = rows[begin];
        const int last = rows[end - 1];
        // A run that reaches outside the current row count is skipped as a whole.
        if (first >= 0 && last < m_rows) {
            beginRemoveRows({}, first, last);
            m_rows -= last - first + 1;
            endRemoveRows();
        }
        end = begin;
    }
}

void CBondTableModel::RefreshRow(int row)
{
    if (row >= 0 && row < m_rows)
        emit dataChanged(index(row, SortSeries), index(row, SortNote));
}

void CBondTableModel::RefreshAll()
{
    if (m_rows > 0)
        emit dataChanged(index(0, SortSeries), index(m_rows - 1, SortNote));
}

void CBondTableModel::ResetRows()
{
    beginResetModel();
    m_rows = m_list ? m_list->GetCount() : 0;
    endResetModel();
}

void CBondTableModel::SetDeferredTitle(bool deferred)
{
    if (deferred == m_deferredTitle)
        return;
    m_deferredTitle = deferred;
    // Only the Interest title depends on the flag, so only its section is repainted. Nothing is
    // emitted when the flag is unchanged.
    emit headerDataChanged(Qt::Horizontal, SortInterest, SortInterest);
}

} // namespace tv::ui
