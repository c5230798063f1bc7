/*
 * Registers the program with a freedesktop-style desktop. It writes a desktop entry and a
 * shared-mime-info package under a data folder, tying *.tvx files to a MIME type that the entry
 * opens. The folder is fixed at construction, and DefaultDataFolder gives the user's writable
 * generic data location. Register writes both files and Unregister deletes them.
 */
#include "ui/ShellRegistration.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace tv::ui {

namespace {

constexpr const char* MimeType = "application/x-tallyvest-document";

// mkpath creates any missing parent folders. QSaveFile writes to a temporary file and replaces the
// target only on commit, so a failed write leaves any earlier file as it was.
bool WriteText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(text.toUtf8());
    return file.commit();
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
    // An empty folder, which writableLocation returns when it finds none, is refused rather than
    // producing relative paths.
    if (m_dataFolder.isEmpty())
        return false;
    // %1 is the quoted executable path and %f is the desktop-entry placeholder for one file
    // argument. %2 is the MIME type; MimeType= lists end with a semicolon.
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
    // The desktop entry is written first. If it fails, the MIME file is not attempted; if the MIME
    // file fails, the entry stays.
    return WriteText(DesktopEntryPath(), desktop) && WriteText(MimeTypePath(), mime);
}

bool CShellRegistration::Unregister() const
{
    QFile::remove(DesktopEntryPath());
    QFile::remove(MimeTypePath());
    // Success is judged by both files being absent, so files that were already missing count as
    // unregistered.
    return !QFile::exists(DesktopEntryPath()) && !QFile::exists(MimeTypePath());
}

} // namespace tv::ui
