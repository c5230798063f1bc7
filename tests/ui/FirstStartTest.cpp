// The offer of the very first start: the sample inventory, a new one or Getting started, once.
#include "ui/app/FirstStart.h"
#include "StartupFixture.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "ui/app/DocManager.h"
#include "ui/app/MainFrame.h"
#include "ui/app/ShellRegistration.h"
#include "ui/app/TallyvestApp.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/Profile.h"

#include "document/TallyvestDoc.h"
#include "engine/BondList.h"
#include "engine/Month.h"
#include "tests/support/TableFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace tv::ui;

class FirstStartTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void offer_data();
    void offer();
    void offeredOnce();
    void sampleIsAnUntitledCopy();

private:
    // Each app comes from the same StartupFixture, so apps made one after another in a test share
    // its profile, its directories and the chooser installed in init.
    std::unique_ptr<CTallyvestApp> MakeApp() { return m_start->MakeApp(); }
    // An inventory of one bond saved at `path`.
    static void SaveInventory(const QString& path)
    {
        tv::CTallyvestDoc doc;
        doc.OnNewDocument();
        std::string error;
        // The error text is not checked here; sampleIsAnUntitledCopy relies on this one bond being
        // saved and expects a count of 1 when the copy is opened.
        doc.AddBond("SAMPLE1", "MM", 50, tv::MonthIndex(1990, 1), 0, tv::BondStatus::Active, -1, error);
        QVERIFY(doc.OnSaveDocument(path.toStdString()));
    }

    std::unique_ptr<StartupFixture> m_start;
    // The choice the installed chooser hands back; a test sets it before InitInstance so the
    // offer, if made, resolves to this answer.
    FirstStartChoice m_answer = FirstStartChoice::NewInventory;
    // How many times InitInstance asked the chooser; init resets it so each row and test counts
    // from zero.
    int m_asked = 0;
};

void FirstStartTest::init()
{
    m_start = std::make_unique<StartupFixture>();
    // The program directory holds the sample inventory and a help page.
    const QDir programDirectory(QString::fromStdString(m_start->tables.directory().string()));
    // The fixture's tables directory plays the program directory: the sample inventory and the
    // help folder are looked up there.
    SaveInventory(programDirectory.filePath("sample.tvx"));
    QVERIFY(programDirectory.mkpath("TVXHelp"));
    QFile page(programDirectory.filePath("TVXHelp/getting-started.htm"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Getting started</h1></body></html>");
    page.close();
    m_asked = 0;
    // The lambda captures this, so each call is counted in m_asked and answered with m_answer
    // instead of a real prompt.
    SetFirstStartChooser([this](QWidget*) {
        ++m_asked;
        return m_answer;
    });
}

void FirstStartTest::cleanup()
{
    // Cleared before the fixture goes, so no later test can reach a chooser that points at this
    // test object.
    SetFirstStartChooser(nullptr);
    // A help window left open would be found by the next row's search for a visible HelpWindow and
    // give a false result.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "HelpWindow")
            window->close();
    m_start.reset();
}

void FirstStartTest::offer_data()
{
    QTest::addColumn<QString>("stored"); // "StartupInventory" already stored, "" for none
    QTest::addColumn<bool>("fileNamed"); // an inventory named on the command line
    QTest::addColumn<int>("answer");     // FirstStartChoice
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("titles"); // the open inventories afterwards
    QTest::addColumn<bool>("help");          // the help window shows Getting started

    const int sample = int(FirstStartChoice::OpenSample);
    const int fresh = int(FirstStartChoice::NewInventory);
    const int guide = int(FirstStartChoice::GettingStarted);
    // The chooser is asked only when no StartupInventory is stored and no file is named; choosing
    // the sample leaves one document, its title Sample Inventory, where Untitled 1 would have
    // been.
    QTest::newRow("sample replaces the new inventory")
        << "" << false << sample << true << QStringList{"Sample Inventory"} << false;
    QTest::newRow("new inventory") << "" << false << fresh << true << QStringList{"Untitled 1"} << false;
    QTest::newRow("getting started") << "" << false << guide << true << QStringList{"Untitled 1"} << true;
    // Both stored rows answer sample yet are never asked: NONE opens nothing and NEW opens
    // Untitled 1, so the stored setting decides.
    QTest::newRow("settings stored: NONE") << "NONE" << false << sample << false << QStringList{} << false;
    QTest::newRow("settings stored: NEW") << "NEW" << false << sample << false << QStringList{"Untitled 1"} << false;
    // A named file is opened instead of the offer, and the chooser is not called.
    QTest::newRow("file named") << "" << true << sample << false << QStringList{"named.tvx"} << false;
}

void FirstStartTest::offer()
{
    QFETCH(QString, stored);
    QFETCH(bool, fileNamed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QStringList, titles);
    QFETCH(bool, help);
    // An empty string means no setting is written, leaving the profile as on a first start.
    if (!stored.isEmpty())
        m_start->profile->WriteString("Settings", "StartupInventory", stored);
    QStringList arguments;
    if (fileNamed) {
        // The named inventory is saved before the app starts, so InitInstance can open it from the
        // arguments.
        arguments << m_start->dir.filePath("named.tvx");
        SaveInventory(arguments.front());
    }
    m_answer = FirstStartChoice(answer);
    auto app = MakeApp();
    QVERIFY(app->InitInstance(arguments));
    // Exactly one call when asked, none otherwise, so a repeated offer would also fail here.
    QCOMPARE(m_asked, asked ? 1 : 0);
    QStringList open;
    for (tv::CTallyvestDoc* doc : app->Documents()->Documents())
        open << QString::fromStdString(doc->GetTitle());
    QCOMPARE(open, titles);
    QTextBrowser* browser = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "HelpWindow" && window->isVisible())
            browser = qobject_cast<QTextBrowser*>(window);
    QCOMPARE(browser != nullptr, help);
    if (browser)
        QVERIFY(browser->source().toString().endsWith("getting-started.htm"));
    // In every row the tables fixture shows no prompt of its own.
    QVERIFY(m_start->tables.prompt.shown().empty());
}

void FirstStartTest::offeredOnce()
{
    {
        auto app = MakeApp();
        QVERIFY(app->InitInstance({}));
        app->MainFrame()->close();
        // Inside the block, so the first app is closed, exited and destroyed before the second is
        // made from the same fixture and profile.
        app->ExitInstance();
    }
    QCOMPARE(m_asked, 1);
    auto again = MakeApp();
    QVERIFY(again->InitInstance({}));
    // The second start of the same profile does not offer again: the count stays at 1.
    QCOMPARE(m_asked, 1);
}

void FirstStartTest::sampleIsAnUntitledCopy()
{
    const QString samplePath =
        QDir(QString::fromStdString(m_start->tables.directory().string())).filePath("sample.tvx");
    QFile sampleFile(samplePath);
    QVERIFY(sampleFile.open(QIODevice::ReadOnly));
    const QByteArray before = sampleFile.readAll();
    sampleFile.close();
    // Clearing the backup makes the last check show only what saving the copy writes.
    QFile::remove(samplePath + ".bak"); // written by the fixture's save; a save of the copy writes none
    m_answer = FirstStartChoice::OpenSample;
    auto app = MakeApp();
    QVERIFY(app->InitInstance({}));
    QCOMPARE(app->Documents()->Count(), 1);
    tv::CTallyvestDoc& doc = *app->Documents()->Documents().front();
    // An empty path name and an empty first recent file mean the sample is open as an untitled
    // copy, not as the file in the program directory.
    QVERIFY(doc.GetPathName().empty());
    QCOMPARE(doc.GetBondList().GetCount(), 1);
    QVERIFY(app->Documents()->RecentFiles().First().isEmpty());
    // A change, then Save: the save dialog asks for a name, and the copy goes there.
    std::string error;
    doc.AddBond("MINE1", "MM", 50, tv::MonthIndex(1990, 2), 0, tv::BondStatus::Active, -1, error);
    const QString mine = m_start->dir.filePath("mine.tvx");
    // The scripted dialogs hand back mine.tvx to the next file-name question.
    m_start->dialogs.SetNextFileName(mine);
    app->MainFrame()->RunCommand(cmd::FileSave);
    // One file-name question, with Sample Inventory as its entry, shows Save treated the copy as
    // unnamed.
    QCOMPARE(m_start->dialogs.asked, QStringList{"Sample Inventory"});
    QCOMPARE(QString::fromStdString(doc.GetPathName().string()), mine);
    QVERIFY(QFile::exists(mine));
    QVERIFY(sampleFile.open(QIODevice::ReadOnly));
    // The sample in the program directory is unchanged byte for byte, and no backup of it was
    // written.
    QCOMPARE(sampleFile.readAll(), before);
    QVERIFY(!QFile::exists(samplePath + ".bak"));
}

QTEST_MAIN(FirstStartTest)
#include "FirstStartTest.moc"
