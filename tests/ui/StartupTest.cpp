/*
 * Drives the application's start-up and shutdown against a StartupFixture built afresh for each
 * test, whose profile, shell registration folder and scripted file dialogs live in a temporary
 * directory, with tables that price months up to 05/2015. Each test writes settings or recent
 * files into the profile, makes a CTallyvestApp, calls InitInstance with a command line, and
 * checks its result, the documents opened, the desktop files and the messages recorded by the
 * fixture's prompt. SavedInventory supplies a real inventory file where one is needed. init fixes
 * the first-start choice to a new inventory, and cleanup clears it before the fixture goes.
 */
#include "StartupFixture.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "ui/app/DocManager.h"
#include "ui/app/FirstStart.h"
#include "ui/app/MainFrame.h"
#include "ui/app/ShellRegistration.h"
#include "ui/app/SplashWnd.h"
#include "ui/app/TallyvestApp.h"
#include "ui/dialogs/CurrentDateDialog.h"
#include "ui/shell/Profile.h"

#include "document/TallyvestDoc.h"
#include "engine/Month.h"
#include "platform/CurrentDateNotice.h"
#include "platform/Settings.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/TableFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tv::ui;

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startupInventory_data();
    void startupInventory();
    void commandLineFileThatCannotOpenEndsTheProgram();
    void settingsWrittenAtShutdown();
    void updateOffer_data();
    void updateOffer();
    void registrationSwitches_data();
    void registrationSwitches();
    void noticeDuringSplashIsOwnedByTheMainWindow();
    void secondStartHandsItsFileToTheFirst();
    void registrationTeachesTheDesktop();
    void fileAtTheRootIsNoSwitch_data();
    void fileAtTheRootIsNoSwitch();

private:
    // Builds the application without the start-up picture.
    std::unique_ptr<CTallyvestApp> MakeApp() { return m_start->MakeApp(); }
    // Saves a new inventory with one MM $50 bond issued 01/1990 and no serial number as last.tvx
    // in the test's folder, so each call writes the same path again.
    QString SavedInventory()
    {
        tv::CTallyvestDoc doc;
        doc.OnNewDocument();
        std::string error;
        doc.AddBond("", "MM", 50, tv::MonthIndex(1990, 1), 0, tv::BondStatus::Active, -1, error);
        const QString path = m_start->dir.filePath("last.tvx");
        doc.OnSaveDocument(path.toStdString());
        return path;
    }

    std::unique_ptr<StartupFixture> m_start;
};

void StartupTest::init()
{
    m_start = std::make_unique<StartupFixture>();
    // The first start's offer is tested on its own; here it keeps the new inventory.
    SetFirstStartChooser([](QWidget*) { return FirstStartChoice::NewInventory; });
}

void StartupTest::cleanup()
{
    // The chooser is cleared before the fixture is destroyed.
    SetFirstStartChooser(nullptr);
    m_start.reset();
}

// `choice` is written as StartupInventory unless empty; for example LAST with a saved recent file
// opens last.tvx, LAST without recent files opens nothing, and LAST with a deleted file shows a
// Tallyvest message and falls back to Untitled 1; text that is no known choice acts like NEW.
void StartupTest::startupInventory_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("recent");  // "saved", "missing" or ""
    QTest::addColumn<QString>("title");   // the open inventory, "" for none
    QTest::addColumn<QString>("caption"); // the last message shown
    QTest::newRow("first run") << ""
                               << ""
                               << "Untitled 1"
                               << "";
    QTest::newRow("NEW") << "NEW"
                         << "saved"
                         << "Untitled 1"
                         << "";
    QTest::newRow("other text") << "maybe"
                                << ""
                                << "Untitled 1"
                                << "";
    QTest::newRow("NONE") << "NONE"
                          << "saved"
                          << ""
                          << "";
    QTest::newRow("LAST") << "LAST"
                          << "saved"
                          << "last.tvx"
                          << "";
    QTest::newRow("LAST without recent files") << "LAST"
                                               << ""
                                               << ""
                                               << "";
    QTest::newRow("LAST deleted meanwhile") << "LAST"
                                            << "missing"
                                            << "Untitled 1"
                                            << "Tallyvest";
}

void StartupTest::startupInventory()
{
    QFETCH(QString, choice);
    QFETCH(QString, recent);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    // An empty choice leaves the key unwritten, as on a first run.
    if (!choice.isEmpty())
        m_start->profile->WriteString("Settings", "StartupInventory", choice);
    if (recent == "saved")
        m_start->profile->WriteString("Recent File List", "File1", SavedInventory());
    else if (recent == "missing")
        m_start->profile->WriteString("Recent File List", "File1", m_start->dir.filePath("gone.tvx"));
    auto app = MakeApp();
    QVERIFY(app->InitInstance({}));
    const auto docs = app->Documents()->Documents();
    QCOMPARE(docs.empty() ? QString() : QString::fromStdString(docs.front()->GetTitle()), title);
    // At most one document opens at start-up: none exactly when no title is expected.
    QCOMPARE(static_cast<int>(docs.size()), title.isEmpty() ? 0 : 1);
    const auto& shown = m_start->tables.prompt.shown();
    // Only the last recorded message is compared, or an empty caption when none was shown.
    QCOMPARE(shown.empty() ? QString() : QString::fromStdString(shown.back().caption), caption);
    // Every start case must leave the current-date notice setting at YES.
    QCOMPARE(tv::Settings().showCurrentDateNotice, std::string("YES"));
}

void StartupTest::commandLineFileThatCannotOpenEndsTheProgram()
{
    // NONE opens nothing by itself, so only the command-line file decides what opens.
    m_start->profile->WriteString("Settings", "StartupInventory", "NONE");
    QFile notInventory(m_start->dir.filePath("notes.tvx"));
    QVERIFY(notInventory.open(QIODevice::WriteOnly));
    notInventory.write("these are not bonds");
    notInventory.close();
    auto app = MakeApp();
    // A file that cannot be read as an inventory makes InitInstance return false after a message
    // has been shown.
    QVERIFY(!app->InitInstance({notInventory.fileName()}));
    QVERIFY(!m_start->tables.prompt.shown().empty());
    auto again = MakeApp();
    // A fresh application opening a real inventory from the command line does start, with that one
    // document.
    QVERIFY(again->InitInstance({SavedInventory()}));
    QCOMPARE(again->Documents()->Count(), 1);
}

void StartupTest::settingsWrittenAtShutdown()
{
    {
        auto app = MakeApp();
        QVERIFY(app->InitInstance({}));
        // The settings are changed in memory; the next check shows that none of them is stored
        // yet.
        tv::Settings().startupInventory = "LAST";
        tv::Settings().showCurrentDateNotice = "NO";
        tv::Settings().previewPages = 2;
        // Nothing reaches the store before shutdown.
        QVERIFY(!m_start->profile->Contains("Settings", "StartupInventory"));
        app->MainFrame()->close();
        // Shutdown is what writes the settings; the scope then destroys the application before the
        // profile is read.
        app->ExitInstance();
    }
    QCOMPARE(m_start->profile->GetString("Settings", "StartupInventory", ""), QString("LAST"));
    QCOMPARE(m_start->profile->GetString("Settings", "ShowCurrentDateNotice", ""), QString("NO"));
    QCOMPARE(m_start->profile->GetInt("Settings", "PreviewPages", 0), 2);
    // Shutdown also records a ShowCmd entry under Initialization.
    QVERIFY(m_start->profile->Contains("Initialization", "ShowCmd"));
    // The next start reads it back.
    auto again = MakeApp();
    QVERIFY(again->InitInstance({}));
    QCOMPARE(tv::Settings().previewPages, 2);
}

void StartupTest::updateOffer_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("asked");
    QTest::newRow("clock in the last month") << 5 << false;
    QTest::newRow("clock after the last month") << 6 << true;
}

void StartupTest::updateOffer()
{
    QFETCH(int, month);
    QFETCH(bool, asked);
    // The tables end at 05/2015, so a clock in 06/2015 is past their last month and must bring the
    // update question.
    m_start->tables.SetToday({2015, month});
    m_start->tables.prompt.SetNextAnswer(tv::Answer::Yes);
    // Yes opens the Redemption Values dialog, which is closed again here.
    tv::test::CWindowWatch closer(tv::test::Named("RedemptionValuesDialog"), [](QWidget& dialog) { dialog.close(); });
    auto app = MakeApp();
    QVERIFY(app->InitInstance({}));
    const bool opened = closer.Count() > 0;
    const auto& shown = m_start->tables.prompt.shown();
    const bool found = std::any_of(shown.begin(), shown.end(), [](const auto& box) {
        return box.caption == "Update Values?" && box.style == (tv::MsgStyle::YesNo | tv::MsgStyle::IconQuestion);
    });
    QCOMPARE(found, asked);
    // The dialog must open exactly when the question was asked and answered Yes.
    QCOMPARE(opened, asked);
    // The new inventory is priced for the last month the tables know.
    QCOMPARE(app->Documents()->Documents().front()->GetPricingDate(), tv::MonthIndex(2015, 5));
}

void StartupTest::registrationSwitches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<bool>("registered");
    QTest::newRow("/RegServer") << QStringList{"/RegServer"} << false << true;
    QTest::newRow("-regserver") << QStringList{"-regserver"} << false << true;
    QTest::newRow("/UnregServer") << QStringList{"/UnregServer"} << false << false;
    QTest::newRow("switch and a further word") << QStringList{"/RegServer", "now"} << true << true;
}

// An earlier registration is made first, so the files exist before the switch runs: /UnregServer
// must remove them, while a switch followed by a further word leaves them as they were.
void StartupTest::registrationSwitches()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, runs);
    QFETCH(bool, registered);
    m_start->shell.Register("/old/tallyvest");
    auto app = MakeApp();
    // NONE means a start that runs opens no inventory.
    m_start->profile->WriteString("Settings", "StartupInventory", "NONE");
    // The further-word row passes /RegServer now as one argument, so it is no switch and the
    // program runs.
    QCOMPARE(app->InitInstance(arguments.contains("now") ? QStringList{"/RegServer now"} : arguments), runs);
    QCOMPARE(QFile::exists(m_start->shell.MimeTypePath()), registered);
    QCOMPARE(QFile::exists(m_start->shell.DesktopEntryPath()), registered);
    // A main window exists only when the program goes on to run.
    QCOMPARE(app->MainFrame() != nullptr, runs);
}

void StartupTest::noticeDuringSplashIsOwnedByTheMainWindow()
{
    // An inventory priced for 01/2015 opened in 05/2015 offers the current month while the
    // start-up picture is up; the picture goes away (its timer, a click) while the notice waits.
    tv::CTallyvestDoc doc;
    doc.OnNewDocument();
    std::string errorText;
    // Prices the inventory for 01/2015, so opening it in 05/2015 brings the current-date notice.
    QVERIFY(doc.SetPricingDate(tv::MonthIndex(2015, 1), errorText) == tv::CTallyvestDoc::PricingChange::Repriced);
    const QString path = m_start->dir.filePath("january.tvx");
    QVERIFY(doc.OnSaveDocument(path.toStdString()));
    CQtCurrentDateNotice notice;
    // The real notice is installed; it is removed right after InitInstance, before any check that
    // could end the test early.
    tv::SetCurrentDateNotice(&notice);
    // The picture's own timer is held, so the picture is still up when the notice comes however
    // slowly the test runs.
    tv::test::CWindowWatch holdSplash(
        tv::test::Named("SplashWnd"),
        [](QWidget& splash) {
            // Stopping the picture's timer keeps it up until the watcher hides it.
            if (auto* timer = splash.findChild<QTimer*>())
                timer->stop();
        },
        tv::test::CWindowWatch::When::Shown);
    QPointer<QWidget> seen;
    bool shown = false;
    bool splashUp = false;
    QWidget* owner = nullptr;
    // Target of the queued answer; it lives for the whole test.
    QObject context;
    // Once the picture is gone (deleted in the notice's own loop), the notice is answered.
    const auto answer = [&] {
        // A notice deleted with the picture leaves its loop running for ever.
        if (seen.isNull())
            qFatal("the current-date notice went away with the start-up picture");
        seen->findChild<QAbstractButton*>("No")->click();
    };
    // Records what the notice sees when shown; if the picture is up, the watcher hides it and
    // answers only after the picture is destroyed, through a queued call that runs from the
    // notice's own loop.
    tv::test::CWindowWatch answerNotice(tv::test::Named("CurrentDateDialog"), [&](QWidget& modal) {
        seen = &modal;
        shown = true;
        owner = modal.parentWidget();
        CSplashWnd* splash = CSplashWnd::Current();
        splashUp = splash != nullptr;
        if (!splash) {
            answer();
            return;
        }
        QObject::connect(splash, &QObject::destroyed, &context,
                         [&] { QMetaObject::invokeMethod(&context, answer, Qt::QueuedConnection); });
        CSplashWnd::HideSplash();
    });
    // Environment(true) shows the start-up picture.
    auto app = std::make_unique<CTallyvestApp>(m_start->Environment(true));
    const bool started = app->InitInstance({path});
    tv::SetCurrentDateNotice(nullptr);
    QVERIFY(started);
    QVERIFY(shown);
    QVERIFY(splashUp);
    // The notice must belong to the main window, not to the picture that went away.
    QCOMPARE(owner, static_cast<QWidget*>(app->MainFrame()));
    // The notice was answered No, so the inventory keeps its 01/2015 pricing date.
    QCOMPARE(app->Documents()->Documents().front()->GetPricingDate(), tv::MonthIndex(2015, 1));
}

void StartupTest::registrationTeachesTheDesktop()
{
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty() ||
        QStandardPaths::findExecutable("gio").isEmpty())
        QSKIP("the desktop's MIME tools are not installed");
    QVERIFY(m_start->shell.Register("/opt/tallyvest/tallyvest"));
    // The desktop's own tool, reading the databases of this folder, knows the type.
    const QString file = SavedInventory();
    QProcess gio;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the desktop tools at the test's share folder and at a missing folder for the system
    // data, so only this registration can tell gio the type.
    environment.insert("XDG_DATA_HOME", m_start->dir.filePath("share"));
    environment.insert("XDG_DATA_DIRS", m_start->dir.filePath("none"));
    gio.setProcessEnvironment(environment);
    gio.start("gio", {"info", "-a", "standard::content-type", file});
    QVERIFY(gio.waitForFinished());
    QVERIFY2(gio.readAllStandardOutput().contains("application/x-tallyvest-document"), "gio does not know .tvx");
    // The applications cache is checked only where the tool that writes it is installed.
    if (!QStandardPaths::findExecutable("update-desktop-database").isEmpty()) {
        QFile cache(m_start->dir.filePath("share/applications/mimeinfo.cache"));
        QVERIFY(cache.open(QIODevice::ReadOnly));
        QVERIFY(cache.readAll().contains("application/x-tallyvest-document=tallyvest.desktop"));
    }
}

void StartupTest::secondStartHandsItsFileToTheFirst()
{
    // The process id in the instance name keeps concurrent test runs from meeting each other.
    const QString name = QStringLiteral("tallyvest-test-%1").arg(QCoreApplication::applicationPid());
    CTallyvestApp::Environment environment = m_start->Environment();
    environment.instanceName = name;
    CTallyvestApp first(environment);
    QVERIFY(first.InitInstance({}));
    QCOMPARE(first.Documents()->Count(), 1);
    const QString file = SavedInventory();
    // The second start gets its own profile, so what it writes can be checked apart from the
    // first's.
    CProfile secondProfile(m_start->dir.filePath("second.ini"));
    environment.profile = &secondProfile;
    CTallyvestApp second(environment);
    // The second start hands its file to the first and ends without a main window.
    QVERIFY(!second.InitInstance({file}));
    QVERIFY(second.MainFrame() == nullptr);
    // The first instance opens the handed file, so it soon holds two documents, the last being
    // last.tvx.
    QTRY_COMPARE_WITH_TIMEOUT(first.Documents()->Count(), 2, tv::test::WaitBoundMs);
    QCOMPARE(QString::fromStdString(first.Documents()->Documents().back()->GetTitle()), QString("last.tvx"));
    // A start that ends early writes no ShowCmd entry.
    QVERIFY(!secondProfile.Contains("Initialization", "ShowCmd"));
}

void StartupTest::fileAtTheRootIsNoSwitch_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("file at the root") << "/bonds.tvx";
    QTest::newRow("file named like a dash switch") << "-bonds.tvx";
    QTest::newRow("folder at the root") << "/my.docs/bonds";
}

void StartupTest::fileAtTheRootIsNoSwitch()
{
    // A name that starts like a switch but is a path is opened (it does not exist here, so the
    // open's message comes and start-up ends) instead of being taken for a switch.
    QFETCH(QString, name);
    m_start->profile->WriteString("Settings", "StartupInventory", "NONE");
    auto app = MakeApp();
    // The path does not exist, so the open fails and InitInstance returns false after a message;
    // unlike a registration switch, a main window was already made.
    QVERIFY(!app->InitInstance({name}));
    QVERIFY(!m_start->tables.prompt.shown().empty());
    QVERIFY(app->MainFrame() != nullptr);
}

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
