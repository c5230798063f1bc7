#include "ui/app/HelpWindow.h"

#include "platform/ProgramDirectory.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace tv::ui {

namespace {

QPointer<QTextBrowser> g_help;

} // namespace

QString HelpFolder()
{
    return QDir(QString::fromStdString(ProgramDirectory().string())).filePath("TVXHelp");
}

bool ShowHelpTopic(QWidget* owner, const QString& topic)
{
    QString page = topic;
    if (page.startsWith("::/"))
        page = page.mid(3);
    if (page.isEmpty())
        page = "index.html";
    const QString path = QDir(HelpFolder()).filePath(page);
    if (!QFileInfo::exists(path)) {
        const QString chm = QDir(QString::fromStdString(ProgramDirectory().string())).filePath("TVXHelp.chm");
        Prompt().MessageBox("Tallyvest",
                            ("Unable to display help: \"" + QDir::toNativeSeparators(chm) + "\" (" +
                             QDir::toNativeSeparators(path) + ") could not be found.")
                                .toStdString(),
                            MsgStyle::Ok | MsgStyle::IconExclamation);
        return false;
    }
    if (!g_help) {
        g_help = new QTextBrowser(owner);
        g_help->setWindowFlags(Qt::Window);
        g_help->setAttribute(Qt::WA_DeleteOnClose);
        g_help->setObjectName("HelpWindow");
        g_help->setWindowTitle("Tallyvest Help");
        g_help->setOpenExternalLinks(true);
        g_help->resize(640, 480);
    }
    g_help->setSearchPaths({HelpFolder()});
    g_help->setSource(QUrl::fromLocalFile(path));
    g_help->show();
    g_help->raise();
    g_help->activateWindow();
    return true;
}

} // namespace tv::ui
