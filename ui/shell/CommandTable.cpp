#include "ui/shell/CommandTable.h"

#include <stdexcept>
#include <string>

namespace tv::ui {

void CCommandTable::Register(int id, Run run, Update update)
{
    // One registration per command: a second one would hide which code a menu item runs, so it
    // stops the program in every build, at the start, before any window shows.
    if (!m_commands.emplace(id, Entry{std::move(run), std::move(update)}).second)
        throw std::logic_error("command " + std::to_string(id) + " is registered twice");
}

bool CCommandTable::Execute(int id, const CommandContext& context) const
{
    const auto it = m_commands.find(id);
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
        return Enabled(false);
    return it->second.update ? it->second.update(context) : CommandState{};
}

} // namespace tv::ui
