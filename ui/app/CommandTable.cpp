/*
 * Dispatches command ids through two separate maps: one holds run/update pairs and the other holds
 * dialogs.
 */
#include "ui/app/CommandTable.h"

#include "platform/Prompt.h"

namespace tv::ui {

void CCommandTable::Register(int id, Run run, Update update)
{
    // operator[] replaces any earlier entry for the id, and it replaces the run and update
    // functions together.
    m_commands[id] = Entry{std::move(run), std::move(update)};
}

bool CCommandTable::Execute(int id, const CommandContext& context) const
{
    const auto it = m_commands.find(id);
    // An unregistered id, or one registered without a run function, gives false. The update rule,
    // when there is one, is checked before running.
    if (it == m_commands.end() || !it->second.run)
        return false;
    if (it->second.update && !it->second.update(context).enabled)
        return false; // a shortcut of a disabled command does nothing
    it->second.run(context);
    return true;
}

CommandState CCommandTable::State(int id, const CommandContext& context) const
{
    const auto it = m_commands.find(id);
    if (it == m_commands.end())
        return CommandState{false, false};
    return it->second.update ? it->second.update(context) : CommandState{};
}

void CCommandTable::RegisterDialog(int id, Dialog dialog)
{
    m_dialogs[id] = std::move(dialog);
}

bool CCommandTable::RunDialog(int id, const CommandContext& context) const
{
    const auto it = m_dialogs.find(id);
    // A dialog that is registered but empty counts as missing, so it gets the placeholder message
    // and false.
    if (it != m_dialogs.end() && it->second)
        return it->second(context);
    Prompt().MessageBox("Tallyvest", "This command is not available yet.", MsgStyle::Ok | MsgStyle::IconInformation);
    return false;
}

} // namespace tv::ui
