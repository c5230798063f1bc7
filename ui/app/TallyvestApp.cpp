#include "ui/app/TallyvestApp.h"

#include "controls/FileDialogs.h"
#include "controls/ParentWindow.h"
#include "ui/app/DocManager.h"
#include "ui/app/FirstStart.h"
#include "ui/app/MainFrame.h"
#include "ui/app/ProgressDialog.h"
#include "ui/app/RecoveryKeeper.h"
#include "ui/app/ShellRegistration.h"
#include "ui/app/SingleInstance.h"
#include "ui/app/SplashWnd.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/DialogOwner.h"
#include "ui/shell/Profile.h"

#include "engine/Bond.h"
#include "engine/CRVManager.h"
#include "engine/TallyvestException.h"
#include "platform/ProgramDirectory.h"
#include "platform/Prompt.h"
#include "tables/TablesFolder.h"
#include "update/RedemptionValuesDialog.h"

#include "document/TallyvestDoc.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace tv::ui {

namespace {

const QString kSettings = QStringLiteral("Settings");

// A switch is "-" or "/" followed by a bare word ("RegServer", "UnregServer"; what follows a
// blank belongs to the rest of the line). On this platform a path starts with "/" too:
// "/bonds.tvx" or "/home/me/bonds.tvx" is a file name.
bool IsSwitch(const QString& argument)
{
    if (argument.size() < 2 || (argument.at(0) != '-' && argument.at(0) != '/'))
        return false;
    const QString word = argument.mid(1).section(' ', 0, 0);
    if (word.isEmpty() || !word.at(0).isLetter())
        return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; });
}

} // namespace

CTallyvestApp::CTallyvestApp()
    : CTallyvestApp(Environment{.instanceName = CSingleInstance::DefaultName(),
                                .recoveryFolder = CRecoveryKeeper::DefaultFolder()})
{
}

CTallyvestApp::CTallyvestApp(Environment environment)
    : m_profile(environment.profile), m_shell(environment.shell), m_showSplash(environment.showSplash),
      m_instanceName(environment.instanceName), m_recoveryFolder(environment.recoveryFolder)
{
    if (!m_profile) {
        m_ownProfile = std::make_unique<CProfile>();
        m_profile = m_ownProfile.get();
    }
    if (!m_shell) {
        m_ownShell = std::make_unique<CShellRegistration>();
        m_shell = m_ownShell.get();
    }
}

CTallyvestApp::~CTallyvestApp()
{
    m_instance.reset();
    m_documents.reset();
    m_recovery.reset(); // after the documents it watches; the copies stay, as after a crash
    m_frame.reset();
    SetProgressWindowMaker(nullptr);
    SetMainWindow(nullptr);
    SetSettings(nullptr);
}

bool CTallyvestApp::HandleSwitches(const QStringList& arguments)
{
    // A switch takes the whole rest of the command line, so it works only as the last item.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!IsSwitch(argument))
            continue;
        const QString rest = (QStringList{argument.mid(1)} + arguments.mid(i + 1)).join(' ');
        if (rest.compare("UnregServer", Qt::CaseInsensitive) == 0) {
            m_shell->Unregister();
            return true;
        }
        if (rest.compare("RegServer", Qt::CaseInsensitive) == 0) {
            m_shell->Register(QApplication::applicationFilePath());
            return true;
        }
    }
    return false;
}

bool CTallyvestApp::InitInstance(const QStringList& arguments)
{
    // 1. The registration switches end the program.
    if (HandleSwitches(arguments))
        return false;
    // 2. A program already running opens the files itself.
    if (HandedToRunningProgram(arguments))
        return false;
    // 3-4. The settings store and the recent-file list.
    // 5-6. The series and denomination lists are constant tables; the program directory is the
    // executable's folder unless a test chose another.
    // 7. The two settings. None stored yet: this is the very first start.
    const bool firstStart = !m_profile->Contains(kSettings, "StartupInventory");
    m_settings.startupInventory = m_profile->GetString(kSettings, "StartupInventory", "NEW").toStdString();
    m_settings.showCurrentDateNotice = m_profile->GetString(kSettings, "ShowCurrentDateNotice", "YES").toStdString();
    m_settings.showSinceSummary = m_profile->GetString(kSettings, "ShowSinceSummary", "YES").toStdString();
    // The print preview's page count, kept for it like the framework does.
    m_settings.previewPages = m_profile->GetInt(kSettings, "PreviewPages", 0);
    SetSettings(&m_settings);
    // The tables come from the complete set that reaches furthest (the program's, or one installed).
    CCRVManager::SetDirectory(tables::ChooseTablesFolder());
    // 8. Documents get the Qt progress window.
    SetProgressWindowMaker([] { return std::make_unique<CProgressDialog>(); });
    // 9. The main window.
    m_frame = std::make_unique<CMainFrame>(*m_profile);
    if (!m_frame->Create())
        return false;
    SetMainWindow(m_frame.get());
    m_documents = std::make_unique<CDocManager>(*m_frame);
    m_documents->RecentFiles().Read(*m_profile);
    m_documents->RegisterCommands(m_frame->Commands());
    if (!m_recoveryFolder.isEmpty()) {
        m_recovery = std::make_unique<CRecoveryKeeper>(m_recoveryFolder);
        m_documents->SetRecoveryKeeper(m_recovery.get());
    }
    // The Redemption Values dialog keeps a changed server and reports new tables.
    update::CRedemptionValuesDialog::SetServerSaver(
        [this](const QString& server) { m_profile->WriteString(kSettings, "UpdateServer", server); });
    update::CRedemptionValuesDialog::SetTablesChangedHandler([this] { OnTablesChanged(); });
    // Sample tables are never taken for official values: the status bar says so while they are in use.
    m_sampleNotice = new QLabel(QString::fromLatin1(update::SampleNotice), m_frame->statusBar());
    m_sampleNotice->setObjectName(QStringLiteral("sampleDataNotice"));
    m_frame->statusBar()->insertPermanentWidget(0, m_sampleNotice);
    m_sampleNotice->setVisible(update::SampleTablesInUse());
    if (m_instance)
        QObject::connect(m_instance.get(), &CSingleInstance::FilesReceived, m_frame.get(),
                         [this](const QStringList& files) { OpenFromShell(files); });
    // 10. The start-up picture.
    if (m_showSplash)
        CSplashWnd::ShowSplash(CSplashWnd::StartupPicture, m_frame.get());
    // 11. Dropped files are accepted by the frame; the file type is registered on every start.
    m_shell->Register(QApplication::applicationFilePath());
    // 14. Show the window.
    m_frame->ShowWithPlacement();
    // Work kept from a run that ended without closing its inventories.
    const bool recovered = m_recovery && m_recovery->OfferRecovery(*m_frame, *m_documents);
    // 15. The start-up inventory.
    if (!OpenStartupInventory(arguments, recovered))
        return false;
    // The very first start without a file named offers the sample, a new inventory or the guide.
    if (firstStart && !recovered &&
        std::none_of(arguments.begin(), arguments.end(), [](const QString& a) { return !IsSwitch(a); }))
        OfferFirstStart(*m_frame, *m_documents);
    // 16. The offer to update the tables.
    OfferUpdate();
    m_frame->UpdateCommandStates();
    return true;
}

bool CTallyvestApp::HandedToRunningProgram(const QStringList& arguments)
{
    if (m_instanceName.isEmpty())
        return false;
    QStringList files;
    for (const QString& argument : arguments)
        if (!IsSwitch(argument))
            files.append(QFileInfo(argument).absoluteFilePath());
    m_instance = std::make_unique<CSingleInstance>(m_instanceName);
    if (m_instance->SendToRunning(files))
        return true;
    if (m_instance->Listen())
        return false;
    // Another start took the name at the same moment.
    return m_instance->SendToRunning(files);
}

void CTallyvestApp::OpenFromShell(const QStringList& files)
{
    if (m_frame->isMinimized())
        m_frame->showNormal();
    m_frame->raise();
    m_frame->activateWindow();
    for (const QString& file : files)
        m_documents->OpenDocument(file);
    m_frame->UpdateCommandStates();
}

bool CTallyvestApp::OpenStartupInventory(const QStringList& arguments, bool recovered)
{
    QString file;
    for (const QString& argument : arguments) {
        if (!IsSwitch(argument)) {
            file = argument;
            break;
        }
    }
    if (!file.isEmpty())
        return m_documents->OpenDocument(file) != nullptr;
    const QString choice = QString::fromStdString(m_settings.startupInventory);
    if (choice == "LAST") {
        const QString last = m_documents->RecentFiles().First();
        if (last.isEmpty())
            return true;
        if (m_documents->OpenDocument(last))
            return true;
        return m_documents->NewDocument() != nullptr;
    }
    if (choice == "NONE" || recovered)
        return true;
    return m_documents->NewDocument() != nullptr;
}

void CTallyvestApp::OfferUpdate()
{
    int lastMonth = -1;
    try {
        lastMonth = CCRVManager::Instance().GetLastMonth();
    } catch (const CTallyvestException& error) {
        Prompt().ErrorBox(error.kind, error.message);
    }
    if (lastMonth >= CurrentMonth())
        return;
    const Answer answer = Prompt().MessageBox(
        "Update Values?",
        "The current date exceeds your Tallyvest's available pricing dates;\nyou should update your Tallyvest with "
        "the latest redemption values.\nTo update, click on Yes. Otherwise, click on No and your inventories\nwill "
        "be priced using the most recent pricing date in your Tallyvest.",
        MsgStyle::YesNo | MsgStyle::IconQuestion);
    if (answer == Answer::Yes)
        m_frame->Commands().Execute(cmd::RedemptionValues, m_frame->Context());
}

void CTallyvestApp::OnTablesChanged()
{
    for (CTallyvestDoc* document : m_documents->Documents()) {
        std::string errorText;
        try {
            document->RepriceAll(errorText, ParentOf(m_frame.get()));
        } catch (const CTallyvestException& error) {
            Prompt().ErrorBox(error.kind, error.message);
        }
    }
    m_sampleNotice->setVisible(update::SampleTablesInUse());
}

int CTallyvestApp::ExitInstance()
{
    try {
        CCRVManager::Instance().Unload();
    } catch (...) {
        Prompt().MessageBox("Error",
                            "An error occured while unloading redemption values. Click OK to continue closing.",
                            MsgStyle::Ok | MsgStyle::IconInformation);
    }
    const bool written =
        m_profile->WriteString(kSettings, "StartupInventory", QString::fromStdString(m_settings.startupInventory)) &&
        m_profile->WriteString(kSettings, "ShowCurrentDateNotice",
                               QString::fromStdString(m_settings.showCurrentDateNotice)) &&
        m_profile->WriteString(kSettings, "ShowSinceSummary", QString::fromStdString(m_settings.showSinceSummary));
    if (written && m_settings.previewPages != 0)
        m_profile->WriteInt(kSettings, "PreviewPages", m_settings.previewPages);
    if (!written)
        Prompt().MessageBox("Unable to write to registry",
                            "Unable to save application settings.  Click OK to continue closing.",
                            MsgStyle::Ok | MsgStyle::IconInformation);
    if (m_documents)
        m_documents->RecentFiles().Write(*m_profile);
    // Every inventory has been saved or closed without saving: nothing is left to recover.
    if (m_recovery)
        m_recovery->Shutdown();
    return 0;
}

} // namespace tv::ui
