/*
 * Registers the ".tvx" document type with the desktop under a data folder. Register builds a
 * desktop entry and a shared-mime-info package, and writes each through WriteText only when its
 * text differs. It runs the desktop's database tools only when something was written. Unregister
 * removes both files and always refreshes the databases.
 */
#include "ui/app/ShellRegistration.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace tv::ui {

namespace {

constexpr const char* MimeType = "application/x-tallyvest-document";

// Writes the file unless it holds the text already; `changed` tells whether it was written.
bool WriteText(const QString& path, const QString& text, bool& changed)
{
    QFile current(path);
    // A missing or unreadable file skips the comparison and is written. Only the first 64 KiB are
    // compared, which is far more than either generated text.
    if (current.open(QIODevice::ReadOnly | QIODevice::Text) && current.read(64 * 1024) == text.toUtf8())
        return true;
    // Set before writing, so a write that then fails still counts as a change; Register returns
    // false in that case anyway.
    changed = true;
    // The "applications" and "mime/packages" folders may not exist yet in a fresh data folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

// Runs a database tool of the desktop on a folder, when the tool is installed.
void RunTool(const QString& tool, const QString& folder)
{
    // findExecutable searches PATH; a missing tool is skipped without error.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, {folder});
    // A tool that does not start is ignored. One that runs is given up to 30 seconds, and its exit
    // status is not checked.
    if (process.waitForStarted())
        process.waitForFinished(30000);
}

} // namespace

CShellRegistration::CShellRegistration(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

QString CShellRegistration::DefaultDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString CShellRegistration::DesktopEntryPath() const
{
    return QDir(m_dataFolder).filePath("applications/tallyvest.desktop");
}

QString CShellRegistration::MimeTypePath() const
{
    return QDir(m_dataFolder).filePath("mime/packages/tallyvest.xml");
}

bool CShellRegistration::Register(const QString& executable) const
{
    // writableLocation can return an empty string, and then nothing is written.
    if (m_dataFolder.isEmpty())
        return false;
    // %1 is quoted so an executable path with blanks stays one argument; %f is the desktop's
    // placeholder for a single file.
    const QString desktop = QStringLiteral("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=Tallyvest\n"
                                           "Comment=Inventories of paper savings bonds\n"
                                           "Exec=\"%1\" %f\n"
                                           "Icon=tallyvest\n"
                                           "MimeType=%2;\n"
                                           "Categories=Office;Finance;\n")
                                .arg(executable, QLatin1String(MimeType));
    const QString mime = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                        "  <mime-type type=\"%1\">\n"
                                        "    <comment>Tallyvest Document</comment>\n"
                                        "    <alias type=\"application/x-Tallyvest.Document\"/>\n"
                                        "    <glob pattern=\"*.tvx\"/>\n"
                                        "  </mime-type>\n"
                                        "</mime-info>\n")
                             .arg(QLatin1String(MimeType));
    bool changed = false;
    // `changed` is shared, so a change to either file triggers the refresh. The MIME file is not
    // written when the desktop entry fails.
    if (!WriteText(DesktopEntryPath(), desktop, changed) || !WriteText(MimeTypePath(), mime, changed))
        return false;
    // The desktop learns of the type from its databases, built from these files.
    if (changed)
        RefreshDatabases();
    return true;
}

void CShellRegistration::RefreshDatabases() const
{
    // update-mime-database takes the mime root and reads the packages folder beneath it.
    RunTool("update-mime-database", QDir(m_dataFolder).filePath("mime"));
    RunTool("update-desktop-database", QDir(m_dataFolder).filePath("applications"));
}

bool CShellRegistration::Unregister() const
{
    QFile::remove(DesktopEntryPath());
    QFile::remove(MimeTypePath());
    RefreshDatabases();
    // Succeeds when both files are gone, including when they never existed.
    return !QFile::exists(DesktopEntryPath()) && !QFile::exists(MimeTypePath());
}

} // namespace tv::ui
