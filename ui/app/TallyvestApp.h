#pragma once

#include "platform/Settings.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLabel;

namespace tv::ui {

class CDocManager;
class CMainFrame;
class CProfile;
class CRecoveryKeeper;
class CShellRegistration;
class CSingleInstance;

// The application: start-up in its fixed order (switches, settings, main window, start-up
// picture, file type, the offer of work kept from a run that ended without closing, start-up
// inventory, the offer to update the tables) and shutdown (tables unloaded, settings and recent
// files written, this run's recovery copies removed). One program runs per user: a second start hands
// its files to the first and ends. Tests pass their own settings store, shell folder, socket name
// and recovery folder (and install their file dialogs through SetFileDialogs).
class CTallyvestApp {
public:
    struct Environment {
        CProfile* profile = nullptr;         // the user's store when null
        CShellRegistration* shell = nullptr; // the user's XDG folder when null
        bool showSplash = true;
        QString instanceName;   // the socket of the one running program; none when empty
        QString recoveryFolder; // where recovery copies of unsaved work are kept; none when empty
    };

    CTallyvestApp();
    explicit CTallyvestApp(Environment environment);
    ~CTallyvestApp();

    // `arguments` without the program name. False: end at once (a switch was handled, or the
    // start-up inventory could not be opened).
    bool InitInstance(const QStringList& arguments);
    int ExitInstance();

    CMainFrame* MainFrame() const { return m_frame.get(); }
    CDocManager* Documents() const { return m_documents.get(); }
    CProfile& Profile() { return *m_profile; }
    CRecoveryKeeper* Recovery() const { return m_recovery.get(); }

private:
    bool HandleSwitches(const QStringList& arguments);
    // `recovered`: an inventory was recovered, so no new one is needed.
    bool OpenStartupInventory(const QStringList& arguments, bool recovered);
    // True when a running program took the command line's files.
    bool HandedToRunningProgram(const QStringList& arguments);
    void OpenFromShell(const QStringList& files);
    void OfferUpdate();
    // After the tables in use changed: reprices the open inventories and shows or hides the
    // sample-data notice.
    void OnTablesChanged();

    std::unique_ptr<CProfile> m_ownProfile;
    CProfile* m_profile;
    std::unique_ptr<CShellRegistration> m_ownShell;
    CShellRegistration* m_shell;
    bool m_showSplash;
    QLabel* m_sampleNotice = nullptr; // owned by the status bar
    QString m_instanceName;
    QString m_recoveryFolder;
    std::unique_ptr<CRecoveryKeeper> m_recovery;
    std::unique_ptr<CSingleInstance> m_instance;
    ProgramSettings m_settings;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CDocManager> m_documents;
};

} // namespace tv::ui
