#pragma once

class QWidget;

namespace tv::ui {

// The help topics the dialogs open, as paths inside the program's help.
namespace HelpTopic {
constexpr const char* EditDetail = "::/05UsingMenus_02Edit_06Bond_01Edit.htm";
constexpr const char* Sort = "::/05UsingMenus_05Tools_01Sort.htm";
constexpr const char* EasyInventory = "::/05UsingMenus_05Tools_02Build.htm";
constexpr const char* Options = "::/05UsingMenus_05Tools_04Options.htm";
} // namespace HelpTopic

// Opens a topic in the help window, owned by the dialog.
void OpenHelpTopic(QWidget* owner, const char* topic);

} // namespace tv::ui
