#pragma once

namespace tv::ui {

class CCommandTable;

// Tools > Plan a Cash-In: opens the active inventory's cash-in planner.
void RegisterCashInPlanCommand(CCommandTable& table);

} // namespace tv::ui
