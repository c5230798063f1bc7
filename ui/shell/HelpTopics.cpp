/*
 * Passes a Latin-1 topic path on to ShowHelpTopic.
 */
#include "ui/shell/HelpTopics.h"

#include "ui/shell/HelpWindow.h"

#include <QString>

namespace tv::ui {

void OpenHelpTopic(QWidget* owner, const char* topic)
{
    ShowHelpTopic(owner, QString::fromLatin1(topic));
}

} // namespace tv::ui
