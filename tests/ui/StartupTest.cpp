#include "tests/support/ScriptedFileDialogs.h"
#include "ui/DocManager.h"
#include "ui/FirstStart.h"
#include "ui/MainFrame.h"
#include "ui/Profile.h"
#include "ui/ShellRegistration.h"
#include "ui/TallyvestApp.h"

#include "document/TallyvestDoc.h"
#include "engine/Month.h"
#include "platform/Settings.h"
#include "tests/support/TableFixture.h"

#include <QApplication>
#include <QFile>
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

private:
    std::unique_ptr<CTallyvestApp> MakeApp()
    {
        CTallyvestApp::Environment environment;
        environment.profile = m_profile.get();
        environment.fileDialogs = &m_dialogs;
        environment.shell = m_shell.get();
        environment.showSplash = false;
        return std::make_unique<CTallyvestApp>(environment);
    }
    QString SavedInventory()
    {
        tv::CTallyvestDoc doc;
        doc.OnNewDocument();
        std::string error;
        doc.AddBond("", "MM", 50, tv::MonthIndex(1990, 1), 0, tv::BondStatus::Active, -1, error);
        const QString path = m_dir->filePath("last.tvx");
        doc.OnSaveDocument(path.toStdString());
        return path;
    }

    std::unique_ptr<tv::test::CTableFixture> m_tables;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CProfile> m_profile;
    std::unique_ptr<CShellRegistration> m_shell;
    CScriptedFileDialogs m_dialogs;
};

void StartupTest::init()
{
    m_tables = std::make_unique<tv::test::CTableFixture>(tv::YearMonth{2015, 5});
    m_tables->WriteRange(1, tv::MonthIndex(2015, 5));
    m_tables->WriteEmptySeries();
    m_tables->Reload();
    m_dir = std::make_unique<QTemporaryDir>();
    m_profile = std::make_unique<CProfile>(m_dir->filePath("settings.ini"));
    m_shell = std::make_unique<CShellRegistration>(m_dir->filePath("share"));
    // The first start's offer is tested on its own; here it keeps the new inventory.
    SetFirstStartChooser([](QWidget*) { return FirstStartChoice::NewInventory; });
}

void StartupTest::cleanup()
{
    SetFirstStartChooser(nullptr);
    m_profile.reset();
    m_tables.reset();
}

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
    if (!choice.isEmpty())
        m_profile->WriteString("Settings", "StartupInventory", choice);
    if (recent == "saved")
        m_profile->WriteString("Recent File List", "File1", SavedInventory());
    else if (recent == "missing")
        m_profile->WriteString("Recent File List", "File1", m_dir->filePath("gone.tvx"));
    auto app = MakeApp();
    QVERIFY(app->InitInstance({}));
    const auto docs = app->Documents()->Documents();
    QCOMPARE(docs.empty() ? QString() : QString::fromStdString(docs.front()->GetTitle()), title);
    QCOMPARE(static_cast<int>(docs.size()), title.isEmpty() ? 0 : 1);
    const auto& shown = m_tables->prompt.shown();
    QCOMPARE(shown.empty() ? QString() : QString::fromStdString(shown.back().caption), caption);
    QCOMPARE(tv::Settings().showCurrentDateNotice, std::string("YES"));
}

void StartupTest::commandLineFileThatCannotOpenEndsTheProgram()
{
    m_profile->WriteString("Settings", "StartupInventory", "NONE");
    QFile notInventory(m_dir->filePath("notes.tvx"));
    QVERIFY(notInventory.open(QIODevice::WriteOnly));
    notInventory.write("these are not bonds");
    notInventory.close();
    auto app = MakeApp();
    QVERIFY(!app->InitInstance({notInventory.fileName()}));
    QVERIFY(!m_tables->prompt.shown().empty());
    auto again = MakeApp();
    QVERIFY(again->InitInstance({SavedInventory()}));
    QCOMPARE(again->Documents()->Count(), 1);
}

void StartupTest::settingsWrittenAtShutdown()
{
    {
        auto app = MakeApp();
        QVERIFY(app->InitInstance({}));
        tv::Settings().startupInventory = "LAST";
        tv::Settings().showCurrentDateNotice = "NO";
        // Nothing reaches the store before shutdown.
        QVERIFY(!m_profile->Contains("Settings", "StartupInventory"));
        app->MainFrame()->close();
        app->ExitInstance();
    }
    QCOMPARE(m_profile->GetString("Settings", "StartupInventory", ""), QString("LAST"));
    QCOMPARE(m_profile->GetString("Settings", "ShowCurrentDateNotice", ""), QString("NO"));
    QVERIFY(m_profile->Contains("Initialization", "ShowCmd"));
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
    m_tables->SetToday({2015, month});
    m_tables->prompt.SetNextAnswer(tv::Answer::Yes);
    // Yes opens the Redemption Values dialog, which is closed again here.
    bool opened = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && modal->objectName() == "RedemptionValuesDialog") {
            opened = true;
            modal->close();
        }
    });
    closer.start(10);
    auto app = MakeApp();
    QVERIFY(app->InitInstance({}));
    closer.stop();
    const auto& shown = m_tables->prompt.shown();
    const bool found = std::any_of(shown.begin(), shown.end(), [](const auto& box) {
        return box.caption == "Update Values?" && box.style == (tv::MsgStyle::YesNo | tv::MsgStyle::IconQuestion);
    });
    QCOMPARE(found, asked);
    QCOMPARE(opened, asked);
    // The new inventory is priced for the last month the tables know.
    QCOMPARE(app->Documents()->Documents().front()->pricingDate, tv::MonthIndex(2015, 5));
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

void StartupTest::registrationSwitches()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, runs);
    QFETCH(bool, registered);
    m_shell->Register("/old/tallyvest");
    auto app = MakeApp();
    m_profile->WriteString("Settings", "StartupInventory", "NONE");
    QCOMPARE(app->InitInstance(arguments.contains("now") ? QStringList{"/RegServer now"} : arguments), runs);
    QCOMPARE(QFile::exists(m_shell->MimeTypePath()), registered);
    QCOMPARE(QFile::exists(m_shell->DesktopEntryPath()), registered);
    QCOMPARE(app->MainFrame() != nullptr, runs);
}

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
