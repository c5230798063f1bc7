// tallyvest: the desktop program.
#include "controls/DesktopFont.h"
#include "ui/app/MainFrame.h"
#include "ui/app/MenuOutline.h"
#include "ui/app/QtPrompt.h"
#include "ui/app/TallyvestApp.h"
#include "ui/dialogs/CurrentDateDialog.h"

#include <QApplication>
#include <QMainWindow>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>

namespace {

// A hidden option for the documentation: --screenshot FILE [MILLISECONDS] saves the screen after
// the given time (default 2000) and ends the program. Beside a picture FILE.png it writes
// FILE.menus.txt, the outline of the menus and toolbar it shows, which a test compares with the
// program's own.
void ScheduleScreenshot(QApplication& app, const QStringList& arguments)
{
    const int at = static_cast<int>(arguments.indexOf("--screenshot"));
    if (at < 0 || at + 1 >= arguments.size())
        return;
    const QString file = arguments.at(at + 1);
    bool ok = false;
    const int delay = arguments.value(at + 2).toInt(&ok);
    QTimer::singleShot(ok ? delay : 2000, &app, [&app, file] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(file);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* frame = qobject_cast<QMainWindow*>(window);
            if (!frame || window->objectName() != "MainFrame" || !file.endsWith(".png"))
                continue;
            QSaveFile outline(file.left(file.size() - 4) + ".menus.txt");
            if (outline.open(QIODevice::WriteOnly)) {
                outline.write(tv::ui::MenuOutline(*frame).toUtf8());
                outline.commit();
            }
        }
        app.exit(0);
    });
}

QStringList ProgramArguments(const QStringList& all)
{
    QStringList arguments = all.mid(1);
    const int at = static_cast<int>(arguments.indexOf("--screenshot"));
    if (at >= 0) {
        bool ok = false;
        arguments.value(at + 2).toInt(&ok);
        arguments.remove(at, ok ? 3 : 2);
    }
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Tallyvest");
    QApplication::setApplicationName("Tallyvest");
    tv::ui::UseDesktopFont();
    tv::ui::CQtPrompt prompt;
    tv::SetPrompt(&prompt);
    tv::ui::CQtCurrentDateNotice notice;
    tv::SetCurrentDateNotice(&notice);
    int code = 0;
    {
        tv::ui::CTallyvestApp app;
        if (app.InitInstance(ProgramArguments(application.arguments()))) {
            ScheduleScreenshot(application, application.arguments());
            code = application.exec();
            app.ExitInstance();
        }
    }
    tv::SetCurrentDateNotice(nullptr);
    tv::SetPrompt(nullptr);
    return code;
}
