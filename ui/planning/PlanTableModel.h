#pragma once

#include "planning/CashInPlanner.h"

#include <QAbstractTableModel>

#include <vector>

namespace tv::ui {

// The cash-in planner's table: every held bond that can be cashed in the plan month, with a
// checkbox that keeps it out of the plan and a mark on the bonds the plan cashes. Display text in
// DisplayRole; the sort key in Qt::UserRole (amounts and months as numbers). Sorts itself by any
// column and keeps that order when the rows are set again; equal keys keep the inventory's order.
class CPlanTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ColKeep,
        ColPlan,
        ColSeries,
        ColDenomination,
        ColSerial,
        ColIssue,
        ColValue,
        ColInterest,
        ColGivenUp,
        ColumnCount
    };

    struct Row {
        CPlanBond bond;
        bool kept = false;   // locked out of the plan
        bool chosen = false; // the plan cashes it
    };

    explicit CPlanTableModel(QObject* parent = nullptr);

    // The rows, in the inventory's order; shown in the order last sorted. The same bonds as before
    // (a lock or the amount changed) keep their places in the view: selection and focus stay.
    void SetRows(std::vector<Row> rows);
    const Row& RowAt(int row) const { return m_rows[static_cast<size_t>(row)]; }
    // The table row that shows the inventory's bond at `inventoryRow`; -1 when none.
    int RowOfBond(int inventoryRow) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The user ticked or cleared the Keep box of the bond at `inventoryRow` of the inventory.
    void KeepToggled(int inventoryRow, bool kept);

private:
    QVariant SortKey(const Row& row, int column) const;
    void SortRows();

    std::vector<Row> m_rows;
    int m_sortColumn = ColPlan;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder; // the plan's bonds first
};

} // namespace tv::ui
