/*
 * Registers the Edit Detail, Mark, Sort, Easy Inventory and Options commands, each as a handler
 * run on a CommandContext and, for all but the last two, a state function. MarkState is shared by
 * both Mark commands and differs only in the status it tests. Each handler opens its dialog
 * modally on the context's view or frame.
 */
#include "ui/dialogs/DialogCommands.h"

#include "ui/dialogs/AdvancedSortDialog.h"
#include "ui/dialogs/EasyInventoryDialog.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/RetireBondDialog.h"
#include "ui/inventory/TallyvestListCtrl.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/inventory/ViewCommands.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/CommandTable.h"
#include "ui/shell/MainWindow.h"

#include "document/TallyvestDoc.h"
#include "platform/Prompt.h"

#include <vector>

namespace tv::ui {

using namespace cmd;

namespace {

// The Mark rules: every selected bond can be marked, and none or all of them are marked already.
CommandState MarkState(const CommandContext& c, BondStatus status)
{
    // Without a view, or with nothing selected, both flags are false.
    if (!c.view)
        return {false, false};
    const CTallyvestDoc& doc = c.view->GetDocument();
    const std::vector<int> rows = c.view->List()->SelectedRows();
    if (rows.empty())
        return {false, false};
    int marked = 0;
    for (int row : rows) {
        const CBond* bond = doc.GetBondList().GetAt(row);
        if (!bond)
            return {false, false};
        // Cashing depends only on the bond; exchanging is judged against the document's pricing
        // date.
        const bool possible =
            status == BondStatus::Cashed ? bond->IsCashable() : bond->IsExchangeable(doc.GetPricingDate());
        if (!possible)
            return {false, false};
        if (bond->GetStatus() == status)
            ++marked;
    }
    const bool all = marked == static_cast<int>(rows.size());
    // The first flag is true when none or all of the selected bonds already have the status, the
    // second only when all do: with 3 rows, 0 marked gives {true, false}, 1 gives {false, false},
    // and 3 gives {true, true}.
    return {marked == 0 || all, all};
}

void RegisterMarkCommand(CCommandTable& table, int id, BondStatus status)
{
    table.Register(
        id,
        [status](const CommandContext& c) {
            // Read before marking, so the legend follows the row that was first selected when the
            // command began.
            const int first = c.view->List()->FirstSelectedRow();
            RunMarkCommand(*c.view, status);
            c.view->ShowNoteLegendFor(first);
        },
        [status](const CommandContext& c) { return MarkState(c, status); });
}

} // namespace

void RegisterDialogCommands(CCommandTable& table)
{
    table.Register(
        EditDetail,
        [](const CommandContext& c) {
            // The edit dialog works on one bond, so any extra selected rows are dropped first.
            c.view->ReduceSelectionToOne();
            CEditDialog dialog(c.view, c.view);
            dialog.exec();
            c.view->ShowNoteLegendFor(c.view->List()->FirstSelectedRow());
        },
        [](const CommandContext& c) { return Enabled(SelectedCount(c) > 0); });
    RegisterMarkCommand(table, MarkCashed, BondStatus::Cashed);
    RegisterMarkCommand(table, MarkExchanged, BondStatus::Exchanged);
    table.Register(
        Sort,
        [](const CommandContext& c) {
            CAdvancedSortDialog dialog(c.view->GetDocument(), c.view);
            dialog.exec();
        },
        [](const CommandContext& c) { return Enabled(BondCount(c) > 0); });

    table.Register(EasyInventory, [](const CommandContext& c) {
        // With no frame the dialog gets a null parent.
        CEasyInventoryDialog dialog(c.frame, c.view, c.frame ? c.frame->Window() : nullptr);
        // The reminder appears only after OK; Cancel shows nothing.
        if (dialog.exec() == QDialog::Accepted)
            Prompt().MessageBox("Check Results",
                                "Please be sure to verify your inventory and account for each bond that was generated "
                                "through the Easy Inventory Builder.",
                                MsgStyle::Ok | MsgStyle::IconInformation);
    });
    table.Register(Options, [](const CommandContext&) {
        COptionsDialog dialog;
        dialog.exec();
    });
}

} // namespace tv::ui
