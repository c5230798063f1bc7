// Where the controls of the inventory view go when the window changes size.
#include "ui/inventory/TallyvestView.h"

#include "ui/controls/OXMaskedEdit.h"
#include "ui/controls/OXNumericEdit.h"
#include "ui/controls/OXSeparator.h"
#include "ui/controls/Placement.h"
#include "ui/inventory/TallyvestListCtrl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv::ui {

namespace {

void MoveTo(QWidget* widget, int x, int y)
{
    widget->move(x, y);
}

// Keeps the widget's size; its right edge at `right`.
void MoveRightTo(QWidget* widget, int right, int y)
{
    widget->move(right - widget->width(), y);
}

} // namespace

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
    const int stripSpan = std::max(605, stripWidth);
    // With a large font the entry strip goes under the pricing date when the two do not fit side
    // by side, so the form stays as wide as the window allows.
    const bool stacked = pricingWidth + 10 + stripSpan > std::max(largeFonts ? 750 : 605, cx - 10);
    const int right = stacked ? std::max({largeFonts ? 750 : 605, stripSpan + 10, cx - 10})
                              : std::max({largeFonts ? 750 : 605, pricingWidth + 10 + stripSpan, cx - 10});

    // 1. Pricing group.
    const int w1 = std::max({145, pricingWidth, static_cast<int>(0.22 * cx)});
    m_pricingHeader->setGeometry(10, 10, w1 - 10, line);
    const int g1 = std::clamp(w1 - column1 - column2 - 30, 5, 40);
    MoveTo(m_priceForLabel, 20, labelTop);
    MoveTo(m_pricingDate, 20, m_priceForLabel->geometry().bottom() + 1 + 2);
    MoveTo(m_priceForLabel2, 20 + column1 + g1, labelTop);
    MoveTo(m_today, 20 + column1 + g1, m_priceForLabel2->geometry().bottom() + 1 + 2);

    // 2. Entry strip.
    const int headerLeft = stacked ? 10 : std::max(w1 + 10, right - stripSpan);
    const int entryTop =
        stacked ? std::max(m_pricingDate->geometry().bottom(), m_today->geometry().bottom()) + 1 + 10 : 10;
    const int entryLabelTop = entryTop + line + 5;
    m_entryHeader->setGeometry(headerLeft, entryTop, right - headerLeft, line);
    QLabel* labels[5] = {m_seriesLabel, m_denominationLabel, m_deferredLabel, m_serialLabel, m_issueLabel};
    QWidget* fields[5] = {m_series, m_denomination, m_deferred, m_serial, m_issueDate};
    int labelWidths = 0;
    for (int i = 0; i < 5; ++i)
        labelWidths += std::max(labels[i]->width(), fields[i]->width());
    const int g2 = std::clamp((right - headerLeft - 20 - labelWidths) / 4, 5, 40);
    int labelX = headerLeft + 10;
    for (int i = 0; i < 5; ++i) {
        // Each label stands over its field; the wider of the two sets the step.
        MoveTo(labels[i], labelX, entryLabelTop);
        MoveTo(fields[i], labelX, labels[i]->geometry().bottom() + 1 + 2);
        labelX += std::max(labels[i]->width(), fields[i]->width()) + g2;
    }

    // 3. Inventory.
    const int inventoryTop = std::max(m_pricingDate->geometry().bottom(), m_series->geometry().bottom()) + 1 + 10;
    m_inventoryHeader->setGeometry(10, inventoryTop, right - 10, line);
    const int listTop = inventoryTop + line + 2;
    // Below the list: the totals header, the labels and the fields.
    const int totalsSpace = 10 + line + 5 + m_totalLabels[0]->height() + 2 + m_totalFields[0]->height() + 8;
    const int listBottom = std::max(listTop + 60, cy - totalsSpace);
    m_list->setGeometry(20, listTop, right - 10 - 20, std::max(listBottom - listTop, 20));
    m_list->SetColumnWidths(m_list->width(), largeFonts);

    // 4. Totals.
    const int totalsTop = m_list->geometry().bottom() + 1 + 10;
    m_totalsHeader->setGeometry(10, totalsTop, right - 10, line);
    const int labelY = totalsTop + line + 5;
    const auto fieldY = [labelY](QLabel* label) { return labelY + label->height() + 2; };
    QLabel* bondsLabel = m_totalLabels[0];
    MoveTo(bondsLabel, 20, labelY);
    MoveTo(m_totalFields[0], 20, fieldY(bondsLabel));
    int edge = right - 10;
    for (int i : {5, 4, 3}) { // Value, Interest, Price from the right
        MoveRightTo(m_totalLabels[i], edge, labelY);
        MoveRightTo(m_totalFields[i], edge, fieldY(m_totalLabels[i]));
        edge = std::min(m_totalLabels[i]->x(), m_totalFields[i]->x()) - 10;
    }
    const int bondsRight = bondsLabel->x() + bondsLabel->width();
    const int d = (m_totalLabels[3]->x() - bondsRight - m_totalLabels[2]->width()) / 2;
    // Never over the Price total nor the bond count, whatever the font makes of the widths.
    const int priceLeft = std::min(m_totalLabels[3]->x(), m_totalFields[3]->x()) - 10;
    const int bondsEnd = std::max(bondsRight, m_totalFields[0]->x() + m_totalFields[0]->width()) + 10;
    const auto between = [priceLeft, bondsEnd](int x, int width) {
        return std::max(bondsEnd, std::min(x, priceLeft - width));
    };
    MoveTo(m_totalLabels[2], between(bondsRight + d, m_totalLabels[2]->width()), labelY);
    MoveTo(m_totalFields[2], between(m_totalFields[0]->x() + m_totalFields[0]->width() + d, m_totalFields[2]->width()),
           fieldY(m_totalLabels[2]));

    // The smallest form that shows every control (the strip under the pricing date, the list at
    // its shortest): a smaller window scrolls it.
    const int minimumRight = std::max(largeFonts ? 750 : 605, stripSpan + 10);
    const int shrinkable = m_list->geometry().bottom() + 1 - std::max(listTop + 60, listTop + 20);
    setMinimumSize(minimumRight + 10, m_totalFields[0]->geometry().bottom() + 1 + 10 - shrinkable);
}

} // namespace tv::ui
