// Recovery copies of unsaved work: kept while an inventory has unsaved changes, removed by a save,
// a close without saving and a clean exit, and offered at the next start after a crash.
#include "StartupFixture.h"
#include "ui/app/DocManager.h"
#include "ui/app/FirstStart.h"
#include "ui/app/MainFrame.h"
#include "ui/app/RecoveryKeeper.h"
#include "ui/inventory/ChildFrame.h"

#include "document/TallyvestDoc.h"
#include "engine/Month.h"
#include "tests/support/ModalWatch.h"

#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tv::ui;
using tv::test::WaitBoundMs;

class RecoveryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void changesKeepACopyUntilSavedOrClosed_data();
    void changesKeepACopyUntilSavedOrClosed();
    void nextStartOffersTheCopy_data();
    void nextStartOffersTheCopy();
    void runningProgramsKeepTheirOwnCopies();

private:
    std::unique_ptr<CTallyvestApp> Start(const QStringList& arguments = {})
    {
        CTallyvestApp::Environment environment = m_start->Environment();
        environment.recoveryFolder = m_recovery.path();
        auto app = std::make_unique<CTallyvestApp>(environment);
        if (!app->InitInstance(arguments))
            return nullptr;
        return app;
    }
    // Every file and folder in the recovery folder, relative to it.
    QStringList InRecoveryFolder() const
    {
        QStringList found;
        QDirIterator it(m_recovery.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QDir(m_recovery.path()).relativeFilePath(it.next()));
        found.sort();
        return found;
    }
    QStringList Copies() const { return InRecoveryFolder().filter(QRegularExpression("\\.tvx$")); }
    static void AddBonds(tv::CTallyvestDoc& doc, int count)
    {
        for (int i = 0; i < count; ++i) {
            std::string error;
            doc.AddBond("", "MM", 50, tv::MonthIndex(1990, 1 + i), 0, tv::BondStatus::Active, -1, error);
            QVERIFY2(error.empty(), error.c_str());
        }
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // An inventory of one bond, saved in the test's folder.
    QString SavedInventory()
    {
        tv::CTallyvestDoc doc;
        doc.OnNewDocument();
        AddBonds(doc, 1);
        const QString path = m_start->dir.filePath("bonds.tvx");
        doc.OnSaveDocument(path.toStdString());
        return path;
    }
    static int BondsIn(const QString& path)
    {
        tv::CTallyvestDoc doc;
        return doc.OnOpenDocument(path.toStdString()) ? doc.GetBondList().GetCount() : -1;
    }
    // Starts the program on `file` (a new inventory when empty), adds bonds and waits for their copy;
    // then the program goes without closing anything, as in a crash. The copy's path.
    QString CrashWithChanges(const QString& file, int bonds)
    {
        auto app = Start(file.isEmpty() ? QStringList() : QStringList{file});
        if (!app)
            return {};
        QSignalSpy written(app->Recovery(), &CRecoveryKeeper::CopyWritten);
        AddBonds(*app->Documents()->Documents().front(), bonds);
        if (!written.wait(WaitBoundMs))
            return {};
        return written.last().first().toString();
    }

    std::unique_ptr<StartupFixture> m_start;
    QTemporaryDir m_recovery;
};

void RecoveryTest::init()
{
    m_start = std::make_unique<StartupFixture>();
    QVERIFY(m_recovery.isValid());
    SetFirstStartChooser([](QWidget*) { return FirstStartChoice::NewInventory; });
}

void RecoveryTest::cleanup()
{
    SetFirstStartChooser(nullptr);
    m_start.reset();
    QDir(m_recovery.path()).removeRecursively();
    QDir().mkpath(m_recovery.path());
}

void RecoveryTest::changesKeepACopyUntilSavedOrClosed_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("save") << "save";
    QTest::newRow("close without saving") << "close";
    QTest::newRow("clean exit") << "exit";
}

void RecoveryTest::changesKeepACopyUntilSavedOrClosed()
{
    QFETCH(QString, end);
    auto app = Start();
    QVERIFY(app);
    tv::CTallyvestDoc& doc = *app->Documents()->Documents().front();
    QSignalSpy written(app->Recovery(), &CRecoveryKeeper::CopyWritten);
    QSignalSpy removed(app->Recovery(), &CRecoveryKeeper::CopyRemoved);
    QVERIFY(Copies().isEmpty());
    // Three bonds typed one after the other come in one copy, written after the typing.
    AddBonds(doc, 3);
    QVERIFY(written.wait(WaitBoundMs));
    QCOMPARE(written.size(), 1);
    const QString copy = written.first().first().toString();
    QCOMPARE(Copies().size(), 1);
    QCOMPARE(Bytes(copy), QByteArray::fromStdString(doc.ToBytes()));
    // Beside it: which inventory it belongs to and when it was changed.
    QString record = copy;
    record.replace(QRegularExpression("\\.tvx$"), ".json");
    QVERIFY(Bytes(record).contains("\"title\": \"Untitled 1\""));
    QVERIFY(Bytes(record).contains("\"changed\": \""));

    if (end == "save") {
        m_start->dialogs.SetNextFileName(m_start->dir.filePath("saved.tvx"));
        QVERIFY(app->Documents()->SaveDocument(doc, false));
    } else if (end == "close") {
        m_start->tables.prompt.SetNextAnswer(tv::Answer::No); // "Save changes to Untitled 1?"
        QVERIFY(app->MainFrame()->ActiveChild()->close());
    } else {
        m_start->tables.prompt.SetNextAnswer(tv::Answer::No);
        QVERIFY(app->MainFrame()->close());
        app->ExitInstance();
        // Nothing of this run is left: no copy, no folder, no lock.
        QCOMPARE(InRecoveryFolder(), QStringList());
        return;
    }
    QVERIFY(removed.wait(WaitBoundMs));
    QCOMPARE(Copies(), QStringList());
    QVERIFY(!QFile::exists(record));
}

void RecoveryTest::nextStartOffersTheCopy_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("button");
    QTest::newRow("recover changes to a file") << true << "recover";
    QTest::newRow("recover a new inventory") << false << "recover";
    QTest::newRow("discard") << true << "discard";
    QTest::newRow("decide later") << true << "decideLater";
}

void RecoveryTest::nextStartOffersTheCopy()
{
    QFETCH(bool, withFile);
    QFETCH(QString, button);
    const QString file = withFile ? SavedInventory() : QString();
    const QByteArray saved = Bytes(file);
    const QString oldCopy = CrashWithChanges(file, 2);
    QVERIFY(!oldCopy.isEmpty());
    const int bondsEntered = withFile ? 3 : 2;

    QString offer;
    tv::test::WhenModal<QMessageBox>([&](QMessageBox& box) {
        offer = box.windowTitle() + "\n" + box.text();
        box.findChild<QPushButton*>(button)->click();
    });
    auto app = Start();
    QVERIFY(app);
    QVERIFY2(offer.contains(withFile ? "\"bonds.tvx\"" : "\"Untitled 1\""), qPrintable(offer));
    QVERIFY2(offer.contains("Last changed: "), qPrintable(offer));
    // A recovery copy never takes the place of the user's file by itself.
    QCOMPARE(Bytes(file), saved);
    const auto docs = app->Documents()->Documents();
    QCOMPARE(docs.size(), size_t{1});
    tv::CTallyvestDoc& doc = *docs.front();

    if (button == "recover") {
        QCOMPARE(doc.GetBondList().GetCount(), bondsEntered);
        QVERIFY(doc.IsModified());
        QCOMPARE(QString::fromStdString(doc.GetPathName().string()), file);
        QCOMPARE(QString::fromStdString(doc.GetTitle()), withFile ? QString("bonds.tvx") : QString("Untitled 1"));
        // This run keeps its own copy of the recovered work; the old one is gone.
        const QStringList copies = Copies();
        QCOMPARE(copies.size(), 1);
        QVERIFY(!QFile::exists(oldCopy));
        if (withFile) {
            // Saved only when the user saves, and then over the user's file.
            QSignalSpy removed(app->Recovery(), &CRecoveryKeeper::CopyRemoved);
            QVERIFY(app->Documents()->SaveDocument(doc, false));
            QCOMPARE(BondsIn(file), bondsEntered);
            QVERIFY(removed.wait(WaitBoundMs));
            QCOMPARE(Copies(), QStringList());
        }
        return;
    }
    // A new inventory is opened in its place.
    QCOMPARE(QString::fromStdString(doc.GetTitle()), QString("Untitled 1"));
    QCOMPARE(doc.GetBondList().GetCount(), 0);
    QCOMPARE(QFile::exists(oldCopy), button == "decideLater");
    app.reset();
    // Decide later asks again at the next start; a discarded copy is never offered again.
    tv::test::CWindowWatch offers(tv::test::OfType<QMessageBox>(),
                                  [](QWidget& box) { static_cast<QMessageBox&>(box).reject(); });
    auto again = Start();
    QVERIFY(again);
    QCOMPARE(offers.Count(), button == "decideLater" ? 1 : 0);
}

void RecoveryTest::runningProgramsKeepTheirOwnCopies()
{
    auto first = Start();
    QVERIFY(first);
    QSignalSpy written(first->Recovery(), &CRecoveryKeeper::CopyWritten);
    AddBonds(*first->Documents()->Documents().front(), 1);
    QVERIFY(written.wait(WaitBoundMs));
    const QString copy = written.first().first().toString();
    // A second program started meanwhile offers nothing of the first's and leaves its copy alone.
    tv::test::CWindowWatch offers(tv::test::OfType<QMessageBox>(),
                                  [](QWidget& box) { static_cast<QMessageBox&>(box).reject(); });
    auto second = Start();
    QVERIFY(second);
    QCOMPARE(offers.Count(), 0);
    QVERIFY(QFile::exists(copy));
}

QTEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
