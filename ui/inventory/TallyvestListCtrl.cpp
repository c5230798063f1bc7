/*
 * Shows the bond table model as a table that selects whole rows, with a custom header, and turns
 * mouse and key input into signals (delete, enter, edit, arrow moves, clicks, context menu) for
 * its owner to act on. Selection helpers convert between row numbers and the model's whole-row
 * indexes and ranges. Each column's width is its share of the list width, kept above a minimum,
 * then widened to fit the title lines and the widest cell samples. Home, End and taking the focus
 * are handled here, so they set the current row without unwanted scrolling.
 */
#include "ui/inventory/TallyvestListCtrl.h"

#include "controls/HeaderCtrlEx.h"
#include "ui/inventory/BondTableModel.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <algorithm>
#include <array>

namespace tv::ui {

namespace {

// Width rule of one column: its share of the list's usable width, and the least width with normal
// and with large fonts.
struct ColumnRule {
    double factor;
    int minimum;
    int minimumLargeFonts;
};

// By column, in the order of the sort keys.
const std::array<ColumnRule, CBondTableModel::ColumnCount> kColumns = {{
    {0.0526, 38, 44},
    {0.0739, 51, 57},
    {0.1309, 94, 109},
    {0.0753, 53, 61},
    {0.0966, 60, 67},
    {0.0994, 66, 76},
    {0.0966, 66, 76},
    {0.0639, 41, 49},
    {0.0639, 41, 49},
    {0.0994, 67, 84},
    {0.0994, 70, 85},
    {0.0531, 30, 37},
}};

} // namespace

CTallyvestListCtrl::CTallyvestListCtrl(QWidget* parent)
    : QTableView(parent), m_model(new CBondTableModel(this)), m_header(new CHeaderCtrlEx(this))
{
    setObjectName("BondList");
    setHorizontalHeader(m_header);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setStretchLastSection(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // By pixels, so a row scrolled into view at the bottom is shown whole, not cut by the edge.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_header, &QHeaderView::sectionClicked, this, &CTallyvestListCtrl::HeaderClicked);
    // The header lies inside the list's window: a right click there opens the list's menu too.
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_header, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit ContextMenuAt(m_header->mapToGlobal(at)); });
}

int CTallyvestListCtrl::RowCount() const
{
    return m_model->rowCount();
}

std::vector<int> CTallyvestListCtrl::SelectedRows() const
{
    // Collects each row of every selected range, then sorts and drops duplicates, since ranges can
    // overlap or come out of order. The result is ascending.
    std::vector<int> rows;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int CTallyvestListCtrl::SelectedCount() const
{
    return static_cast<int>(SelectedRows().size());
}

int CTallyvestListCtrl::FirstSelectedRow() const
{
    int first = -1;
    // The smallest top of any selected range, or -1 with no selection, found without building the
    // full row list.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        if (first < 0 || range.top() < first)
            first = range.top();
    return first;
}

int CTallyvestListCtrl::SelectionMark() const
{
    const QModelIndex current = selectionModel()->currentIndex();
    // The current index serves as the selection mark; -1 when there is none.
    return current.isValid() ? current.row() : -1;
}

void CTallyvestListCtrl::SelectRow(int row, bool keepOthers)
{
    if (row < 0 || row >= RowCount())
        return;
    const QModelIndex index = m_model->RowIndex(row);
    selectionModel()->select(index, QItemSelectionModel::Rows | (keepOthers ? QItemSelectionModel::Select
                                                                            : QItemSelectionModel::ClearAndSelect));
    // NoUpdate moves the current row without changing the selection just made.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void CTallyvestListCtrl::SelectRows(const std::vector<int>& rows, int current)
{
    QItemSelection selection;
    for (size_t i = 0; i < rows.size();) {
        size_t end = i;
        // Groups consecutive rows into one range: rows {2, 3, 4, 7} give the ranges 2..4 and 7..7.
        while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1)
            ++end;
        selection += m_model->Rows(rows[i], rows[end]);
        i = end + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // A current row out of range clears the current index instead of scrolling.
    if (current >= 0 && current < RowCount()) {
        selectionModel()->setCurrentIndex(m_model->RowIndex(current), QItemSelectionModel::NoUpdate);
        scrollTo(m_model->RowIndex(current));
    } else {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

void CTallyvestListCtrl::ScrollRowIntoView(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    scrollTo(m_model->RowIndex(row), QAbstractItemView::EnsureVisible);
    // Once the new rows are laid out (the scroll range grows later), once more.
    QMetaObject::invokeMethod(
        this,
        [this, row] {
            // Checked again, because rows may have been removed before the queued call runs.
            if (row < RowCount())
                scrollTo(m_model->RowIndex(row), QAbstractItemView::EnsureVisible);
        },
        Qt::QueuedConnection);
}

void CTallyvestListCtrl::SelectAllRows()
{
    selectAll();
}

std::vector<int> CTallyvestListCtrl::ColumnWidths(int width, bool largeFonts)
{
    // For width 1000 the usable 980 gives the first column 980 × 0.0526 = 51 pixels. At width 500
    // its share of 25 is raised to the minimum of 38, or 44 with large fonts.
    const int w = width - 20;
    std::vector<int> widths;
    for (const ColumnRule& rule : kColumns)
        widths.push_back(
            std::max(static_cast<int>(w * rule.factor), largeFonts ? rule.minimumLargeFonts : rule.minimum));
    return widths;
}

void CTallyvestListCtrl::SetColumnWidths(int width, bool largeFonts)
{
    setUpdatesEnabled(false);
    const std::vector<int> widths = ColumnWidths(width, largeFonts);
    // With a large font a column is never narrower than its title's longest line or the widest
    // text its cells can show.
    const QFontMetrics titleMetrics(m_header->font());
    const QFontMetrics cellMetrics(font());
    static const char* const widestCells[CBondTableModel::ColumnCount] = {
        "MM",         "$10,000", "C123456789MM", "00/0000", "$10,000.00", "[$99,999.99]",
        "$99,999.99", "99.99%",  "99.99%",       "00/0000", "00/0000",    "(CI)*"};
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        int needed = cellMetrics.horizontalAdvance(QString::fromLatin1(widestCells[column])) + 10;
        for (const QString& line : CBondTableModel::Title(column, m_model->DeferredTitle()).split('\n'))
            needed = std::max(needed, titleMetrics.horizontalAdvance(line) + 12);
        // The section takes the larger of the rule width and the measured need. Each title line is
        // measured on its own, because the header shows the lines on separate rows.
        m_header->resizeSection(column, std::max(widths[column], needed));
    }
    setUpdatesEnabled(true);
}

void CTallyvestListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Delete with no modifiers and at least one selected row is announced, and the key still goes
    // on to the checks below.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && SelectedCount() > 0)
        emit DeletePressed();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and Enter are taken here and never reach the table.
        emit EnterPressed();
        return;
    }
    const int before = SelectionMark();
    // Home and End (with or without Ctrl) go to the first and last bond and select it; with Shift
    // they select from the current row on.
    if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) && RowCount() > 0) {
        const int target = event->key() == Qt::Key_Home ? 0 : RowCount() - 1;
        // With no current row, Shift+Home or Shift+End selects just the target row.
        const int from = before >= 0 ? before : target;
        if (event->modifiers() & Qt::ShiftModifier)
            selectionModel()->select(m_model->Rows(std::min(from, target), std::max(from, target)),
                                     QItemSelectionModel::ClearAndSelect);
        else
            selectionModel()->select(m_model->RowIndex(target),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        selectionModel()->setCurrentIndex(m_model->RowIndex(target), QItemSelectionModel::NoUpdate);
        scrollTo(m_model->RowIndex(target));
    } else {
        QTableView::keyPressEvent(event);
    }
    static const int moves[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    // ArrowMoved is emitted only for movement keys that actually changed the current row, so Up
    // pressed on the first row sends nothing.
    if (std::find(std::begin(moves), std::end(moves), event->key()) != std::end(moves) && SelectionMark() != before)
        emit ArrowMoved(SelectionMark());
}

void CTallyvestListCtrl::focusInEvent(QFocusEvent* event)
{
    // The current row is where the arrow keys start from, drawn with the focus frame: the first
    // selected bond, else the first bond wholly in view. Taking the focus never scrolls: a click
    // that gives the list the focus acts on the row under the pointer.
    if (!selectionModel()->currentIndex().isValid() && RowCount() > 0) {
        int row = FirstSelectedRow();
        if (row < 0) {
            row = std::max(rowAt(0), 0);
            // rowAt(0) is the row at the top edge (-1 when there is none, raised to 0). When that
            // row starts above the edge it is only partly shown, so the next row is taken.
            if (rowViewportPosition(row) < 0 && row + 1 < RowCount())
                ++row;
        }
        const bool scrolls = hasAutoScroll();
        // Autoscroll is turned off while the current index changes, so the change cannot scroll
        // the view, and then restored.
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(m_model->RowIndex(row), QItemSelectionModel::NoUpdate);
        setAutoScroll(scrolls);
    }
    QTableView::focusInEvent(event);
}

void CTallyvestListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // Emitted after the base class has updated the selection, and only for left-button releases.
    if (event->button() == Qt::LeftButton)
        emit RowClicked();
}

void CTallyvestListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // Every double click asks for editing, whatever lies under the pointer and whichever button
    // was used.
    emit EditRequested();
}

void CTallyvestListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // No menu is built here: the global position goes to the owner, as it does for a right click
    // on the header.
    emit ContextMenuAt(event->globalPos());
}

} // namespace tv::ui
