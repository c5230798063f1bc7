#pragma once

namespace tv::ui {

class CCommandTable;
struct CommandContext;

// The edit commands of an inventory window: Undo, the clipboard, Delete and Select All, to the
// focused text field or to the bond list. The dialogs, reports and export register their own.
void RegisterViewCommands(CCommandTable& table);

// What the enabling rules of the inventory's commands count: the bonds of the active inventory
// and the rows selected in its list (0 without an inventory).
int BondCount(const CommandContext& c);
int SelectedCount(const CommandContext& c);

} // namespace tv::ui
