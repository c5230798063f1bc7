// Where the controls of the inventory view go when the window changes size.
#include "ui/inventory/TallyvestView.h"

#include "controls/OXMaskedEdit.h"
#include "controls/OXNumericEdit.h"
#include "controls/OXSeparator.h"
#include "controls/Placement.h"
#include "ui/inventory/TallyvestListCtrl.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <numeric>

namespace tv::ui {

namespace {

// The form never gets narrower than this (a smaller window scrolls it); a large desktop font needs
// the wider one.
constexpr int NarrowestForm = 605;
constexpr int NarrowestFormLargeFonts = 750;
// The entry strip spreads over at least the narrowest form's width, whatever its fields need.
constexpr int NarrowestStrip = NarrowestForm;
// The pricing group is at least this wide and grows with the window, to this share of its width.
constexpr int NarrowestPricingGroup = 145;
constexpr double PricingGroupShare = 0.22;
// The room a group has to spare goes between its columns, each gap within these bounds.
constexpr int NarrowestGap = 5;
constexpr int WidestGap = 40;

void MoveTo(QWidget* widget, int x, int y)
{
    widget->move(x, y);
}

// Keeps the widget's size; its right edge at `right`.
void MoveRightTo(QWidget* widget, int right, int y)
{
    widget->move(right - widget->width(), y);
}

int Sum(const std::vector<int>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

// The width to spread the columns over so that, shared out by their shares, they fill `shown`
// pixels and no more.
int SpreadWidth(int shown, bool largeFonts)
{
    int low = 0;
    int high = shown + 40;
    while (low < high) { // the widest width whose columns fit
        const int middle = (low + high + 1) / 2;
        if (Sum(CTallyvestListCtrl::ColumnWidths(middle, largeFonts)) <= shown)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// The list's frame and its vertical scroll bar, which the columns leave room for.
int ListChrome(const CTallyvestListCtrl& list)
{
    return 2 * list.frameWidth() + list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
}

} // namespace

int CTallyvestView::ListRowHeight() const
{
    return std::max(m_list->verticalHeader()->defaultSectionSize(), 1);
}

int CTallyvestView::WidthForAllColumns()
{
    const bool largeFonts = CurrentScreen().LargeFonts();
    const int chrome = ListChrome(*m_list);
    // The list is the form's width less 40 (its margins); the narrowest list whose columns all
    // show whole, each at the width its title and its widest figure need.
    int form = NarrowestForm;
    const int widest = std::max(CurrentScreen().AvailableArea().width(), form);
    for (; form < widest; form += 4) {
        const int shown = form - 40 - chrome;
        m_list->SetColumnWidths(SpreadWidth(shown, largeFonts), largeFonts);
        if (m_list->horizontalHeader()->length() <= shown)
            break;
    }
    LayoutControls(width(), height());
    return form;
}

void CTallyvestView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControls(width(), height());
}

void CTallyvestView::LayoutControls(int cx, int cy)
{
    const bool largeFonts = CurrentScreen().LargeFonts();
    // Heights follow the font in use: a group header is one line of text.
    const int line = fontMetrics().height();
    const int labelTop = 10 + line + 5;
    // The entry strip needs room for every label and field at this font.
    int stripWidth = 20;
    {
        const QWidget* pairs[5][2] = {{m_seriesLabel, m_series},
                                      {m_denominationLabel, m_denomination},
                                      {m_deferredLabel, m_deferred},
                                      {m_serialLabel, m_serial},
                                      {m_issueLabel, m_issueDate}};
        for (const auto& pair : pairs)
            stripWidth += std::max(pair[0]->width(), pair[1]->width()) + 5;
    }
    const int column1 = std::max(m_priceForLabel->width(), m_pricingDate->width());
    const int column2 = std::max(m_priceForLabel2->width(), m_today->width());
    const int pricingWidth = 20 + column1 + 5 + column2 + 10;
    const int stripSpan = std::max(NarrowestStrip, stripWidth);
    const int narrowestForm = largeFonts ? NarrowestFormLargeFonts : NarrowestForm;
    // With a large font the entry strip goes under the pricing date when the two do not fit side
    // by side, so the form stays as wide as the window allows.
    const bool stacked = pricingWidth + 10 + stripSpan > std::max(narrowestForm, cx - 10);
    const int right = stacked ? std::max({narrowestForm, stripSpan + 10, cx - 10})
                              : std::max({narrowestForm, pricingWidth + 10 + stripSpan, cx - 10});

    // 1. Pricing group: the date's column on the left, Today's after the gap the group can spare.
    const int pricingGroupWidth =
        std::max({NarrowestPricingGroup, pricingWidth, static_cast<int>(PricingGroupShare * cx)});
    m_pricingHeader->setGeometry(10, 10, pricingGroupWidth - 10, line);
    const int pricingGap = std::clamp(pricingGroupWidth - column1 - column2 - 30, NarrowestGap, WidestGap);
    MoveTo(m_priceForLabel, 20, labelTop);
    MoveTo(m_pricingDate, 20, m_priceForLabel->geometry().bottom() + 1 + 2);
    MoveTo(m_priceForLabel2, 20 + column1 + pricingGap, labelTop);
    MoveTo(m_today, 20 + column1 + pricingGap, m_priceForLabel2->geometry().bottom() + 1 + 2);

    // 2. Entry strip.
    const int headerLeft = stacked ? 10 : std::max(pricingGroupWidth + 10, right - stripSpan);
    const int entryTop =
        stacked ? std::max(m_pricingDate->geometry().bottom(), m_today->geometry().bottom()) + 1 + 10 : 10;
    const int entryLabelTop = entryTop + line + 5;
    m_entryHeader->setGeometry(headerLeft, entryTop, right - headerLeft, line);
    QLabel* labels[5] = {m_seriesLabel, m_denominationLabel, m_deferredLabel, m_serialLabel, m_issueLabel};
    QWidget* fields[5] = {m_series, m_denomination, m_deferred, m_serial, m_issueDate};
    int labelWidths = 0;
    for (int i = 0; i < 5; ++i)
        labelWidths += std::max(labels[i]->width(), fields[i]->width());
    // The strip's spare width is shared by the four gaps between its five columns.
    const int stripGap = std::clamp((right - headerLeft - 20 - labelWidths) / 4, NarrowestGap, WidestGap);
    int labelX = headerLeft + 10;
    for (int i = 0; i < 5; ++i) {
        // Each label stands over its field; the wider of the two sets the step.
        MoveTo(labels[i], labelX, entryLabelTop);
        MoveTo(fields[i], labelX, labels[i]->geometry().bottom() + 1 + 2);
        labelX += std::max(labels[i]->width(), fields[i]->width()) + stripGap;
    }

    // 3. Inventory.
    const int inventoryTop = std::max(m_pricingDate->geometry().bottom(), m_series->geometry().bottom()) + 1 + 10;
    m_inventoryHeader->setGeometry(10, inventoryTop, right - 10, line);
    const int listTop = inventoryTop + line + 2;
    // Below the list: the totals header, the labels and the fields.
    const int totalsSpace =
        10 + line + 5 + m_totalLabels[TotalBonds]->height() + 2 + m_totalFields[TotalBonds]->height() + 8;
    // The list shows at least three rows under its titles (and its horizontal scroll bar), and
    // only whole rows: scrolled to its end, the top row is not cut.
    const int rowHeight = ListRowHeight();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    const int listFixed = 2 * m_list->frameWidth() + m_list->horizontalHeader()->sizeHint().height();
    const int shortestList = listFixed + 3 * rowHeight + scrollBar;
    const int listWidth = right - 10 - 20;
    const int shown = listWidth - ListChrome(*m_list);
    m_list->SetColumnWidths(SpreadWidth(shown, largeFonts), largeFonts);
    const bool horizontalBar = m_list->horizontalHeader()->length() > shown;
    int listHeight = std::max(cy - totalsSpace - listTop, shortestList);
    const int rowsRoom = listHeight - listFixed - (horizontalBar ? scrollBar : 0);
    listHeight -= rowsRoom % rowHeight;
    m_list->setGeometry(20, listTop, listWidth, listHeight);

    // 4. Totals.
    const int totalsTop = m_list->geometry().bottom() + 1 + 10;
    m_totalsHeader->setGeometry(10, totalsTop, right - 10, line);
    const int labelY = totalsTop + line + 5;
    const auto fieldY = [labelY](QLabel* label) { return labelY + label->height() + 2; };
    QLabel* bondsLabel = m_totalLabels[TotalBonds];
    MoveTo(bondsLabel, 20, labelY);
    MoveTo(m_totalFields[TotalBonds], 20, fieldY(bondsLabel));
    int edge = right - 10;
    for (int i : {TotalValue, TotalInterest, TotalPrice}) { // from the right
        MoveRightTo(m_totalLabels[i], edge, labelY);
        MoveRightTo(m_totalFields[i], edge, fieldY(m_totalLabels[i]));
        edge = std::min(m_totalLabels[i]->x(), m_totalFields[i]->x()) - 10;
    }
    // The deferred total stands midway between the bond count and the Price total: this far from
    // the count, the same distance as is left before the Price total.
    const int bondsRight = bondsLabel->x() + bondsLabel->width();
    const int deferredOffset =
        (m_totalLabels[TotalPrice]->x() - bondsRight - m_totalLabels[TotalDeferred]->width()) / 2;
    // Never over the Price total nor the bond count, whatever the font makes of the widths.
    const int priceLeft = std::min(m_totalLabels[TotalPrice]->x(), m_totalFields[TotalPrice]->x()) - 10;
    const int bondsEnd = std::max(bondsRight, m_totalFields[TotalBonds]->x() + m_totalFields[TotalBonds]->width()) + 10;
    const auto between = [priceLeft, bondsEnd](int x, int width) {
        return std::max(bondsEnd, std::min(x, priceLeft - width));
    };
    MoveTo(m_totalLabels[TotalDeferred], between(bondsRight + deferredOffset, m_totalLabels[TotalDeferred]->width()),
           labelY);
    MoveTo(m_totalFields[TotalDeferred],
           between(m_totalFields[TotalBonds]->x() + m_totalFields[TotalBonds]->width() + deferredOffset,
                   m_totalFields[TotalDeferred]->width()),
           fieldY(m_totalLabels[TotalDeferred]));

    // The smallest form that shows every control (the strip under the pricing date, the list at
    // its shortest): a smaller window scrolls it.
    const int minimumRight = std::max(narrowestForm, stripSpan + 10);
    const int shrinkable = m_list->geometry().bottom() + 1 - (listTop + shortestList);
    setMinimumSize(minimumRight + 10, m_totalFields[TotalBonds]->geometry().bottom() + 1 + 10 - shrinkable);
}

} // namespace tv::ui
