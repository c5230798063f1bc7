/*
 * Registers the inventory's Undo and edit commands with the command table and holds the view's
 * side of them: focus tests, delete, sort, copy, cut, paste and the list's context menu. Each edit
 * command is routed by the focus: a focused text field inside the view gets the text operation,
 * the bond list gets the bond operation, and any other focus leaves the command disabled and doing
 * nothing. The focus is read from the main window's CommandFocus when there is a main window, else
 * from the application's focus widget. Bonds are copied as a transfer block from the document, and
 * pasting reads that block back into the document's transfer list, then adds each bond after a
 * duplicate-serial check.
 */
#include "ui/inventory/ViewCommands.h"

#include "controls/OXMaskedEdit.h"
#include "controls/OXNumericEdit.h"
#include "controls/ParentWindow.h"
#include "controls/WaitCursor.h"
#include "ui/inventory/BondClipboard.h"
#include "ui/inventory/TallyvestListCtrl.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/inventory/TextPaste.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/CommandTable.h"
#include "ui/shell/MainWindow.h"

#include "document/DuplicateSerials.h"
#include "engine/TallyvestException.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>

namespace tv::ui {

using namespace cmd;

namespace {

// The edit commands go to the focused text field or to the bond list; otherwise they do nothing.
void RegisterEditCommand(CCommandTable& table, int id, std::function<bool(QLineEdit*)> fieldEnabled,
                         std::function<void(QLineEdit*)> fieldRun,
                         std::function<bool(const CommandContext&)> listEnabled,
                         std::function<void(const CommandContext&)> listRun)
{
    // Both lambdas copy the four functions, so the command keeps them after registration returns.
    table.Register(
        id,
        [=](const CommandContext& c) {
            if (!c.view)
                return;
            // A focused text field of the view is tried first, then the list; with neither the
            // command does nothing.
            if (QLineEdit* field = c.view->FocusedField())
                fieldRun(field);
            else if (c.view->ListHasFocus())
                listRun(c);
        },
        [=](const CommandContext& c) {
            // The enabled state follows the same routing as the command, so a command that is
            // enabled always has a target.
            if (!c.view)
                return Enabled(false);
            if (QLineEdit* field = c.view->FocusedField())
                return Enabled(fieldEnabled(field));
            if (c.view->ListHasFocus())
                return Enabled(listEnabled(c));
            return Enabled(false);
        });
}

} // namespace

// Zero when no inventory view is active.
int BondCount(const CommandContext& c)
{
    return c.view ? c.view->GetDocument().GetBondList().GetCount() : 0;
}

int SelectedCount(const CommandContext& c)
{
    return c.view ? c.view->List()->SelectedCount() : 0;
}

void RegisterViewCommands(CCommandTable& table)
{
    table.Register(
        EditUndo,
        [](const CommandContext& c) {
            if (c.view)
                c.view->GetDocument().UndoLastChange(ParentOf(c.view));
        },
        [](const CommandContext& c) { return Enabled(c.view && c.view->GetDocument().CanUndo()); });

    const auto hasSelection = [](QLineEdit* field) { return field->hasSelectedText(); };
    const auto rowsSelected = [](const CommandContext& c) { return SelectedCount(c) > 0; };
    RegisterEditCommand(
        table, EditCut, hasSelection,
        [](QLineEdit* field) {
            // Masked and numeric fields use their own Cut; a plain read-only field only copies.
            if (auto* masked = qobject_cast<COXMaskedEdit*>(field))
                masked->Cut();
            else if (auto* numeric = qobject_cast<COXNumericEdit*>(field))
                numeric->Cut();
            else if (field->isReadOnly())
                field->copy(); // a read-only field keeps its text
            else
                field->cut();
        },
        rowsSelected, [](const CommandContext& c) { c.view->CopyBonds(true); });
    RegisterEditCommand(
        table, EditCopy, hasSelection, [](QLineEdit* field) { field->copy(); }, rowsSelected,
        [](const CommandContext& c) { c.view->CopyBonds(false); });
    // In a field Paste needs clipboard text; in the list it also accepts bonds copied from an
    // inventory.
    RegisterEditCommand(
        table, EditPaste, [](QLineEdit*) { return ClipboardHasText(); },
        [](QLineEdit* field) {
            if (auto* masked = qobject_cast<COXMaskedEdit*>(field))
                masked->Paste();
            else if (auto* numeric = qobject_cast<COXNumericEdit*>(field))
                numeric->Paste();
            else if (!field->isReadOnly())
                field->paste();
        },
        [](const CommandContext&) { return ClipboardHasBonds() || ClipboardHasText(); },
        [](const CommandContext& c) { c.view->PasteBonds(); });
    RegisterEditCommand(
        table, EditDelete, hasSelection,
        [](QLineEdit* field) {
            // Delete in a field removes the selected text only.
            if (auto* masked = qobject_cast<COXMaskedEdit*>(field))
                masked->ClearSelection();
            else if (auto* numeric = qobject_cast<COXNumericEdit*>(field))
                numeric->ClearSelection();
            else if (!field->isReadOnly())
                field->del();
        },
        rowsSelected, [](const CommandContext& c) { c.view->DeleteSelectedBonds(); });
    RegisterEditCommand(
        table, EditSelectAll, [](QLineEdit* field) { return !field->text().isEmpty(); },
        [](QLineEdit* field) {
            // The sequence ends with the whole text selected.
            field->selectAll();
            field->end(true);
            field->home(true);
            field->selectAll();
        },
        [](const CommandContext& c) { return BondCount(c) > 0; },
        [](const CommandContext& c) { c.view->List()->SelectAllRows(); });
}

// ---- The view's side of the commands -------------------------------------------------------

bool CTallyvestView::ListHasFocus() const
{
    // True also when the focus is on a child of the list.
    const QWidget* focus = m_frame ? m_frame->CommandFocus() : QApplication::focusWidget();
    return focus && (focus == m_list || m_list->isAncestorOf(focus));
}

CTallyvestView::Pane CTallyvestView::FocusedPane() const
{
    if (ListHasFocus())
        return Pane::List;
    const QWidget* focus = m_frame ? m_frame->CommandFocus() : QApplication::focusWidget();
    return focus && isAncestorOf(focus) ? Pane::Form : Pane::None;
}

void CTallyvestView::FocusPane(Pane pane)
{
    // Leaving the form remembers its focused control so a later return lands there.
    if (FocusedPane() == Pane::Form) {
        QWidget* focus = m_frame ? m_frame->CommandFocus() : QApplication::focusWidget();
        m_formFocus = IsFormControl(focus) ? focus : nullptr;
    }
    if (pane == Pane::List)
        m_list->setFocus(Qt::OtherFocusReason);
    else if (pane == Pane::Form && m_formFocus && m_formFocus->isVisible() && m_formFocus->isEnabled())
        m_formFocus->setFocus(Qt::OtherFocusReason);
    else if (pane == Pane::Form)
        FocusFirstControl();
}

QLineEdit* CTallyvestView::FocusedField() const
{
    // Only a QLineEdit inside this view counts; a field of another window gives null.
    auto* field = qobject_cast<QLineEdit*>(m_frame ? m_frame->CommandFocus() : QApplication::focusWidget());
    return field && isAncestorOf(field) ? field : nullptr;
}

void CTallyvestView::DeleteSelectedBonds()
{
    const std::vector<int> rows = m_list->SelectedRows();
    if (rows.empty())
        return;
    // One bond is named, so the question shows which bond goes.
    std::string question = "Are you sure you want to delete the bond(s)?";
    // With exactly one row selected the question names that bond by denomination, series, serial
    // number (when it has one) and issue date.
    if (rows.size() == 1)
        if (const CBond* bond = m_doc.GetBondList().GetAt(rows.front()))
            question = "Are you sure you want to delete the " + bond->GetDenominationText(false, true) + " " +
                       bond->GetSeries() + " bond" +
                       (bond->GetSerialNumber().empty() ? "" : " " + bond->GetSerialNumber()) + " issued " +
                       bond->GetIssueDateText() + "?";
    if (Prompt().MessageBox("Confirm Delete", question, MsgStyle::YesNo | MsgStyle::IconQuestion) != Answer::Yes)
        return;
    // Rows are passed to the document as int32 positions; the document deletes and sends the
    // update hints.
    m_doc.DeleteBonds(std::vector<int32_t>(rows.begin(), rows.end()), ParentOf(this));
}

void CTallyvestView::SortByColumn(int column)
{
    try {
        const CWaitCursor wait;
        // Sorts on the clicked column alone; any exception the sort throws ends in the failure
        // box.
        m_doc.SortBonds(column, SortNone, SortNone, false, false, false, false, ParentOf(this));
    } catch (...) {
        Prompt().MessageBox("Sort Failed", "Unable to process sort request.", MsgStyle::Ok | MsgStyle::IconStop);
    }
}

void CTallyvestView::CopyBonds(bool cut)
{
    std::string block;
    {
        const CWaitCursor wait;
        const std::vector<int> rows = m_list->SelectedRows();
        const std::vector<int32_t> positions(rows.begin(), rows.end());
        // The block is taken before a cut deletes the rows, since the positions then no longer
        // name those bonds.
        block = m_doc.CopyBondsToTransfer(positions);
        if (cut)
            m_doc.DeleteBonds(positions, ParentOf(this));
    }
    // The wait cursor has already gone when the failure box shows.
    if (!PutBondsOnClipboard(block))
        Prompt().MessageBox(cut ? "Cut Failed" : "Copy Failed", "Failed to open Clipboard!",
                            MsgStyle::Ok | MsgStyle::IconStop);
}

void CTallyvestView::PasteBonds()
{
    // Text copied from a spreadsheet, unless bonds copied from an inventory are there too.
    if (!ClipboardHasBonds() && ClipboardHasText()) {
        PasteBondsFromText(m_doc);
        return;
    }
    bool reachable = false;
    const std::optional<std::string> block = BondsFromClipboard(reachable);
    if (!reachable) {
        Prompt().MessageBox("Paste Failed", "Failed to open Clipboard!", MsgStyle::Ok | MsgStyle::IconStop);
        return;
    }
    std::string errorText;
    // A damaged or foreign block adds nothing.
    if (!block || !m_doc.ReadTransferBlock(*block, errorText)) {
        Prompt().MessageBox("Paste Failed", "Failed to get Clipboard data!", MsgStyle::Ok | MsgStyle::IconStop);
        return;
    }
    const CWaitCursor wait;
    const CBondList& transfer = m_doc.GetTransferList();
    const int count = transfer.GetCount();
    m_doc.Progress().Open("Pasting Bonds - Please Wait...", static_cast<uint16_t>(count), ParentOf(this));
    CSerialIndex serials;
    // The index holds the serials already in the inventory so that each pasted bond can be checked
    // against it.
    serials.Build(m_doc.GetBondList());
    CDuplicateQuestion duplicates;
    try {
        for (const auto& bond : transfer) {
            m_doc.Progress().Step();
            // The question lifts the wait cursors while it is up (every message box does).
            const bool repeat = serials.Contains(bond->GetSeries(), bond->GetSerialNumber());
            // A repeated serial is skipped unless the user chooses to add it anyway.
            if (repeat && !duplicates.AddAnyway(bond->GetSeries(), bond->GetSerialNumber()))
                continue;
            std::string refused;
            m_doc.AddBondCopy(*bond, refused); // a bond this inventory refuses is left out
            // Only an accepted bond's serial joins the index, so a later copy of it within the
            // same paste is caught as a repeat.
            if (refused.empty())
                serials.Add(bond->GetSeries(), bond->GetSerialNumber());
        }
    } catch (const CTallyvestException& error) {
        Prompt().ErrorBox(error.kind, error.message);
    }
    // The transfer list is cleared and the progress closed whether the loop finished or an
    // exception stopped it.
    m_doc.ClearTransfer();
    m_doc.Progress().Close();
}

void CTallyvestView::ReduceSelectionToOne()
{
    const int first = m_list->FirstSelectedRow();
    const int focused = m_list->SelectionMark();
    const std::vector<int> rows = m_list->SelectedRows();
    const bool focusedSelected = std::find(rows.begin(), rows.end(), focused) != rows.end();
    // Keeps the focused row when it is selected, else the first selected; e.g. rows {2,5,7} with
    // focus 5 keep 5, with focus 9 keep 2.
    m_list->SelectRow(focusedSelected ? focused : first);
}

void CTallyvestView::EditDetailIfPointerInList()
{
    const QRect listRect(m_list->mapToGlobal(QPoint(0, 0)), m_list->size());
    // A double click opens the detail only while the pointer is over the list and a row is
    // selected.
    if (listRect.contains(QCursor::pos()) && m_list->FirstSelectedRow() >= 0 && m_frame)
        m_frame->RunCommand(EditDetail);
}

void CTallyvestView::ShowContextMenu(const QPoint& globalPos)
{
    if (!m_frame)
        return;
    // Refreshing the command states first gives the shared actions current enabled and checked
    // states.
    m_frame->UpdateCommandStates();
    QMenu menu(this);
    // Each 0 in the list is a separator.
    for (int id :
         {EditDetail, 0, MarkCashed, MarkExchanged, 0, EditCut, EditCopy, EditPaste, EditDelete, 0, EditSelectAll}) {
        if (id == 0) {
            menu.addSeparator();
        } else if (QAction* action = m_frame->Action(id)) {
            if (id != MarkCashed) {
                menu.addAction(action);
                continue;
            }
            // This menu spells the command its own way.
            QAction* own = menu.addAction(tr("Mark as Ca&shed..."));
            own->setCheckable(true);
            own->setChecked(action->isChecked());
            own->setEnabled(action->isEnabled());
            own->setStatusTip(action->statusTip());
            connect(own, &QAction::triggered, m_frame->Window(), [frame = m_frame] { frame->RunCommand(MarkCashed); });
        }
    }
    // exec blocks until the menu closes.
    menu.exec(globalPos);
}

} // namespace tv::ui
