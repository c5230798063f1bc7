#pragma once

namespace tv::ui {

class CCommandTable;

// The commands that open the dialogs of this folder: Edit Detail, Mark as Cashed, Mark as
// Exchanged and Sort (Edit > Bond), the Easy Inventory Builder and Options (Tools).
void RegisterDialogCommands(CCommandTable& table);

} // namespace tv::ui
