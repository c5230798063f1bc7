/*
 * Passes a Latin-1 topic name on to the shared help window.
 */
#include "ui/app/HelpTopics.h"

#include "ui/app/HelpWindow.h"

#include <QString>

namespace tv::ui {

void OpenHelpTopic(QWidget* owner, const char* topic)
{
    ShowHelpTopic(owner, QString::fromLatin1(topic));
}

} // namespace tv::ui
