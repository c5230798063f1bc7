/*
 * Marks the bonds selected in the view's list as cashed or exchanged, or unmarks them.
 * RunMarkCommand looks only at the first selected bond: if it already has the requested status,
 * RetireSelectedBonds sets every selected bond back to Active with retire date -1; otherwise the
 * dialog asks for a month. The dialog's accept reads the month, then MarkSelectedBonds checks the
 * date and each bond's holding period before RetireSelectedBonds changes the bonds under one undo
 * copy and a progress window. SetSelectionMark moves the list's current row along as each bond is
 * checked or changed.
 */
#include "ui/dialogs/RetireBondDialog.h"

#include "controls/DialogUnits.h"
#include "controls/OXMaskedEdit.h"
#include "controls/OXSeparator.h"
#include "controls/ParentWindow.h"
#include "controls/WaitCursor.h"
#include "ui/inventory/BondTableModel.h"
#include "ui/inventory/RetireRules.h"
#include "ui/inventory/TallyvestListCtrl.h"
#include "ui/inventory/TallyvestView.h"

#include "document/TallyvestDoc.h"
#include "engine/Bond.h"
#include "engine/Month.h"
#include "engine/TallyvestException.h"
#include "platform/Prompt.h"

#include <QItemSelectionModel>
#include <QPushButton>

#include <cstdint>
#include <string>
#include <vector>

namespace tv::ui {

namespace {

// Moves the list's current index to `row` with NoUpdate, so the row being worked on is marked
// while the selection that drives the loops stays as it is.
void SetSelectionMark(CTallyvestListCtrl& list, int row)
{
    list.selectionModel()->setCurrentIndex(list.Model()->RowIndex(row), QItemSelectionModel::NoUpdate);
}

} // namespace

void RetireSelectedBonds(CTallyvestView& view, BondStatus status, int retireDate, const char* caption,
                         QWidget* progressParent)
{
    CTallyvestDoc& doc = view.GetDocument();
    // The selected rows are read once up front, and the loop walks this copy rather than reading
    // the selection again.
    const std::vector<int> rows = view.List()->SelectedRows();
    CWaitCursor wait;
    // The progress window counts one step per selected row, including rows that have no bond,
    // because Step runs for every row.
    doc.Progress().Open(caption, static_cast<uint16_t>(rows.size()), ParentOf(progressParent));
    // This local guard closes the progress window however the function leaves, including by an
    // exception from a change, so a failed run never leaves the window open.
    struct CloseProgress {
        IProgressWindow& window;
        ~CloseProgress() { window.Close(); }
    } closer{doc.Progress()};
    // The undo copy is taken once, before the first change, so it holds every bond's state from
    // before the run.
    doc.CopyBondsToUndo();
    for (int row : rows) {
        SetSelectionMark(*view.List(), row);
        // A row for which GetAt returns null is skipped but still counts as a progress step.
        if (const CBond* bond = doc.GetBondList().GetAt(row)) {
            // The record is set anew from copies: the change replaces the fields it reads.
            const std::string serial = bond->GetSerialNumber();
            const std::string series = bond->GetSeries();
            std::string refused; // a refused bond keeps its state, and no message names it
            doc.ChangeBond(serial, series, bond->denomination, bond->issueDate, bond->deferredInterest, status,
                           retireDate, refused, row);
        }
        doc.Progress().Step();
    }
}

CRetireBondDialog::CRetireBondDialog(CTallyvestView& view, BondStatus mode, QWidget* parent)
    : QDialog(parent), m_view(view), m_mode(mode)
{
    setObjectName("RetireBondDialog");
    // The sizes and positions below are in dialog units handed to CDialogUnits, not in pixels.
    const CDialogUnits du(*this);
    setWindowTitle(mode == BondStatus::Cashed ? "Mark as Cashed" : "Mark as Exchanged");
    du.FixSize(*this, 118, 54);
    auto* header = new COXSeparator("Date", this);
    header->SetTextColor(COXSeparator::ActiveCaptionColor());
    du.Place(header, 7, 7, 104, 8);
    m_date = new COXMaskedEdit(this);
    m_date->setObjectName("Date");
    // The mask takes two digits, a slash and four digits, and the field starts at the document's
    // pricing date written in that same form.
    m_date->SetMask("##/####");
    m_date->SetAutoTab(true);
    m_date->SetText(QString::fromStdString(MonthToText(view.GetDocument().GetPricingDate())));
    du.Place(m_date, 40, 15, 37, 12);
    // The heading over the field is its only label.
    m_date->setAccessibleName(header->GetCaption());
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK");
    ok->setDefault(true);
    du.Place(ok, 7, 33, 50, 14);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Cancel");
    du.Place(cancel, 60, 33, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CRetireBondDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CRetireBondDialog::reject);
    m_date->setFocus();
}

void CRetireBondDialog::accept()
{
    // A negative result from TextToMonth means the text could not be read as a month, for example
    // when the field is not filled in. It is refused here, before any range check.
    const int32_t date = TextToMonth(m_date->GetText().toStdString());
    if (date < 0) {
        const bool cashing = m_mode == BondStatus::Cashed;
        Prompt().MessageBox(cashing ? "Invalid Cash Date" : "Invalid Exchange Date",
                            cashing ? "Please enter cash date." : "Please enter an exchanged date.",
                            MsgStyle::Ok | MsgStyle::IconExclamation);
        return;
    }
    // After a refused date, the focus goes back to the field for another try. After a refused
    // bond, the dialog stays open as it is. Only Marked closes the dialog.
    switch (MarkSelectedBonds(m_view, m_mode, date, this)) {
    case MarkResult::DateRefused:
        m_date->setFocus();
        return;
    case MarkResult::BondRefused:
        return;
    case MarkResult::Marked:
        break;
    }
    QDialog::accept();
}

MarkResult MarkSelectedBonds(CTallyvestView& view, BondStatus mode, int32_t date, QWidget* owner)
{
    const bool cashing = mode == BondStatus::Cashed;
    const char* caption = cashing ? "Invalid Cash Date" : "Invalid Exchange Date";
    const unsigned warning = MsgStyle::Ok | MsgStyle::IconExclamation;
    std::string errorText;
    bool dateValid = false;
    // CheckRetireDate may throw CTallyvestException. Its message is then shown as the refusal, the
    // same as for a false result.
    try {
        dateValid = CheckRetireDate(mode, date, errorText);
    } catch (const CTallyvestException& error) {
        errorText = error.message;
    }
    if (!dateValid) {
        Prompt().MessageBox(caption, errorText, warning);
        return MarkResult::DateRefused;
    }
    CTallyvestDoc& doc = view.GetDocument();
    // Every selected bond is checked before any bond is changed, so one ineligible bond refuses
    // the whole run and nothing is marked. The selection mark is left on the first failing row.
    for (int row : view.List()->SelectedRows()) {
        SetSelectionMark(*view.List(), row);
        const CBond* bond = doc.GetBondList().GetAt(row);
        if (bond && !MeetsHoldingPeriod(bond->GetSeries(), bond->issueDate, date)) {
            Prompt().MessageBox(caption,
                                std::string("One or more of the bonds selected are not eligible to be ") +
                                    (cashing ? "cashed" : "exchanged") + " on the date entered.",
                                warning);
            return MarkResult::BondRefused;
        }
    }
    try {
        RetireSelectedBonds(view, mode, date, "Marking Bond(s) - Please Wait...", owner);
    } catch (...) {
        Prompt().MessageBox(cashing ? "Cash Failed" : "Exchange Failed",
                            cashing ? "Unable to cash bonds." : "Unable to exchange bonds.",
                            MsgStyle::Ok | MsgStyle::IconStop);
    }
    return MarkResult::Marked;
}

bool RunMarkCommand(CTallyvestView& view, BondStatus mode)
{
    // An empty selection does nothing and reports false.
    const std::vector<int> rows = view.List()->SelectedRows();
    if (rows.empty())
        return false;
    // Only the first selected bond decides between unmarking and marking. For example, with rows 2
    // and 5 selected, row 2 Cashed and row 5 Active, Mark as Cashed sets both rows to Active.
    const CBond* first = view.GetDocument().GetBondList().GetAt(rows.front());
    if (first && first->GetStatus() == mode) {
        try {
            // Unmarking sets status Active with retire date -1 and parents the progress window to
            // the view. No dialog and no date check run.
            RetireSelectedBonds(view, BondStatus::Active, -1, "Unmarking Bond(s) - Please Wait...", &view);
        } catch (const CTallyvestException& error) {
            // Only CTallyvestException is caught and shown here, and the command still reports
            // true.
            Prompt().ErrorBox(error.kind, error.message);
        }
        return true;
    }
    CRetireBondDialog dialog(view, mode, &view);
    // True only when the dialog closed through accept, which means MarkSelectedBonds returned
    // Marked. That includes a marking that failed and showed its message.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tv::ui
