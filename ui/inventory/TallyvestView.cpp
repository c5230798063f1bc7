/*
 * Builds and runs the inventory form: CreateControls lays out every control from dialog-unit
 * rectangles and wires their signals, OnInitialUpdate fills them from the document once, and
 * OnUpdate redraws the list, totals and note legend after each document update hint. The view
 * joins the document's observers in its constructor and leaves them once, through Detach, which
 * the destructor also calls. Sorts and undos keep the selection by bond rather than by row:
 * OnBeforeReorder captures it, and OnUpdate restores it after the reorder. The inventory window's
 * placement is read from the profile's ChildWnd/WindowPlacement record when the form first fills
 * and written back by SaveWindowPlacement, always clamped to the main window's inventory area.
 */
#include "ui/inventory/TallyvestView.h"

#include "controls/DialogUnits.h"
#include "controls/ExactComboEntry.h"
#include "controls/OXMaskedEdit.h"
#include "controls/OXNumericEdit.h"
#include "controls/OXSeparator.h"
#include "controls/Placement.h"
#include "controls/WaitCursor.h"
#include "controls/WheelGuard.h"
#include "ui/inventory/BondTableModel.h"
#include "ui/inventory/ChildFrame.h"
#include "ui/inventory/LegendBar.h"
#include "ui/inventory/SeriesLists.h"
#include "ui/inventory/TallyvestListCtrl.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Profile.h"

#include "engine/Amount.h"
#include "engine/Month.h"
#include "platform/Prompt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace tv::ui {

namespace {

// The template's rectangle, grown where the font in use needs more room for the control's text.
template <typename Widget> Widget* Place(Widget* widget, const QRect& rect, const char* name)
{
    // The object name gives each control a fixed name; the size starts from the template rectangle
    // and is only ever grown.
    widget->setObjectName(QString::fromLatin1(name));
    QSize size = rect.size();
    // A line edit keeps the template's width and may only grow taller; any other widget takes the
    // larger of template and size hint in each direction, e.g. a 40×20 rectangle with a 52×18 hint
    // gives 52×20.
    if (!qobject_cast<QLineEdit*>(widget))
        size = size.expandedTo(widget->sizeHint());
    else
        size.setHeight(std::max(size.height(), widget->sizeHint().height()));
    widget->setGeometry(QRect(rect.topLeft(), size));
    return widget;
}

} // namespace

// The controls are built before the view joins the document's observers, so no update hint can
// reach OnUpdate while a control pointer is still null.
CTallyvestView::CTallyvestView(CTallyvestDoc& document, IMainWindow* frame, QWidget* parent)
    : QWidget(parent), m_doc(document), m_frame(frame)
{
    setObjectName("TallyvestView");
    // The desktop's font (never below the size the form was designed for) sizes every control.
    CreateControls();
    m_doc.AddObserver(this);
}

CTallyvestView::~CTallyvestView()
{
    Detach();
}

void CTallyvestView::Detach()
{
    // Detach acts at most once: m_attached turns false, so the destructor's call after an explicit
    // Detach neither removes the observer twice nor emits Detaching again.
    if (!m_attached)
        return;
    m_doc.RemoveObserver(this);
    m_attached = false;
    emit Detaching();
}

void CTallyvestView::CreateControls()
{
    // Dialog units of the font in use: a quarter of its average character width across, an
    // eighth of its height down.
    const CDialogUnits units(*this);
    // Dlu turns a template rectangle in dialog units into pixels for the font in use, so the whole
    // layout scales with that font.
    const auto Dlu = [&units](int x, int y, int w, int h) { return units.Rect(x, y, w, h); };
    m_pricingHeader = Place(new COXSeparator("Pricing Date", this), Dlu(7, 7, 83, 8), "PricingHeader");
    m_priceForLabel = Place(new QLabel("Price for", this), Dlu(13, 16, 35, 8), "PriceForLabel");
    m_priceForLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pricingDate = Place(new COXMaskedEdit(this), Dlu(13, 24, 35, 12), "PricingDate");
    m_priceForLabel2 = Place(new QLabel("Price for", this), Dlu(52, 16, 32, 8), "PriceForLabel2");
    m_priceForLabel2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_today = Place(new QPushButton("Today", this), Dlu(52, 24, 32, 12), "Today");
    // With auto-default off, the Today button does not become a default button when it takes the
    // focus.
    m_today->setAutoDefault(false);
    m_entryHeader = Place(new COXSeparator("Add a Bond", this), Dlu(96, 7, 307, 8), "EntryHeader");
    m_seriesLabel = Place(new QLabel("Series", this), Dlu(102, 16, 61, 8), "SeriesLabel");
    m_series = Place(new QComboBox(this), Dlu(102, 24, 61, 12), "Series");
    m_denominationLabel = Place(new QLabel("Denomination", this), Dlu(169, 16, 48, 8), "DenominationLabel");
    m_denomination = Place(new QComboBox(this), Dlu(169, 24, 48, 12), "Denomination");
    CExactComboEntry::Install(m_denomination);
    m_deferredLabel = Place(new QLabel("Deferred Interest", this), Dlu(223, 16, 56, 8), "DeferredLabel");
    m_deferred = Place(new COXNumericEdit(this), Dlu(223, 24, 56, 12), "DeferredInterest");
    m_deferred->setAlignment(Qt::AlignRight);
    m_serialLabel = Place(new QLabel("Serial Number", this), Dlu(285, 16, 71, 8), "SerialLabel");
    m_serial = Place(new COXMaskedEdit(this), Dlu(285, 24, 71, 12), "SerialNumber");
    m_serial->SetUpperCase(true);
    // A serial number holds at most 13 characters, entered in upper case.
    m_serial->setMaxLength(13);
    m_issueLabel = Place(new QLabel("Issue Date", this), Dlu(362, 16, 35, 8), "IssueLabel");
    m_issueDate = Place(new COXMaskedEdit(this), Dlu(362, 24, 35, 12), "IssueDate");
    // A month field shows all of "12/2026" whatever the font's figures are like.
    for (QLineEdit* month : {static_cast<QLineEdit*>(m_pricingDate), static_cast<QLineEdit*>(m_issueDate)}) {
        // The rendered width of "00/0000" plus 14 pixels; resize keeps the larger of this and the
        // width Place gave, so a field is widened but never narrowed.
        const int needed = month->fontMetrics().horizontalAdvance(QStringLiteral("00/0000")) + 14;
        month->resize(std::max(month->width(), needed), month->height());
    }
    m_inventoryHeader = Place(new COXSeparator("Inventory", this), Dlu(7, 43, 396, 8), "InventoryHeader");
    m_list = new CTallyvestListCtrl(this);
    // The list is sized directly rather than through Place, so it keeps the template rectangle
    // exactly; its columns are sized in OnInitialUpdate.
    m_list->setGeometry(Dlu(13, 56, 383, 86));
    m_totalsHeader = Place(new COXSeparator("Inventory Totals", this), Dlu(7, 148, 396, 8), "TotalsHeader");

    struct TotalSpec {
        const char* label;
        QRect labelRect;
        QRect fieldRect;
        const char* name;
    };
    // The entries must follow the Total enum's order, because m_totalLabels and m_totalFields are
    // indexed by it and the hide/show code addresses totals by enum value.
    const TotalSpec totals[TotalCount] = {
        {"Bonds", Dlu(13, 158, 30, 8), Dlu(13, 166, 30, 12), "TotalBonds"},
        {"Year-to-Date Interest", Dlu(91, 158, 68, 8), Dlu(98, 166, 55, 12), "TotalYtd"},
        {"Deferred Interest", Dlu(161, 158, 55, 8), Dlu(161, 166, 55, 12), "TotalDeferred"},
        {"Price", Dlu(221, 158, 55, 8), Dlu(221, 166, 55, 12), "TotalPrice"},
        {"Interest", Dlu(281, 158, 55, 8), Dlu(281, 166, 55, 12), "TotalInterest"},
        {"Value", Dlu(341, 158, 55, 8), Dlu(341, 166, 55, 12), "TotalValue"},
    };
    for (int i = 0; i < TotalCount; ++i) {
        // A label's object name is its field's name with "Label" appended, e.g. "TotalBondsLabel".
        m_totalLabels[i] = Place(new QLabel(totals[i].label, this), totals[i].labelRect,
                                 (std::string(totals[i].name) + "Label").c_str());
        m_totalFields[i] = Place(new QLineEdit(this), totals[i].fieldRect, totals[i].name);
        m_totalFields[i]->setReadOnly(true);
        // Click focus keeps the read-only totals out of the Tab chain while a click can still
        // focus one to select and copy its figure.
        m_totalFields[i]->setFocusPolicy(Qt::ClickFocus);
        // Room for the largest figure an inventory can reach, with its "$" and separators.
        const QString widest = i == TotalBonds ? QStringLiteral("9,999,999") : QStringLiteral("$99,999,999,999.99");
        // The minimum width is the widest figure's rendered width plus 14 pixels; the current
        // width only grows to meet it.
        m_totalFields[i]->setMinimumWidth(m_totalFields[i]->fontMetrics().horizontalAdvance(widest) + 14);
        m_totalFields[i]->resize(std::max(m_totalFields[i]->width(), m_totalFields[i]->minimumWidth()),
                                 m_totalFields[i]->height());
    }
    // Each label names its field for assistive technology, and each group's heading describes
    // the group's controls (the two "Deferred Interest" fields are the entry's and the total).
    m_priceForLabel->setBuddy(m_pricingDate);
    m_priceForLabel2->setBuddy(m_today);
    m_seriesLabel->setBuddy(m_series);
    m_denominationLabel->setBuddy(m_denomination);
    m_deferredLabel->setBuddy(m_deferred);
    m_serialLabel->setBuddy(m_serial);
    m_issueLabel->setBuddy(m_issueDate);
    for (int i = 0; i < TotalCount; ++i)
        m_totalLabels[i]->setBuddy(m_totalFields[i]);
    // A box is named by its label, never by the value it shows.
    m_series->setAccessibleName(m_seriesLabel->text());
    m_denomination->setAccessibleName(m_denominationLabel->text());
    m_list->setAccessibleName(QStringLiteral("Inventory"));
    m_pricingHeader->Heads({m_pricingDate, m_today});
    m_entryHeader->Heads({m_series, m_denomination, m_deferred, m_serial, m_issueDate});
    m_inventoryHeader->Heads({m_list});
    for (QWidget* total : m_totalFields)
        m_totalsHeader->Heads({total});

    // The year-to-date total is never shown; the deferred total only with a current-income bond.
    for (int i : {TotalYearToDate, TotalDeferred}) {
        m_totalLabels[i]->hide();
        m_totalFields[i]->hide();
    }

    // Links the tab chain pairwise in TabOrder's sequence; only the list has its policy raised to
    // StrongFocus so Tab can reach it, the others keep theirs.
    QWidget* previous = nullptr;
    for (QWidget* widget : TabOrder()) {
        widget->setFocusPolicy(widget == m_list ? Qt::StrongFocus : widget->focusPolicy());
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
    // Only the form's direct child widgets that exist at this point are routed through
    // eventFilter.
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            widget->installEventFilter(this);

    IgnoreWheelWithoutFocus(m_series);
    IgnoreWheelWithoutFocus(m_denomination);
    // QComboBox::activated is emitted only for a user's choice, not for setCurrentText, so
    // OnInitialUpdate filling the box does not run OnSeriesChanged.
    connect(m_series, &QComboBox::activated, this, [this] { OnSeriesChanged(); });
    connect(m_today, &QPushButton::clicked, this, &CTallyvestView::OnToday);
    // A direct connection runs the handler inside the emit, so the notice it receives is still
    // alive and any change it makes is in place when the emit returns.
    connect(m_pricingDate, &COXMaskedEdit::LosingFocus, this, &CTallyvestView::OnPricingDateLosingFocus,
            Qt::DirectConnection);
    connect(m_list, &CTallyvestListCtrl::HeaderClicked, this, &CTallyvestView::SortByColumn);
    // A click shows the legend for the first selected row, whichever row was clicked.
    connect(m_list, &CTallyvestListCtrl::RowClicked, this, [this] { ShowNoteLegendFor(m_list->FirstSelectedRow()); });
    connect(m_list, &CTallyvestListCtrl::ArrowMoved, this, [this](int row) {
        if (row >= 0 && row <= m_list->RowCount())
            ShowNoteLegendFor(row);
    });
    connect(m_list, &CTallyvestListCtrl::DeletePressed, this, &CTallyvestView::DeleteSelectedBonds);
    connect(m_list, &CTallyvestListCtrl::EditRequested, this, &CTallyvestView::EditDetailIfPointerInList);
    // Enter in the list opens the bond it is on, wherever the pointer is.
    connect(m_list, &CTallyvestListCtrl::EnterPressed, this, [this] {
        // Nothing opens when no row is selected or there is no main window to run the command.
        if (m_list->FirstSelectedRow() >= 0 && m_frame)
            m_frame->RunCommand(cmd::EditDetail);
    });
    connect(m_list, &CTallyvestListCtrl::ContextMenuAt, this, &CTallyvestView::ShowContextMenu);
    // The edit commands follow the text selection of every field.
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        connect(field, &QLineEdit::selectionChanged, this, [this] { emit CommandStatesChanged(); });
        connect(field, &QLineEdit::textChanged, this, [this] { emit CommandStatesChanged(); });
    }
    // Selection changes in the list refresh the commands just as field changes do.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit CommandStatesChanged(); });
}

// The order Tab walks the form; the total fields are not part of it.
QList<QWidget*> CTallyvestView::TabOrder() const
{
    return {m_pricingDate, m_today, m_series, m_denomination, m_deferred, m_serial, m_issueDate, m_list};
}

// True for a widget nested at any depth inside the form, false for null or the form itself.
bool CTallyvestView::IsFormControl(const QWidget* widget) const
{
    return widget && widget != this && isAncestorOf(widget);
}

void CTallyvestView::OnInitialUpdate()
{
    // OnInitialUpdate does its work once; any later call returns at once.
    if (m_initialised)
        return;
    m_initialised = true;
    m_pricingHeader->SetTextColor(COXSeparator::ActiveCaptionColor());
    m_entryHeader->SetTextColor(COXSeparator::ActiveCaptionColor());
    m_inventoryHeader->SetTextColor(COXSeparator::ActiveCaptionColor());
    m_totalsHeader->SetTextColor(COXSeparator::ActiveCaptionColor());

    m_pricingDate->SetMask("##/####");
    m_pricingDate->SetAutoTab(true);
    // Today is disabled while the pricing date already is the current month.
    m_today->setEnabled(CurrentMonth() != m_doc.GetPricingDate());

    m_series->addItems(SeriesDisplayNames());
    m_series->setCurrentText("MM Bond");
    // m_listedSeries records the series whose denominations the box now lists, here the default
    // "MM".
    m_listedSeries = "MM";
    m_denomination->addItems(DenominationList(m_listedSeries));
    m_denomination->setCurrentIndex(0);

    m_deferred->setReadOnly(true);
    // The deferred interest field is display-only, at most five integer digits.
    m_deferred->SetMaxIntegerDigits(5);
    m_deferred->SetNegativeFormat("-1.1");
    m_deferred->SetPositiveFormat("1.1");
    m_deferred->SetValue(0);
    m_issueDate->SetMask("##/####");
    m_issueDate->SetAutoTab(true);

    // Column widths are computed for the list's width less 20 pixels, with the large-font widths
    // when the screen uses large fonts.
    m_list->SetColumnWidths(m_list->width() - 20, CurrentScreen().LargeFonts());
    {
        // The rows are made as they are painted: filling costs nothing whatever the count.
        const CWaitCursor wait;
        // The model reads the document's own bond list through this pointer.
        m_list->Model()->SetList(&m_doc.GetBondList());
        // Starts with the last bond in view.
        m_list->ScrollRowIntoView(m_list->RowCount() - 1);
    }
    UpdateInterestTitle();
    RefreshTotals();
    ShowPricingDate(m_doc.GetPricingDate());
    m_issueDate->SetText(QString()); // the entry strip starts empty, the caret at its first place
    m_serial->SetText(QString());
    if (m_doc.IsFromOlderFormat())
        Prompt().MessageBox(
            "Notice",
            "Since you are opening an inventory file created from a prior version of the Tallyvest, you may see a "
            "difference in the totals. Beginning with Pricing Dates of January 2002, the Tallyvest shows interest "
            "amounts (if any) for bonds that are less than six months old. For Pricing Dates prior to 2002, the "
            "Tallyvest doesn't show interest until a bond becomes eligible for redemption (after six months).",
            MsgStyle::Ok | MsgStyle::IconInformation);
    // Done last because the default window width depends on WidthForAllColumns, which needs the
    // columns sized above.
    RestoreWindowPlacement();
}

void CTallyvestView::OnUpdate(UpdateHint hint, const CBond*, std::span<const int32_t> removed)
{
    CBondTableModel* model = m_list->Model();
    switch (hint) {
    // An added bond is always appended as the last row, which is then scrolled into view.
    case HintBondAdded:
        model->AppendRow();
        m_list->ScrollRowIntoView(model->rowCount() - 1);
        break;
    case HintBondsDeleted:
        model->RemoveRows(removed);
        // The document stepped once per bond; the rows take the other half of the bar.
        StepProgress(static_cast<int>(removed.size()));
        break;
    case HintBondChanged:
        // A changed bond redraws only the focused row when there is one, otherwise every row.
        if (m_list->SelectionMark() >= 0)
            model->RefreshRow(m_list->SelectionMark());
        else
            model->RefreshAll();
        break;
    case HintSorted:
        model->RefreshAll();
        break;
    case HintRepriced:
        model->RefreshAll();
        // A reprice steps the progress once per row, e.g. 40 rows give 40 steps, then announces
        // Repriced.
        StepProgress(model->rowCount());
        emit Repriced();
        break;
    case HintUndone:
        model->ResetRows();
        break;
    }
    // The bonds captured by OnBeforeReorder are found again in the new order; the capture is
    // cleared so it cannot be reused by a later hint.
    if (hint == HintSorted || hint == HintUndone) {
        // The same bonds stay selected, wherever the new order puts them.
        std::vector<int> rows;
        int current = -1;
        m_keptSelection.Restore(m_doc.GetBondList(), rows, current);
        m_keptSelection.Clear();
        m_list->SelectRows(rows, current);
    }
    UpdateInterestTitle();
    // A sort changes no total, so only it skips the totals; the interest title, legend and command
    // states are refreshed for every hint.
    if (hint != HintSorted)
        RefreshTotals();
    // The legend explains the selected bond as it is now, or nothing.
    RefreshNoteLegend();
    emit CommandStatesChanged();
}

void CTallyvestView::StepProgress(int steps)
{
    // Without an open progress window nothing is stepped, so hints from changes made without
    // progress are unaffected.
    if (!m_doc.Progress().IsOpen())
        return;
    for (int i = 0; i < steps; ++i)
        m_doc.Progress().Step();
}

void CTallyvestView::OnBeforeReorder()
{
    // Captures the selected rows and the focused row against the list as it is before the document
    // reorders it.
    m_keptSelection.Capture(m_doc.GetBondList(), m_list->SelectedRows(), m_list->SelectionMark());
}

void CTallyvestView::UpdateInterestTitle()
{
    // The list's interest title and the deferred total follow whether any current-income bond is
    // held; with currentIncomeCount 0 the deferred total is hidden.
    const bool deferred = m_doc.GetBondList().currentIncomeCount > 0;
    m_list->Model()->SetDeferredTitle(deferred);
    m_totalLabels[TotalDeferred]->setVisible(deferred);
    m_totalFields[TotalDeferred]->setVisible(deferred);
}

void CTallyvestView::RefreshTotals()
{
    const CBondList& list = m_doc.GetBondList();
    // Money totals get a "$" prefix; the bond count is formatted without one.
    const auto money = [](double amount) { return QString::fromStdString("$" + FormatAmount(amount, true)); };
    m_totalFields[TotalBonds]->setText(QString::fromStdString(FormatWholeDollars(list.GetCount(), true)));
    // The year-to-date total is written although its field stays hidden.
    m_totalFields[TotalYearToDate]->setText(money(list.ytdInterestTotal));
    m_totalFields[TotalDeferred]->setText(money(list.heldDeferredInterest));
    m_totalFields[TotalPrice]->setText(money(list.heldIssuePrice));
    m_totalFields[TotalInterest]->setText(money(list.heldInterest));
    m_totalFields[TotalValue]->setText(money(list.heldValue));
}

void CTallyvestView::ShowNoteLegendFor(int row)
{
    const CBond* bond = m_doc.GetBondList().GetAt(row);
    if (!bond || row < 0)
        return;
    // The bond's legend entry comes from CLegendBar::EntryOf.
    emit LegendEntryChanged(CLegendBar::EntryOf(*bond));
}

CChildFrame* CTallyvestView::ChildFrame() const
{
    // Walks up the parent chain to the nearest CChildFrame, since the form sits inside a scroll
    // area rather than directly in the window.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto* child = qobject_cast<CChildFrame*>(widget))
            return child;
    return nullptr;
}

void CTallyvestView::RefreshNoteLegend()
{
    const int row = m_list->FirstSelectedRow();
    // With no selection the legend goes back to entry 0, the opening entry.
    if (row >= 0)
        ShowNoteLegendFor(row);
    else
        emit LegendEntryChanged(0);
}

void CTallyvestView::RestoreWindowPlacement()
{
    CChildFrame* child = ChildFrame();
    if (!child || !m_frame)
        return;
    const auto saved = WindowPlacement::FromBytes(m_frame->Profile().GetBinary("ChildWnd", "WindowPlacement"));
    // A record without a rectangle (written by an older build for a maximised window) is no placement.
    // A window opened while another is maximised comes up maximised itself: its own rectangle is
    // set while it is normal, so that restoring it gives that rectangle.
    const bool inherited = child->isMaximized();
    // Returning to normal first makes the geometry set below the window's normal rectangle.
    if (inherited)
        child->showNormal();
    // Inside the main window's inventory area, whatever the placement was saved for.
    const QWidget* area = child->parentWidget();
    // With no parent area the rectangle is used unchanged.
    const auto inside = [area](const QRect& rect) { return area ? ClampToArea(rect, area->rect()) : rect; };
    if (saved && !saved->NormalRect().isEmpty()) {
        child->setGeometry(inside(saved->NormalRect()));
        if (saved->showCmd == ShowCmd::Maximized || inherited)
            child->showMaximized();
        return;
    }
    const ChildPlacement placement = DefaultChildPlacement(CurrentScreen());
    // Wide enough for every column of the list at the desktop's font, where the screen allows.
    const int border = child->widget() && child->widget()->width() > 0
                           ? child->width() - child->widget()->width()
                           : 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    // The default width is kept unless the list's columns plus the border need more.
    const int width = std::max(placement.width, WidthForAllColumns() + border);
    child->setGeometry(inside(QRect(0, 0, width, placement.height)));
    if (placement.showCmd == ShowCmd::Maximized || inherited)
        child->showMaximized();
}

void CTallyvestView::SaveWindowPlacement()
{
    CChildFrame* child = ChildFrame();
    if (!child || !m_frame)
        return;
    WindowPlacement placement;
    // Maximised is tested before minimised.
    placement.showCmd = child->isMaximized()   ? ShowCmd::Maximized
                        : child->isMinimized() ? ShowCmd::Minimized
                                               : ShowCmd::Normal;
    // A maximised or minimised window's normal rectangle comes from RestoredGeometry; an empty
    // rectangle falls back to the default size at the origin.
    QRect normal = child->isMaximized() || child->isMinimized() ? child->RestoredGeometry() : child->geometry();
    if (normal.isEmpty()) {
        const ChildPlacement placement = DefaultChildPlacement(CurrentScreen());
        normal = QRect(0, 0, placement.width, placement.height);
    }
    placement.left = normal.left();
    placement.top = normal.top();
    // Right and bottom are stored as left plus width and top plus height, e.g. left 10 and width
    // 600 give right 610.
    placement.right = normal.left() + normal.width();
    placement.bottom = normal.top() + normal.height();
    // A failed write only warns; closing goes on.
    if (!m_frame->Profile().WriteBinary("ChildWnd", "WindowPlacement", placement.ToBytes()))
        Prompt().MessageBox("Unable to write to registry",
                            "Unable to save child window placement settings.  Click OK to continue closing.",
                            MsgStyle::Ok | MsgStyle::IconExclamation);
}

} // namespace tv::ui
