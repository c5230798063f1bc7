#pragma once

namespace tv::ui {

class CCommandTable;

// The commands of an inventory window: Undo, the clipboard, Delete, Select All (to the focused
// text field or to the bond list), Edit Detail, Mark, Sort, Export, Print and the reports.
void RegisterViewCommands(CCommandTable& table);

} // namespace tv::ui
