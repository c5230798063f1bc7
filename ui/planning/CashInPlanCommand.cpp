/*
 * Registers the cash-in planner command, which opens the planner for the context's view and is
 * enabled only while there is a view.
 */
#include "ui/planning/CashInPlanCommand.h"

#include "ui/planning/CashInPlanWindow.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/CommandTable.h"

namespace tv::ui {

void RegisterCashInPlanCommand(CCommandTable& table)
{
    table.Register(
        cmd::CashInPlan,
        [](const CommandContext& c) {
            if (c.view)
                CCashInPlanWindow::Show(*c.view);
        },
        [](const CommandContext& c) { return Enabled(c.view != nullptr); });
}

} // namespace tv::ui
