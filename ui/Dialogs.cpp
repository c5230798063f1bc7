#include "ui/CommandTable.h"

namespace tv::ui {

// Each dialog of the program registers itself here, by the id of the command that opens it:
//   table.RegisterDialog(cmd::EditDetail, [](const CommandContext& c) { ... return ok; });
// A command whose whole handling belongs to a dialog's code may also be replaced with
// table.Register(id, run, update). Commands without a registered dialog show a placeholder.
void RegisterDialogs(CCommandTable&)
{
}

} // namespace tv::ui
