#include "ui/app/CommandIds.h"
#include "ui/app/CommandTable.h"
#include "ui/app/HelpWindow.h"
#include "ui/app/MainFrame.h"
#include "ui/app/Profile.h"
#include "ui/dialogs/AdvancedSortDialog.h"
#include "ui/dialogs/EasyInventoryDialog.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/RetireBondDialog.h"
#include "ui/history/ValueHistoryCommand.h"
#include "ui/interchange/InterchangeCommands.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/reports/ReportCommands.h"
#include "update/RedemptionValuesDialog.h"
#include "update/UpdateSettings.h"

namespace tv::ui {

// Each dialog of the program registers itself here, by the id of the command that opens it:
//   table.RegisterDialog(cmd::EditDetail, [](const CommandContext& c) { ... return ok; });
// A command whose whole handling belongs to a dialog's code may also be replaced with
// table.Register(id, run, update). Commands without a registered dialog show a placeholder.
void RegisterDialogs(CCommandTable& table)
{
    table.RegisterDialog(cmd::EditDetail, [](const CommandContext& c) {
        if (!c.view)
            return false;
        CEditDialog dialog(c.view, c.view);
        return dialog.exec() == QDialog::Accepted;
    });
    table.RegisterDialog(cmd::MarkCashed,
                         [](const CommandContext& c) { return c.view && RunMarkCommand(*c.view, BondStatus::Cashed); });
    table.RegisterDialog(cmd::MarkExchanged, [](const CommandContext& c) {
        return c.view && RunMarkCommand(*c.view, BondStatus::Exchanged);
    });
    table.RegisterDialog(cmd::Sort, [](const CommandContext& c) {
        if (!c.view)
            return false;
        CAdvancedSortDialog dialog(c.view->GetDocument(), c.view);
        return dialog.exec() == QDialog::Accepted;
    });
    table.RegisterDialog(cmd::EasyInventory, [](const CommandContext& c) {
        CEasyInventoryDialog dialog(c.frame, c.view, c.frame);
        return dialog.exec() == QDialog::Accepted;
    });
    table.RegisterDialog(cmd::Options, [](const CommandContext&) {
        COptionsDialog dialog;
        return dialog.exec() == QDialog::Accepted;
    });
    table.RegisterDialog(cmd::RedemptionValues, [](const CommandContext& c) {
        // The update server comes from the settings each time, so a changed setting needs no restart.
        update::SetUpdateServer(c.frame->Profile().GetString(update::UpdateServerSection, update::UpdateServerName,
                                                             update::DefaultUpdateServer));
        update::CRedemptionValuesDialog::SetHelpHandler(
            [](QWidget* owner, const QString& topic) { ShowHelpTopic(owner, topic); });
        update::CRedemptionValuesDialog dialog(c.frame);
        dialog.exec();
        return true;
    });
    RegisterInterchangeCommands(table);
    RegisterReportCommands(table);
    RegisterValueHistoryCommand(table);
}

} // namespace tv::ui
