/*
 * Drives the main frame's File Export and File Import commands through DialogFixture, whose
 * scripted dialogs return the next file name, filter index and account name. They also record the
 * names, filters and accounts they were offered. init builds a new fixture for each test, so bonds
 * added with Add and files in its temporary folder never carry over to the next test. Each test
 * checks the files written to that folder, the document the frame holds and the captions of the
 * messages the fixture's prompt recorded.
 */
#include "DialogFixture.h"

#include "ui/app/MainFrame.h"
#include "ui/shell/CommandIds.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace tv::ui;
using tv::BondStatus;

class InterchangeCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_fixture = std::make_unique<DialogFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void exportNameAndExtension_data();
    void exportNameAndExtension();
    void exportThenImportIntoNewInventory();
    void exportJournalsWithTheirAccount();
    void importRefusesOtherNames();
    void cancelledDialogsDoNothing();

private:
    DialogFixture& F() { return *m_fixture; }
    std::unique_ptr<DialogFixture> m_fixture;
};

// The filter index picks the file type in the order of the filter list checked below, with 0 for
// pages, 1 for CSV and 4 for calendars. An extension that does not match the chosen type is kept
// and the right one is added, so "bonds.htm" under CSV becomes "bonds.htm.csv". An upper-case
// ".HTM" is not taken as the page extension either. A bare trailing dot is dropped: "bonds."
// becomes "bonds.csv".
void InterchangeCommandsTest::exportNameAndExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::newRow("page") << "bonds" << 0 << "bonds.htm";
    QTest::newRow("CSV chosen with a page name") << "bonds.htm" << 1 << "bonds.htm.csv";
    QTest::newRow("page in capitals") << "bonds.HTM" << 0 << "bonds.HTM.htm";
    QTest::newRow("bare dot") << "bonds." << 1 << "bonds.csv";
    QTest::newRow("calendar") << "bonds" << 4 << "bonds.ics";
    QTest::newRow("calendar named so") << "bonds.ics" << 4 << "bonds.ics";
}

void InterchangeCommandsTest::exportNameAndExtension()
{
    QFETCH(QString, chosen);
    QFETCH(int, filter);
    QFETCH(QString, written);
    F().Add("MM", 100, "03/1995");
    // With a path name set, the suggested name comes from the document's file name with its
    // extension removed: "My Bonds".
    F().Doc().SetPathName((F().dir.filePath("My Bonds.tvx")).toStdString());
    F().dialogs.SetNextFileName(F().dir.filePath(chosen), filter);
    F().frame->RunCommand(cmd::FileExport);
    QCOMPARE(F().dialogs.suggestedNames, QStringList{"My Bonds"});
    QCOMPARE(F().dialogs.lastFilters,
             (QStringList{"Quotewell Files (*.htm)", "Comma Separated Value Files (*.csv)",
                          "Ledger Journal Files (*.ledger)", "Beancount Files (*.beancount)", "Calendar (*.ics)"}));
    QVERIFY2(QFileInfo::exists(F().dir.filePath(written)), qPrintable(written));
    // A successful export shows no message at all.
    QVERIFY(F().tables.prompt.shown().empty());
}

void InterchangeCommandsTest::exportThenImportIntoNewInventory()
{
    F().Add("MM", 100, "03/1995", BondStatus::Cashed, "04/2001", 0, "C1");
    F().Add("RR", 1000, "05/1990", BondStatus::Active, "", 12.5, "R1");
    const QString file = F().dir.filePath("out.csv");
    F().dialogs.SetNextFileName(file, 1);
    F().frame->RunCommand(cmd::FileExport);
    QVERIFY(QFileInfo::exists(file));

    // The flag is cleared so that FileClose has no unsaved changes to ask about.
    F().Doc().SetModifiedFlag(false);
    F().frame->RunCommand(cmd::FileClose);
    // The child window may close after RunCommand returns, so the test waits, up to the fixture's
    // bound, until none are left.
    QTRY_VERIFY_WITH_TIMEOUT(F().frame->Children().isEmpty(), tv::test::WaitBoundMs);
    F().dialogs.SetNextFileName(file);
    F().frame->RunCommand(cmd::FileImport);
    // Import opens the file as a new inventory window instead of merging it into an existing one.
    QCOMPARE(F().frame->Children().size(), 1);
    const tv::CTallyvestDoc& imported = F().frame->Context().view->GetDocument();
    QCOMPARE(imported.GetBondList().GetCount(), 2);
    QCOMPARE(imported.GetBondList().GetAt(0)->GetSerialNumber(), std::string("C1"));
    QCOMPARE(imported.GetBondList().GetAt(0)->GetStatus(), BondStatus::Cashed);
    QCOMPARE(imported.GetBondList().GetAt(0)->GetRetireDateText(), std::string("04/2001"));
    QCOMPARE(imported.GetBondList().GetAt(1)->deferredInterest, 12.5);
    // Only one message follows the import, the "Check Results" notice.
    QCOMPARE(F().Captions(), std::vector<std::string>{"Check Results"});
}

void InterchangeCommandsTest::exportJournalsWithTheirAccount()
{
    F().Add("MM", 100, "03/1995", BondStatus::Active, "", 0, "J1");
    const auto read = [this](const QString& name) {
        QFile file(F().dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The ledger file type with a new account name; the name gets its extension.
    F().dialogs.SetNextFileName(F().dir.filePath("books"), 2, "Family:Bonds");
    // The third argument to SetNextFileName is the account name given at the dialog. The file name
    // "books" has no extension, so ".ledger" is added.
    F().frame->RunCommand(cmd::FileExport);
    // The account is written with an "Assets:" prefix; the ledger line is indented four spaces
    // here and the beancount line two.
    QVERIFY(read("books.ledger").contains("    Assets:Family:Bonds "));
    // The next export offers that name again; beancount.
    F().dialogs.SetNextFileName(F().dir.filePath("books.beancount"), 3);
    F().frame->RunCommand(cmd::FileExport);
    QVERIFY(read("books.beancount").contains("  Assets:Family:Bonds "));
    // The account offered first is "SavingsBonds". The name used by the previous export is offered
    // the next time.
    QCOMPARE(F().dialogs.offeredAccounts, (QStringList{"SavingsBonds", "Family:Bonds"}));
    QVERIFY(F().tables.prompt.shown().empty());
    // A name the journals cannot hold is refused and nothing is written.
    F().dialogs.SetNextFileName(F().dir.filePath("bad.ledger"), 2, "Family Bonds");
    // The space in "Family Bonds" is what gets this name refused.
    F().frame->RunCommand(cmd::FileExport);
    QCOMPARE(F().Captions(), std::vector<std::string>{"Export Failed"});
    QVERIFY(!QFileInfo::exists(F().dir.filePath("bad.ledger")));
}

void InterchangeCommandsTest::importRefusesOtherNames()
{
    const QString file = F().dir.filePath("page.html");
    // The file is left empty, so the refusal rests on the ".html" name and not on what the file
    // holds.
    QFile(file).open(QIODevice::WriteOnly);
    F().dialogs.SetNextFileName(file);
    F().frame->RunCommand(cmd::FileImport);
    QCOMPARE(F().Captions(), std::vector<std::string>{"Import Failed"});
    QCOMPARE(F().LastText(), std::string("Invalid file format."));
    QCOMPARE(F().Doc().GetBondList().GetCount(), 0);
}

void InterchangeCommandsTest::cancelledDialogsDoNothing()
{
    F().Add("MM", 100, "03/1995");
    // With no next file name set, both dialogs end as cancelled, so neither command shows a
    // message, opens a window or changes the bond list.
    F().frame->RunCommand(cmd::FileExport);
    F().frame->RunCommand(cmd::FileImport);
    QVERIFY(F().tables.prompt.shown().empty());
    QCOMPARE(F().frame->Children().size(), 1);
    QCOMPARE(F().Doc().GetBondList().GetCount(), 1);
}

QTEST_MAIN(InterchangeCommandsTest)
#include "InterchangeCommandsTest.moc"
