/*
 * A read-only table over a CBondTableModel with a CHeaderCtrlEx header that selects whole rows. It
 * answers selection queries by row index and turns keys, clicks and menu requests into its own
 * signals for the view to act on. Each column's width is a share of the list width, with a pixel
 * floor that is higher for large fonts.
 */
#include "ui/TallyvestListCtrl.h"

#include "ui/BondTableModel.h"
#include "ui/HeaderCtrlEx.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <algorithm>
#include <array>

namespace tv::ui {

namespace {

// factor is the column's share of the list width less 20. The two minimums are pixel floors for
// normal and large fonts.
struct ColumnRule {
    double factor;
    int minimum;
    int minimumLargeFonts;
};

// One rule per model column, in column order; the array size is ColumnCount.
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
    // Rows have a fixed height of the font height plus 4, so the list never resizes rows itself.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setStretchLastSection(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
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
    std::vector<int> rows;
    // Selection ranges may overlap and come in any order. Sorting and removing duplicates give
    // ascending, distinct row indexes.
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
    // Returns -1 when nothing is selected. It takes the smallest range top directly, without
    // building the row list.
    int first = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        if (first < 0 || range.top() < first)
            first = range.top();
    return first;
}

int CTallyvestListCtrl::SelectionMark() const
{
    const QModelIndex current = selectionModel()->currentIndex();
    // The current row can differ from the selection; -1 means there is no current index.
    return current.isValid() ? current.row() : -1;
}

void CTallyvestListCtrl::SelectRow(int row, bool keepOthers)
{
    // Rows outside the model are ignored.
    if (row < 0 || row >= RowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    // The Rows flag extends the selection to the whole row. NoUpdate moves the current index
    // without touching the selection.
    selectionModel()->select(index, QItemSelectionModel::Rows | (keepOthers ? QItemSelectionModel::Select
                                                                            : QItemSelectionModel::ClearAndSelect));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void CTallyvestListCtrl::SelectAllRows()
{
    selectAll();
}

std::vector<int> CTallyvestListCtrl::ColumnWidths(int width, bool largeFonts)
{
    // Example: width 1000 gives w = 980, and column 0 gets 980 × 0.0526 = 51. Width 500 gives 480
    // × 0.0526 = 25, so the floor of 38 (44 with large fonts) applies.
    const int w = width - 20;
    std::vector<int> widths;
    for (const ColumnRule& rule : kColumns)
        widths.push_back(
            std::max(static_cast<int>(w * rule.factor), largeFonts ? rule.minimumLargeFonts : rule.minimum));
    return widths;
}

void CTallyvestListCtrl::SetColumnWidths(int width, bool largeFonts)
{
    // Repainting is off while the sections resize, so the header redraws once rather than once per
    // column.
    setUpdatesEnabled(false);
    const std::vector<int> widths = ColumnWidths(width, largeFonts);
    for (int column = 0; column < static_cast<int>(widths.size()); ++column)
        m_header->resizeSection(column, widths[column]);
    setUpdatesEnabled(true);
}

void CTallyvestListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Delete with no modifiers and a selection emits DeletePressed, yet still falls through to the
    // base handler. Return and Enter are consumed.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && SelectedCount() > 0)
        emit DeletePressed();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit EditRequested();
        return;
    }
    // The current row is noted first, so ArrowMoved fires only when Up or Down actually moved it;
    // for example, Up on the top row emits nothing.
    const int before = SelectionMark();
    QTableView::keyPressEvent(event);
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && SelectionMark() != before)
        emit ArrowMoved(SelectionMark());
}

void CTallyvestListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // Emitted after the base handler, so the selection already reflects the click; only the left
    // button counts.
    if (event->button() == Qt::LeftButton)
        emit RowClicked();
}

void CTallyvestListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // EditRequested follows every double click, whatever it landed on.
    emit EditRequested();
}

void CTallyvestListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // Right clicks on the rows come here; the header sends its own through the constructor's
    // connection.
    emit ContextMenuAt(event->globalPos());
}

} // namespace tv::ui
