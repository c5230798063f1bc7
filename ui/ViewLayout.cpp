// Where the controls of the inventory view go when the window changes size.
#include "ui/TallyvestView.h"

#include "ui/OXMaskedEdit.h"
#include "ui/OXNumericEdit.h"
#include "ui/Placement.h"
#include "ui/TallyvestListCtrl.h"
#include "ui/controls/OXSeparator.h"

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
    // The right edge keeps the form at least 605 pixels wide (750 with large fonts). For example,
    // cx 800 gives 790, while cx 500 gives 605 and the form scrolls.
    const int right = largeFonts ? std::max(750, cx - 10) : std::max(605, cx - 10);

    // 1. Pricing group.
    const int w1 = std::max(145, static_cast<int>(0.22 * cx));
    m_pricingHeader->setGeometry(10, 10, w1 - 10, 10);
    // The gap between the two label columns is the width left after both labels and 30 pixels of
    // margin, clamped to 5..40.
    const int g1 = std::clamp(w1 - m_priceForLabel->width() - m_priceForLabel2->width() - 30, 5, 40);
    MoveTo(m_priceForLabel, 20, 25);
    // geometry().bottom() is the last pixel row, so +1 is the first row below the widget; +2 is
    // the spacing.
    MoveTo(m_pricingDate, 20, m_priceForLabel->geometry().bottom() + 1 + 2);
    MoveTo(m_priceForLabel2, m_priceForLabel->x() + m_priceForLabel->width() + g1, 25);
    MoveTo(m_today, m_pricingDate->x() + m_pricingDate->width() + g1, m_priceForLabel2->geometry().bottom() + 1 + 2);

    // 2. Entry strip.
    const int headerLeft = std::max(w1 + 10, right - 605);
    m_entryHeader->setGeometry(headerLeft, 10, right - headerLeft, 10);
    QLabel* labels[5] = {m_seriesLabel, m_denominationLabel, m_deferredLabel, m_serialLabel, m_issueLabel};
    QWidget* fields[5] = {m_series, m_denomination, m_deferred, m_serial, m_issueDate};
    int labelWidths = 0;
    for (QLabel* label : labels)
        labelWidths += label->width();
    // The strip width left after 20 pixels of margin and the five labels is split over the four
    // gaps, clamped to 5..40. Labels and fields each advance by their own widths.
    const int g2 = std::clamp((right - headerLeft - 20 - labelWidths) / 4, 5, 40);
    int labelX = headerLeft + 10;
    int fieldX = headerLeft + 10;
    for (int i = 0; i < 5; ++i) {
        MoveTo(labels[i], labelX, 25);
        MoveTo(fields[i], fieldX, labels[i]->geometry().bottom() + 1 + 2);
        labelX += labels[i]->width() + g2;
        fieldX += fields[i]->width() + g2;
    }

    // 3. Inventory.
    const int inventoryTop = m_pricingDate->geometry().bottom() + 1 + 10;
    m_inventoryHeader->setGeometry(10, inventoryTop, right - 10, 10);
    const int listTop = inventoryTop + 10 + 2;
    // The list ends 75 pixels above the window bottom, but no higher than 140, and keeps a height
    // of at least 20.
    const int listBottom = std::max(140, cy - 75);
    m_list->setGeometry(20, listTop, right - 10 - 20, std::max(listBottom - listTop, 20));
    // Columns are refitted to the list's new width on every layout.
    m_list->SetColumnWidths(m_list->width(), largeFonts);

    // 4. Totals.
    const int totalsTop = m_list->geometry().bottom() + 1 + 10;
    m_totalsHeader->setGeometry(10, totalsTop, right - 10, 10);
    const int labelY = totalsTop + 10 + 5;
    const auto fieldY = [labelY](QLabel* label) { return labelY + label->height() + 2; };
    QLabel* bondsLabel = m_totalLabels[0];
    MoveTo(bondsLabel, 20, labelY);
    MoveTo(m_totalFields[0], 20, fieldY(bondsLabel));
    // Value, Interest and Price are right-aligned in turn. Each next edge is 10 pixels left of
    // whichever of the previous label or field starts further left.
    int edge = right - 10;
    for (int i : {5, 4, 3}) { // Value, Interest, Price from the right
        MoveRightTo(m_totalLabels[i], edge, labelY);
        MoveRightTo(m_totalFields[i], edge, fieldY(m_totalLabels[i]));
        edge = std::min(m_totalLabels[i]->x(), m_totalFields[i]->x()) - 10;
    }
    const int bondsRight = bondsLabel->x() + bondsLabel->width();
    // Total 2 sits midway: d is half the space left between the bonds label and label 3 after
    // label 2's width. The field uses the same offset from field 0's right edge.
    const int d = (m_totalLabels[3]->x() - bondsRight - m_totalLabels[2]->width()) / 2;
    MoveTo(m_totalLabels[2], bondsRight + d, labelY);
    MoveTo(m_totalFields[2], m_totalFields[0]->x() + m_totalFields[0]->width() + d, fieldY(m_totalLabels[2]));

    // The smallest form that shows every control: a smaller window scrolls it.
    const int minimumRight = largeFonts ? 750 : 605;
    // shrinkable is how much the list could lose before reaching its floor (140, or listTop + 20).
    // Subtracting it gives the height at which the list is smallest; the minimum width is the
    // right-edge floor plus a 10-pixel margin.
    const int shrinkable = m_list->geometry().bottom() + 1 - std::max(140, listTop + 20);
    setMinimumSize(minimumRight + 10, m_totalFields[0]->geometry().bottom() + 1 + 10 - shrinkable);
}

} // namespace tv::ui
