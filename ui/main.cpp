/*
 * Starts the application: it installs a Qt prompt for the engine's messages and shows the main
 * frame. With --screenshot PATH, it saves the primary screen to PATH after 1.5 seconds and quits.
 */
#include "ui/MainFrame.h"
#include "ui/Profile.h"
#include "ui/QtPrompt.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tv::ui::CQtPrompt prompt;
    tv::SetPrompt(&prompt);
    tv::ui::CProfile profile;
    tv::ui::CMainFrame frame(profile);
    frame.Create();
    frame.ShowWithPlacement();
    const QStringList args = app.arguments();
    const int at = args.indexOf("--screenshot");
    if (at > 0 && at + 1 < args.size()) {
        QTimer::singleShot(1500, [&] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(args.at(at + 1));
            app.quit();
        });
    }
    const int code = app.exec();
    tv::SetPrompt(nullptr);
    return code;
}
