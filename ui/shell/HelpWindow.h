#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tv::ui {

// Help: "TVXHelp.chm" in the program directory stands for the HTML folder "TVXHelp" beside the
// program; "TVXHelp.chm::/topic.htm" opens that topic. One help window is shared by all callers.
// When the help is missing, a message box says so. Returns whether the topic was shown.
bool ShowHelpTopic(QWidget* owner, const QString& topic = {});
// The folder that holds the help pages.
QString HelpFolder();

// A link of a help page to a file that is not a page (the CSV template) offers that file to save:
// the chooser returns the name to save it as (empty: cancelled). nullptr restores the standard
// Save As dialog.
using HelpFileSaveChooser = std::function<QString(QWidget* owner, const QString& suggestedPath)>;
void SetHelpFileSaveChooser(HelpFileSaveChooser chooser);

} // namespace tv::ui
