#pragma once

#include <QTableView>

#include <vector>

namespace tv::ui {

class CBondTableModel;
class CHeaderCtrlEx;

// The bond list of an inventory window: a report-style table over the document's bond list,
// with multiple selection of whole rows, grid lines and the two-line header.
class CTallyvestListCtrl : public QTableView {
    Q_OBJECT
public:
    explicit CTallyvestListCtrl(QWidget* parent = nullptr);

    CBondTableModel* Model() const { return m_model; }
    CHeaderCtrlEx* Header() const { return m_header; }

    int RowCount() const;
    int FirstSelectedRow() const;          // -1 when none
    std::vector<int> SelectedRows() const; // ascending
    int SelectedCount() const;
    int SelectionMark() const; // the focused row, -1 when none
    void SelectRow(int row, bool keepOthers = false);
    void SelectAllRows();
    // Scrolls so that the whole row can be seen.
    void ScrollRowIntoView(int row);
    // Selects exactly these rows (ascending) and makes `current` the current row, shown in view.
    void SelectRows(const std::vector<int>& rows, int current);

    // The twelve column widths for a list width (see the view's layout).
    void SetColumnWidths(int width, bool largeFonts);
    static std::vector<int> ColumnWidths(int width, bool largeFonts);

signals:
    void HeaderClicked(int column);
    void RowClicked();        // a click on a row
    void ArrowMoved(int row); // Up or Down moved the focus to this row
    void DeletePressed();     // Del with at least one row selected
    void EditRequested();     // a double click
    void EnterPressed();      // Enter while the list has the focus
    void ContextMenuAt(const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CBondTableModel* m_model;
    CHeaderCtrlEx* m_header;
};

} // namespace tv::ui
