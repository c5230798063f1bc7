#include "ui/inventory/BondTableModel.h"

#include "ui/inventory/LegendBar.h"

#include "engine/BondList.h"

#include <array>

namespace tv::ui {

namespace {

const std::array<const char*, CBondTableModel::ColumnCount> kTitles = {
    "\nSeries", "\nDenom", "Serial\nNumber",      "Issue\nDate",          "\nPrice", "\nInterest", "\nValue",
    "\nRate",   "\nYield", "Next Interest\nDate", "Final Maturity\nDate", "\nNote",
};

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
    if (column == SortInterest && deferred)
        return QStringLiteral("Interest\n[Deferred]");
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kTitles[column]) : QString();
}

Qt::Alignment CBondTableModel::ColumnAlignment(int column)
{
    switch (column) {
    case SortSeries:
    case SortSerialNumber:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case SortIssueDate:
    case SortNextAccrual:
    case SortFinalMaturity:
    case SortNote:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignRight | Qt::AlignVCenter;
    }
}

QString CBondTableModel::CellText(const CBond& bond, int column)
{
    switch (column) {
    case SortSeries:
        return Text(bond.GetSeries());
    case SortDenomination:
        return Text(bond.GetDenominationText(false, true));
    case SortSerialNumber:
        return Text(bond.GetSerialNumber());
    case SortIssueDate:
        return Text(bond.GetIssueDateText());
    case SortIssuePrice:
        return Text(bond.GetIssuePriceText(false, true));
    case SortInterest:
        if (bond.IsCurrentIncome())
            return QLatin1Char('[') + Text(bond.GetDeferredInterestText(false, true)) + QLatin1Char(']');
        return Text(bond.GetInterestText(false, true));
    case SortValue:
        return Text(bond.GetValueText(false, true));
    case SortRate:
        return Text(bond.GetRateText(false));
    case SortYield:
        return Text(bond.GetYieldText(false));
    case SortNextAccrual:
        return Text(bond.GetNextAccrualText());
    case SortFinalMaturity:
        return Text(bond.GetFinalMaturityText());
    case SortNote:
        return Text(bond.GetNote());
    default:
        return {};
    }
}

QVariant CBondTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_list || index.row() >= m_rows)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ColumnAlignment(index.column()));
    const CBond* bond = m_list->GetAt(index.row());
    // The Note cell explains itself as the legend does.
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) && index.column() == SortNote && bond) {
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
        while (begin > 0 && rows[begin - 1] == rows[begin] - 1)
            --begin;
        const int first = rows[begin];
        const int last = rows[end - 1];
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
    emit headerDataChanged(Qt::Horizontal, SortInterest, SortInterest);
}

} // namespace tv::ui
