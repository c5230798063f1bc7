#pragma once

#include <QString>

namespace tv::ui {

// The shell's knowledge of the program on this platform: a desktop entry and a shared-mime-info
// type for ".tvx" ("Tallyvest.Document", "Tallyvest Document") under the user's XDG data folder.
// Writing them refreshes the desktop's MIME and application databases there (when their tools
// are installed). Tests point the folder elsewhere.
class CShellRegistration {
public:
    explicit CShellRegistration(QString dataFolder = DefaultDataFolder());
    static QString DefaultDataFolder();

    bool Register(const QString& executable) const;
    bool Unregister() const;
    QString DesktopEntryPath() const;
    QString MimeTypePath() const;

private:
    void RefreshDatabases() const;

    QString m_dataFolder;
};

} // namespace tv::ui
