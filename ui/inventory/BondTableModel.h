#pragma once

#include "engine/BondList.h"

#include <QAbstractTableModel>
#include <QItemSelection>

#include <cstdint>
#include <span>

namespace tv::ui {

// The rows of the inventory list: one per bond of the document's bond list, in list order, with
// the twelve columns of priced texts, one per sort key and in the same order (a click on a column's
// title sorts by it). Texts are made when a row is painted, so a list of
// 100,000 bonds costs nothing until it is scrolled. The model keeps its own row count and is
// told by the view of every change, because the document changes its list before it says so.
class CBondTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = SortKeyCount;

    explicit CBondTableModel(QObject* parent = nullptr);

    void SetList(const CBondList* list); // resets the rows to the list's count

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A row for the bond the list has just appended.
    void AppendRow();
    // Removes these rows (ascending, as the document names the positions it removed).
    void RemoveRows(std::span<const int32_t> rows);
    // Repaints one row, or every row, from the list as it is now.
    void RefreshRow(int row);
    void RefreshAll();
    // The index that stands for the whole row (its first cell), for selecting and scrolling.
    QModelIndex RowIndex(int row) const { return index(row, SortSeries); }
    // Every cell of the rows from `first` to `last`.
    QItemSelection Rows(int first, int last) const { return {index(first, SortSeries), index(last, SortNote)}; }
    // One row per bond again (after the whole list was replaced).
    void ResetRows();

    // The Interest column's title: "Interest\n[Deferred]" while a current-income bond is listed.
    void SetDeferredTitle(bool deferred);
    bool DeferredTitle() const { return m_deferredTitle; }

    static QString Title(int column, bool deferred = false);
    static Qt::Alignment ColumnAlignment(int column);
    static QString CellText(const CBond& bond, int column);

private:
    const CBondList* m_list = nullptr;
    int m_rows = 0;
    bool m_deferredTitle = false;
};

} // namespace tv::ui
