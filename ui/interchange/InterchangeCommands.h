#pragma once

namespace tv::ui {

class CCommandTable;
struct CommandContext;

// File > Import: the open dialog, a new inventory when none is open, then the import.
void RunImportCommand(const CommandContext& context);
// File > Export: the save dialog with its filters and extension rule, then the export.
void RunExportCommand(const CommandContext& context);

void RegisterInterchangeCommands(CCommandTable& table);

} // namespace tv::ui
