#pragma once

namespace tv::ui {

class CCommandTable;

// View > Value History and its toolbar button: opens the active inventory's Value History window.
void RegisterValueHistoryCommand(CCommandTable& table);

} // namespace tv::ui
