#pragma once

#include <QString>

class QWidget;

namespace tv::ui {

// Help: "TVXHelp.chm" in the program directory stands for the HTML folder "TVXHelp" beside the
// program; "TVXHelp.chm::/topic.htm" opens that topic. One help window is shared by all callers.
// When the help is missing, a message box says so. Returns whether the topic was shown.
bool ShowHelpTopic(QWidget* owner, const QString& topic = {});
// The folder that holds the help pages.
QString HelpFolder();

} // namespace tv::ui
