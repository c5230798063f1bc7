/*
 * Shows the HTML help from the help folder beside the program in one help browser window that
 * every caller shares. The window is created on first use and reused until it is closed. A leading
 * "::/" is stripped from a topic name, and an empty topic opens index.html. A link to a local file
 * that is not an HTML page is not shown; the file is offered for saving instead, through a
 * save-name chooser that tests can replace.
 */
#include "ui/app/HelpWindow.h"

#include "platform/ProgramDirectory.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>

namespace tv::ui {

namespace {

// Empty until SetHelpFileSaveChooser installs a chooser. While set, it replaces the save dialog.
HelpFileSaveChooser g_saveChooser;

QString ChooseSaveName(QWidget* owner, const QString& suggestedPath)
{
    if (g_saveChooser)
        return g_saveChooser(owner, suggestedPath);
    const QString suffix = QFileInfo(suggestedPath).suffix();
    // The CSV filter is offered only when the suggested name ends in csv, in any case.
    return QFileDialog::getSaveFileName(owner, QObject::tr("Save As"), suggestedPath,
                                        suffix.compare("csv", Qt::CaseInsensitive) == 0
                                            ? QObject::tr("CSV files (*.csv);;All files (*)")
                                            : QObject::tr("All files (*)"));
}

// Copies `source` to a name the user chooses; a file already there is replaced only once the copy
// is whole.
void SaveHelpFile(QWidget* owner, const QString& source)
{
    // Suggests the user's documents folder, or the home folder when that location is empty or not
    // a directory.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString target = ChooseSaveName(owner, QDir(folder).filePath(QFileInfo(source).fileName()));
    // An empty name means the user cancelled. Saving onto the source file itself is skipped by
    // comparing canonical paths.
    if (target.isEmpty() || QFileInfo(target).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return;
    QFile in(source);
    QSaveFile out(target);
    // The chain stops at the first failure, and a short write counts as a failure. Without commit,
    // QSaveFile drops its temporary file, so a file already at the target stays as it was.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != in.size() ||
        !out.commit()) {
        Prompt().MessageBox("Tallyvest",
                            ("Unable to save \"" + QDir::toNativeSeparators(target) +
                             "\": " + (in.error() != QFileDevice::NoError ? in.errorString() : out.errorString()))
                                .toStdString(),
                            MsgStyle::Ok | MsgStyle::IconExclamation);
    }
}

// The help window: pages are shown; a link to any other file of the help folder (the CSV template)
// offers that file to save, and the page stays.
class CHelpBrowser final : public QTextBrowser {
public:
    explicit CHelpBrowser(QWidget* parent) : QTextBrowser(parent) {}

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override
    {
        if (url.isLocalFile()) {
            const QFileInfo file(url.toLocalFile());
            const QString suffix = file.suffix().toLower();
            // Only existing files that are not .htm or .html are diverted. Pages, and paths that
            // are not files, go to the base class to be shown.
            if (file.isFile() && suffix != "htm" && suffix != "html") {
                SaveHelpFile(window(), file.filePath());
                return;
            }
        }
        QTextBrowser::doSetSource(url, type);
    }
};

// The QPointer turns null once the window deletes itself on close, so the next request builds a
// fresh window.
QPointer<QTextBrowser> g_help;

} // namespace

void SetHelpFileSaveChooser(HelpFileSaveChooser chooser)
{
    g_saveChooser = std::move(chooser);
}

QString HelpFolder()
{
    return QDir(QString::fromStdString(ProgramDirectory().string())).filePath("TVXHelp");
}

bool ShowHelpTopic(QWidget* owner, const QString& topic)
{
    QString page = topic;
    // Strips the "::/" of a "file.chm::/topic" style reference, leaving the page name.
    if (page.startsWith("::/"))
        page = page.mid(3);
    if (page.isEmpty())
        page = "index.html";
    const QString path = QDir(HelpFolder()).filePath(page);
    // The message names both the .chm name and the HTML page actually looked for.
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
        // The first caller's owner becomes the parent for the window's whole life. Qt::Window
        // still makes it a separate top-level window.
        g_help = new CHelpBrowser(owner);
        g_help->setWindowFlags(Qt::Window);
        g_help->setAttribute(Qt::WA_DeleteOnClose);
        g_help->setObjectName("HelpWindow");
        g_help->setWindowTitle("Tallyvest Help");
        g_help->setOpenExternalLinks(true);
        g_help->resize(640, 480);
    }
    // Set on every call so relative links and images resolve inside the help folder.
    g_help->setSearchPaths({HelpFolder()});
    g_help->setSource(QUrl::fromLocalFile(path));
    g_help->show();
    g_help->raise();
    g_help->activateWindow();
    return true;
}

} // namespace tv::ui
