/*
 * Keeps the program's commands in one fixed table, each with its id, menu text, a two-part
 * message, a toolbar image index and whether it is checkable, and answers lookups against it. The
 * status-bar prompt and the tooltip are both cut from that one message string at its newline.
 * Keyboard accelerators and the toolbar order are kept apart from the table: Accelerators switches
 * on the id, and the toolbar is a list of ids in which 0 marks a separator. All the data is
 * static, so every span and pointer handed out stays valid for the life of the program.
 */
#include "ui/app/CommandCatalog.h"

#include "ui/shell/CommandIds.h"

#include <array>

namespace tv::ui {

namespace {

using namespace cmd;

// Reports use their own catalogue for the menu texts; the prompts are the same for all of them.
// clang-format off
const std::array kCommands = {
    CommandInfo{FileNew, "&New\tCtrl+N", "Create a new inventory\nNew", 0, false},
    CommandInfo{FileOpen, "&Open...\tCtrl+O", "Open an existing inventory\nOpen", 1, false},
    CommandInfo{FileClose, "&Close", "Close the active inventory\nClose", -1, false},
    CommandInfo{FileSave, "&Save\tCtrl+S", "Save the active inventory\nSave", 2, false},
    CommandInfo{FileSaveAs, "Save &As...", "Save the active inventory with a new name\nSave As", -1, false},
    CommandInfo{FileImport, "&Import...", "Import bonds from a CSV file or a Quotewell page\nImport", -1, false},
    CommandInfo{FileExport, "&Export...", "Export the active inventory to a CSV file or a Quotewell page\nExport", -1,
                false},
    CommandInfo{FilePrint, "&Print...\tCtrl+P", "Print the active inventory\nPrint", 3, false},
    CommandInfo{FilePrintPreview, "Print Pre&view", "Display full pages\nPrint Preview", 4, false},
    CommandInfo{FilePrintSetup, "P&rint Setup...", "Change the printer and printing options\nPrint Setup", -1, false},
    CommandInfo{AppExit, "E&xit", "Quit the application; prompts to save inventories\nExit", -1, false},
    CommandInfo{EditUndo, "&Undo\tCtrl+Z", "Undo the last delete, sort, edit or mark\nUndo", 5, false},
    CommandInfo{EditCut, "Cu&t\tCtrl+X", "Cut the selection and put it on the Clipboard\nCut", 6, false},
    CommandInfo{EditCopy, "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard\nCopy", 7, false},
    CommandInfo{EditPaste, "&Paste\tCtrl+V", "Insert Clipboard contents\nPaste", 8, false},
    CommandInfo{EditDelete, "&Delete\tDel", "Delete the selected bonds\nDelete", 9, false},
    CommandInfo{EditSelectAll, "Select &All\tCtrl+A", "Select all bonds\nSelect All", -1, false},
    CommandInfo{EditDetail, "&Edit Detail...", "Show and edit the selected bond in detail\nEdit Detail", -1, false},
    CommandInfo{MarkCashed, "Mark As Ca&shed...", "Mark the selected bonds as cashed\nMark As Cashed", -1, true},
    CommandInfo{MarkExchanged, "Mark As E&xchanged...", "Mark the selected bonds as exchanged\nMark As Exchanged", -1,
                true},
    CommandInfo{Sort, "S&ort...", "Sort the active inventory\nSort...", 10, false},
    CommandInfo{ViewToolBar, "&Toolbar", "Show or hide the toolbar\nToggle ToolBar", -1, true},
    CommandInfo{ViewStatusBar, "&Status Bar", "Show or hide the status bar\nToggle StatusBar", -1, true},
    CommandInfo{ViewNoteDesc, "&Note Descriptions", "Show or hide the note legend window\nToggle Legend", -1, true},
    CommandInfo{ViewValueHistory, "Value &History...",
                "Show the inventory's value over time and when each bond stops earning\nValue History", -1, false},
    CommandInfo{ViewSinceSummary, "Since You &Last Looked...",
                "Show what changed for the bonds since an earlier month\nSince You Last Looked", -1, false},
    CommandInfo{EasyInventory, "&Easy Inventory Builder...",
                "Create a quick inventory\nEasy Inventory Builder...", 11, false},
    CommandInfo{RedemptionValues, "&Redemption Values...",
                "Show the available pricing dates and update the redemption values\nRedemption Values", 12, false},
    CommandInfo{CashInPlan, "&Plan a Cash-In...",
                "Choose which held bonds to cash to raise an amount, giving up the least interest\nPlan a Cash-In", -1,
                false},
    CommandInfo{Options, "&Options...", "Change the start-up inventory and the current-date notice\nOptions", -1,
                false},
    CommandInfo{WindowCascade, "&Cascade", "Arrange windows so they overlap\nCascade Windows", -1, false},
    CommandInfo{WindowTile, "&Tile", "Arrange windows as non-overlapping tiles\nTile Windows", -1, false},
    CommandInfo{WindowNext, "Ne&xt Window\tCtrl+F6", "Switch to the next inventory window\nNext Window", -1,
                false},
    CommandInfo{WindowPrevious, "Pre&vious Window\tCtrl+Shift+F6",
                "Switch back to the previous inventory window\nPrevious Window", -1, false},
    CommandInfo{WindowMaximize, "&Maximize", "Let the inventory window fill the main window\nMaximize", -1, false},
    CommandInfo{WindowRestore, "&Restore", "Give the inventory window its own size again\nRestore", -1, false},
    CommandInfo{HelpFinder, "&Help Topics", "List Help topics\nHelp Topics", 13, false},
    CommandInfo{Help, "&Help\tF1", "Display help for current task or command\nHelp", -1, false},
    CommandInfo{ContextHelp, "Context &Help\tShift+F1", "Display help for clicked on buttons, menus and windows\nHelp",
                -1, false},
    CommandInfo{AppAbout, "&About the Tallyvest...",
                "Display program information, version number and copyright\nAbout", 14, false},
    CommandInfo{NextPane, "Next Pane\tF6", "Switch to the next window pane\nNext Pane", -1, false},
    CommandInfo{PrevPane, "Previous Pane\tShift+F6", "Switch back to the previous window pane\nPrevious Pane", -1,
                false},
};

// Left to right: 16 buttons in 10 groups split by 9 separators. Because 0 always reads as a
// separator, a command whose id is 0 could not be placed here.
constexpr std::array kToolBar = {FileNew,   FileOpen, 0,          FileSave,  0,          FilePrint,     FilePrintPreview,
                                 0,         EditUndo, 0,          EditCut,   EditCopy,   EditPaste,     EditDelete,
                                 0,         Sort,     ViewValueHistory, 0, EasyInventory, 0,      RedemptionValues, 0,
                                 HelpFinder, 0,       AppAbout};
// clang-format on

} // namespace

// A view over the static table in declaration order; the table itself is not copied.
std::span<const CommandInfo> AllCommands()
{
    return kCommands;
}

// A linear search through the 42 entries. The result points into the static array, so it never
// dangles. An id that is not in the table, such as a recent-file id, gives nullptr.
const CommandInfo* FindCommand(int id)
{
    for (const CommandInfo& info : kCommands)
        if (info.id == id)
            return &info;
    return nullptr;
}

QString StatusPrompt(const CommandInfo& info)
{
    // The text before the first newline. For FileSave's "Save the active inventory\nSave" this is
    // "Save the active inventory". A message without a newline would come back whole.
    return QString::fromLatin1(info.message).section('\n', 0, 0);
}

QString ToolTip(const CommandInfo& info)
{
    // The text after the first newline, up to any second one: "Save" for FileSave. A message
    // without a newline gives an empty tooltip. Help and ContextHelp both give "Help".
    return QString::fromLatin1(info.message).section('\n', 1, 1);
}

// These are the bindings actually installed. The "\t" text in a menu entry is only displayed, and
// it names just the first binding: Copy, Paste, Cut and Undo also answer the older Insert, Delete
// and Backspace chords.
QList<QKeySequence> Accelerators(int id)
{
    switch (id) {
    case EditSelectAll:
        return {QKeySequence(Qt::CTRL | Qt::Key_A)};
    case EditCopy:
        return {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)};
    case FileNew:
        return {QKeySequence(Qt::CTRL | Qt::Key_N)};
    case FileOpen:
        return {QKeySequence(Qt::CTRL | Qt::Key_O)};
    case FilePrint:
        return {QKeySequence(Qt::CTRL | Qt::Key_P)};
    case FileSave:
        return {QKeySequence(Qt::CTRL | Qt::Key_S)};
    case EditPaste:
        return {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)};
    case EditCut:
        return {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)};
    case EditUndo:
        return {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)};
    case WindowNext:
        return {QKeySequence(Qt::CTRL | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)};
    case WindowPrevious:
        // Ctrl+Shift+Tab is listed both as Backtab and as Tab, because with Shift held Qt can
        // report the Tab key under either code.
        return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)};
    case Help:
        return {QKeySequence(Qt::Key_F1)};
    case ContextHelp:
        return {QKeySequence(Qt::SHIFT | Qt::Key_F1)};
    case NextPane:
        // Plain F6 moves between panes; with Ctrl it moves between inventory windows instead
        // (WindowNext).
        return {QKeySequence(Qt::Key_F6)};
    case PrevPane:
        return {QKeySequence(Qt::SHIFT | Qt::Key_F6)};
    default:
        // An empty list, so the main window's table binds no key for this id.
        return {};
    }
}

std::span<const int> ToolBarLayout()
{
    return kToolBar;
}

} // namespace tv::ui
