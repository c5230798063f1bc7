// The entry strip and the pricing date of the inventory view.
#include "ui/inventory/TallyvestView.h"

#include "controls/OXMaskedEdit.h"
#include "controls/OXNumericEdit.h"
#include "controls/ParentWindow.h"
#include "controls/WaitCursor.h"
#include "ui/inventory/SeriesLists.h"
#include "ui/inventory/TallyvestListCtrl.h"

#include "document/DuplicateSerials.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/Series.h"
#include "engine/TallyvestException.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tv::ui {

namespace {

// The month a month field shows, -1 for an empty, half-typed or impossible one.
int MonthOf(const COXMaskedEdit& field)
{
    const int month = TextToMonth(field.GetText().left(7).toStdString());
    return month < 0 ? -1 : month;
}

void ShowException(const CTallyvestException& error)
{
    Prompt().ErrorBox(error.kind, error.message);
}

} // namespace

std::string CTallyvestView::EntrySeries() const
{
    return SeriesCodeOfDisplayName(m_series->currentText()).toStdString();
}

int CTallyvestView::EntryDenomination() const
{
    return DenominationValue(m_denomination->currentText());
}

void CTallyvestView::OnSeriesChanged()
{
    const QString code = SeriesCodeOfDisplayName(m_series->currentText());
    // Picking the series already shown is no change of series: the denomination stays.
    if (code == m_listedSeries)
        return;
    m_denomination->clear();
    m_denomination->addItems(DenominationList(code));
    m_listedSeries = code;
    if (IsCurrentIncomeCode(code.toStdString())) {
        m_deferred->setReadOnly(false);
    } else {
        m_deferred->SetValue(0);
        m_deferred->setReadOnly(true);
    }
    m_denomination->setCurrentIndex(0);
    emit CommandStatesChanged();
}

void CTallyvestView::AddBondFromStrip()
{
    const QString issueDateText = m_issueDate->GetText().left(7);
    const std::string serialNumber = m_serial->text().left(13).toStdString();
    const double deferred = m_deferred->GetValue();
    const bool hadDeferred = deferred > 0;
    const bool hadSerial = !serialNumber.empty();
    const int issueDate = MonthOf(*m_issueDate);
    if (issueDate == -1) {
        if (issueDateText != m_issueDate->EmptyText()) {
            Prompt().MessageBox("Invalid Issue Date", "Please enter a valid issue date.",
                                MsgStyle::Ok | MsgStyle::IconExclamation);
            m_issueDate->setFocus(Qt::OtherFocusReason);
        } else {
            // Nothing to add: Tab goes on to the bond list, the next stop of the form.
            m_list->setFocus(Qt::TabFocusReason);
        }
        return;
    }
    // A series and serial number the inventory has already is most likely a slip of the fingers.
    const std::string series = EntrySeries();
    if (FindSerial(m_doc.GetBondList(), series, serialNumber) >= 0 && !AskAddDuplicate(series, serialNumber)) {
        m_serial->setFocus(Qt::OtherFocusReason);
        m_serial->selectAll();
        return;
    }
    std::string errorText;
    try {
        const CWaitCursor wait;
        m_doc.AddBond(serialNumber, series, EntryDenomination(), issueDate, deferred, BondStatus::Active, -1,
                      errorText);
    } catch (const CTallyvestException& error) {
        ShowException(error);
        m_issueDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!errorText.empty()) {
        Prompt().MessageBox("Invalid Entry", errorText, MsgStyle::Ok | MsgStyle::IconExclamation);
        m_issueDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_deferred->SetValue(0);
    if (hadDeferred)
        m_deferred->setFocus(Qt::TabFocusReason);
    else if (hadSerial)
        m_serial->setFocus(Qt::TabFocusReason);
    else
        m_issueDate->setFocus(Qt::TabFocusReason);
    // The strip is ready for the next bond of the same series and denomination.
    m_issueDate->SetText(QString());
    m_serial->SetText(QString());
}

void CTallyvestView::OnPricingDateLosingFocus(KillFocusNotice* notice)
{
    if (IsFormControl(notice->receiver))
        ApplyPricingDate();
}

void CTallyvestView::ShowPricingDate(int month)
{
    m_pricingDate->SetText(QString::fromStdString(MonthToText(month)));
}

void CTallyvestView::ApplyPricingDate()
{
    const CWaitCursor wait;
    const int month = MonthOf(*m_pricingDate);
    std::string errorText;
    CTallyvestDoc::PricingChange change = CTallyvestDoc::PricingChange::Unchanged;
    try {
        change = m_doc.SetPricingDate(month, errorText, ParentOf(this));
    } catch (const CTallyvestException& error) {
        // Nothing was repriced: the inventory stays at its month.
        ShowException(error);
        ShowPricingDate(m_doc.GetPricingDate());
        return;
    }
    switch (change) {
    case CTallyvestDoc::PricingChange::Unchanged:
        return;
    case CTallyvestDoc::PricingChange::Refused:
        Prompt().MessageBox("Invalid Redemption Date", errorText, MsgStyle::Ok | MsgStyle::IconExclamation);
        ShowPricingDate(m_doc.GetPricingDate());
        return;
    case CTallyvestDoc::PricingChange::Repriced:
        break;
    }
    if (!errorText.empty())
        Prompt().MessageBox("Inventory Update Failed", "Unable to update inventory - " + errorText,
                            MsgStyle::Ok | MsgStyle::IconStop);
    else
        m_today->setEnabled(month != CurrentMonth());
    ShowPricingDate(month);
}

void CTallyvestView::FocusFirstControl()
{
    m_pricingDate->setFocus(Qt::OtherFocusReason);
}

void CTallyvestView::OnToday()
{
    ShowPricingDate(CurrentMonth());
    ApplyPricingDate();
}

bool CTallyvestView::focusNextPrevChild(bool next)
{
    // Tab goes round the form's own tab stops.
    QList<QWidget*> order;
    for (QWidget* widget : TabOrder())
        if (widget->isEnabled() && widget->isVisibleTo(this))
            order.append(widget);
    if (order.isEmpty())
        return false;
    QWidget* focus = QApplication::focusWidget();
    // Forward from the issue date, the strip's bond is added first; the focus goes where the next
    // bond starts, or on to the list when there was nothing to add. No control in between takes
    // the focus, so assistive technology hears of the control that really has it.
    if (next && focus == m_issueDate) {
        AddBondFromStrip();
        return true;
    }
    int at = static_cast<int>(order.indexOf(focus));
    if (at < 0)
        at = next ? -1 : 0;
    const int count = static_cast<int>(order.size());
    QWidget* target = order.at(((next ? at + 1 : at - 1) % count + count) % count);
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool CTallyvestView::eventFilter(QObject* watched, QEvent* event)
{
    // A menu opened from the keyboard takes the focus to the menu bar for as long as it is open;
    // the field keeps its selection for the edit commands, as when a menu opens by the mouse.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason &&
        qobject_cast<QLineEdit*>(watched)) {
        QFocusEvent menuOpened(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(watched, &menuOpened);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched != m_list) {
            // Enter never presses a button of the form; it opens the bond under the pointer.
            EditDetailIfPointerInList();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tv::ui
