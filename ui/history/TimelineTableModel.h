#pragma once

#include "history/EarningTimeline.h"

#include <QAbstractTableModel>
#include <QColor>

class QPalette;

#include <vector>

namespace tv::ui {

// The earning timeline's table: one row per held bond, drawn from the entries as the view asks for
// them, so an inventory of any size fills it at once. Display text in DisplayRole; the sort key in
// Qt::UserRole (months as numbers, a month that does not apply last; amounts as numbers); the
// bond's list position in Qt::UserRole + 1 of the serial number. Sorts itself by any column.
class CTimelineTableModel : public QAbstractTableModel {
public:
    enum Column { ColSerial, ColSeries, ColDenomination, ColIssue, ColStops, ColPenalty, ColNext, ColValue, ColNote };

    using QAbstractTableModel::QAbstractTableModel;

    // The text colour of the bonds that have stopped earning, on the list's rows in `palette`.
    static QColor StoppedEarningColor(const QPalette& palette);

    // The held entries of `timeline`, kept in the order last sorted.
    void SetEntries(std::vector<CEarningEntry> timeline);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void SortEntries();

    std::vector<CEarningEntry> m_entries;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace tv::ui
