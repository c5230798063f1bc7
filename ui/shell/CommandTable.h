#pragma once

#include <functional>
#include <map>

namespace tv::ui {

class IMainWindow;
class CTallyvestView;

// What a command sees when it runs or is asked for its state: the main window and the view of
// the active inventory window (null when no inventory is open).
struct CommandContext {
    IMainWindow* frame = nullptr;
    CTallyvestView* view = nullptr;
};

struct CommandState {
    bool enabled = true;
    bool checked = false;
};

// The state of a command that shows no check mark.
inline CommandState Enabled(bool on)
{
    return CommandState{on, false};
}

// Routes every menu, toolbar and accelerator command to its handler and asks it for its enabled
// and checked state. Each command is registered once, by the feature it belongs to (see
// `CMainFrame::Create` in ui/app/ for the list of features); the handler runs the feature's work or dialog
// itself.
class CCommandTable {
public:
    using Run = std::function<void(const CommandContext&)>;
    using Update = std::function<CommandState(const CommandContext&)>;

    // Throws std::logic_error when the id already has a handler.
    void Register(int id, Run run, Update update = {});
    // False when no handler is registered.
    bool Execute(int id, const CommandContext& context) const;
    // Disabled when no handler is registered; enabled when the handler gives no rule.
    CommandState State(int id, const CommandContext& context) const;

private:
    struct Entry {
        Run run;
        Update update;
    };
    std::map<int, Entry> m_commands;
};

} // namespace tv::ui
