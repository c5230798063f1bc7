#pragma once

#include <functional>
#include <map>

namespace tv::ui {

class CMainFrame;
class CTallyvestView;

// What a command sees when it runs or is asked for its state: the main window and the view of
// the active inventory window (null when no inventory is open).
struct CommandContext {
    CMainFrame* frame = nullptr;
    CTallyvestView* view = nullptr;
};

struct CommandState {
    bool enabled = true;
    bool checked = false;
};

// Routes every menu, toolbar and accelerator command to its handler and asks it for its enabled
// and checked state. Handlers are registered per command id; a later registration replaces an
// earlier one, so a dialog can take over a command without touching the code that offered it.
// Dialogs run through `RunDialog`, which shows a placeholder until a dialog is registered.
class CCommandTable {
public:
    using Run = std::function<void(const CommandContext&)>;
    using Update = std::function<CommandState(const CommandContext&)>;
    using Dialog = std::function<bool(const CommandContext&)>; // true when it ended with OK

    void Register(int id, Run run, Update update = {});
    bool Has(int id) const { return m_commands.count(id) != 0; }
    // False when no handler is registered.
    bool Execute(int id, const CommandContext& context) const;
    // Disabled when no handler is registered; enabled when the handler gives no rule.
    CommandState State(int id, const CommandContext& context) const;

    void RegisterDialog(int id, Dialog dialog);
    bool HasDialog(int id) const { return m_dialogs.count(id) != 0; }
    // Runs the dialog registered for `id`; without one, says that it is not available yet.
    bool RunDialog(int id, const CommandContext& context) const;

private:
    struct Entry {
        Run run;
        Update update;
    };
    std::map<int, Entry> m_commands;
    std::map<int, Dialog> m_dialogs;
};

// The dialogs other parts of the program add: called once when the main window is built.
void RegisterDialogs(CCommandTable& table);

} // namespace tv::ui
