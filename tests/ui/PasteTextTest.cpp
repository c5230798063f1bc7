// Paste over the bond list of text copied from a spreadsheet or a text file.
#include "DialogFixture.h"

#include "ui/inventory/BondClipboard.h"
#include "ui/shell/CommandIds.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace tv::ui;
using tv::Answer;

class PasteTextTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void linesBecomeBonds_data();
    void linesBecomeBonds();
    void badLinesAreAskedAbout();
    void noStopsThePaste();
    void fiftyRowsAreOneUndo();
    void undoAfterPasteIntoEmptyInventory();
    void nothingAddedKeepsEarlierUndo();
    void repeatedSerialIsAskedOnce();

private:
    // Puts the text on the clipboard and runs Edit, Paste with the list focused.
    void Paste(const QString& text);
    std::vector<std::string> Questions() const;
    int Rows() const { return m_fixture->view->List()->RowCount(); }
    tv::CTallyvestDoc& Doc() const { return m_fixture->Doc(); }

    std::unique_ptr<DialogFixture> m_fixture;
};

void PasteTextTest::init()
{
    // The clipboard is emptied before the window is built, so text left by an earlier test can
    // neither enable Paste nor be pasted.
    QApplication::clipboard()->clear();
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->view);
    // Commands are run on the frame, so it must be the active window before any test acts; the
    // wait is bounded by WaitBoundMs.
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->frame.get(), tv::test::WaitBoundMs));
}

void PasteTextTest::cleanup()
{
    m_fixture.reset();
}

// A failed QVERIFY here returns only from Paste, so the calling test goes on and fails at its own
// next check.
void PasteTextTest::Paste(const QString& text)
{
    QApplication::clipboard()->setText(text);
    // The command states are recomputed after the focus moves and the clipboard is set, so the
    // check on Paste sees both.
    m_fixture->view->List()->setFocus();
    m_fixture->frame->UpdateCommandStates();
    QVERIFY(m_fixture->frame->Action(cmd::EditPaste)->isEnabled());
    m_fixture->frame->RunCommand(cmd::EditPaste);
}

// Only the per-line questions are kept, because they carry the "Paste Error" caption; the "Paste
// Stopped" and "Paste Results" messages are left out.
std::vector<std::string> PasteTextTest::Questions() const
{
    std::vector<std::string> questions;
    for (const auto& shown : m_fixture->tables.prompt.shown())
        if (shown.caption == "Paste Error")
            questions.push_back(shown.text);
    return questions;
}

// Each row gives the pasted text, the serial numbers expected in row order, and the deferred
// interest of the last bond only.
void PasteTextTest::linesBecomeBonds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<double>("deferred"); // of the last bond

    // The header line is skipped rather than refused, and the lower-case serial "l1" comes back as
    // "L1".
    QTest::newRow("tabs, with the header")
        << "Series\tDenomination\tSerial Number\tIssue Date\r\nmm\t100\tl1\t03/2003\r\nV\t$1,000\tB2\tNOV 1999\r\n"
        << QStringList{"L1", "B2"} << 0.0;
    // Blanks around cells and empty trailing cells are dropped, and the deferred interest is read
    // from the sixth cell, after an empty fifth.
    QTest::newRow("tabs, blanks and empty trailing cells")
        << "MM\t 50 \t A1 \t 6-1995\t\t\t\t\t\t\t\t\t\t\t\t\nRR\t500\tC3\t05/1990\t\t125.50\n"
        << QStringList{"A1", "C3"} << 125.5;
    // The quoted "$1,000" stays one cell even though it holds a comma.
    QTest::newRow("commas, without the header")
        << "MM,100,A1,03/2003\nV,\"$1,000\",B2,11/1999\nRR,500,C3,05/1990,,125.50" << QStringList{"A1", "B2", "C3"}
        << 125.5;
    // Deferred interest as a spreadsheet shows an amount.
    QTest::newRow("tabs, deferred interest with a dollar sign") << "RR\t500\tC3\t05/1990\t\t$125.50\n"
                                                                << QStringList{"C3"} << 125.5;
    QTest::newRow("tabs, deferred interest with a thousands separator") << "RR\t5000\tC3\t05/1990\t\t1,125.50\n"
                                                                        << QStringList{"C3"} << 1125.5;
    QTest::newRow("commas, deferred interest with both") << "RR,5000,C3,05/1990,,\"$1,125.50\"\n"
                                                         << QStringList{"C3"} << 1125.5;
    // A spreadsheet's empty row inside the copied rows.
    QTest::newRow("tabs, an empty row between bonds")
        << "MM\t100\tA1\t03/2003\n\t\t\t\t\t\nRR\t500\tC3\t05/1990\t\t125.50\n"
        << QStringList{"A1", "C3"} << 125.5;
    QTest::newRow("commas, an empty row between bonds") << "MM,100,A1,03/2003\n,,,,,\nRR,500,C3,05/1990,,125.50\n"
                                                        << QStringList{"A1", "C3"} << 125.5;
    // A header of thirteen columns is skipped in the same way, and a bond with a cash date in the
    // last column is still taken.
    QTest::newRow("commas, the export's layout with a cashed bond")
        << "Series,Denomination,Serial Number,Issue Date,Price,Interest,Value,Rate,Yield,Next Interest Date,"
           "Final Maturity Date,Note,Cash/Exchange Date\nMM,$50,D4,06/1995,$25.00,$0.00,$25.00,NA,,,,CI,04/2024\n"
        << QStringList{"D4"} << 0.0;
}

void PasteTextTest::linesBecomeBonds()
{
    QFETCH(QString, text);
    QFETCH(QStringList, serials);
    QFETCH(double, deferred);
    Paste(text);
    QCOMPARE(Rows(), serials.size());
    for (int row = 0; row < serials.size(); ++row)
        QCOMPARE(QString::fromStdString(m_fixture->Bond(row).serialNumber), serials[row]);
    // Only the last bond is checked for deferred interest, because in every row that is the one
    // whose value is given.
    QCOMPARE(m_fixture->Bond(Rows() - 1).deferredInterest, deferred);
    QVERIFY(Questions().empty());
    QCOMPARE(m_fixture->Captions().back(), std::string("Paste Results"));
    // The refused count stays 0 even when a header or empty rows are present, so neither counts as
    // a refused line.
    QCOMPARE(m_fixture->LastText(), "Bonds added: " + std::to_string(serials.size()) + ".  Lines refused: 0.");
}

void PasteTextTest::badLinesAreAskedAbout()
{
    // Yes to every question: the good lines are added, the bad ones named by line, empty ones counted.
    Paste("MM\t100\tA1\t03/2003\n"
          "XX\t100\tA2\t03/2003\n"
          "MM\t25\tA3\t03/2003\n"
          "MM\t100\tA4\t13/2003\n"
          "\n"
          "MM\t100\tA5\t01/1979\n"
          "MM,100,A6,04/2003\n"
          "MM\t100\tA7\t04/2003\n");
    // The two rows are A1 and A7.
    QCOMPARE(Rows(), 2);
    QCOMPARE(m_fixture->Bond(1).serialNumber, std::string("A7"));
    const std::vector<std::string> questions = Questions();
    QCOMPARE(questions.size(), size_t(5));
    QCOMPARE(questions[0], std::string("Invalid series on line 2.  Do you want to continue?"));
    QCOMPARE(questions[1], std::string("Impossible series/denomination selection.  Valid denominations for Series MM "
                                       "and Series V Bonds are $50, $75, $100, $200, $500, $1000, $5000 and $10000.  "
                                       "Line 3.  Do you want to continue?"));
    QCOMPARE(questions[2], std::string("Invalid issue date format on line 4.  Do you want to continue?"));
    QCOMPARE(questions[3], std::string("Impossible series/denomination/issue date selection.  Valid issue dates for "
                                       "$100 Series MM Bonds start on 01/1980.  Line 6.  Do you want to continue?"));
    // A line without a tab in tabbed text is one cell: not a series.
    QCOMPARE(questions[4], std::string("Invalid series on line 7.  Do you want to continue?"));
    QCOMPARE(m_fixture->LastText(), std::string("Bonds added: 2.  Lines refused: 5."));
}

void PasteTextTest::noStopsThePaste()
{
    // The paste's own texts: where it stopped, and how many lines were left unread (the empty
    // ones are not counted).
    m_fixture->tables.prompt.SetNextAnswer(Answer::No);
    Paste("MM\t100\tA1\t03/2003\nMM\t100\tA2\t03/2099\nMM\t100\tA3\t03/2003\n\n\t\t\nMM\t100\tA4\t03/2003\n");
    QCOMPARE(Rows(), 1);
    // The order is the question, then the stop notice, then the results.
    QCOMPARE(m_fixture->Captions(), (std::vector<std::string>{"Paste Error", "Paste Stopped", "Paste Results"}));
    QCOMPARE(Questions().front(), std::string("Issue Date cannot exceed five years beyond the current pricing date.  "
                                              "Line 2.  Do you want to continue?"));
    // The stop notice is read from shown() directly, because Questions() keeps only "Paste Error"
    // prompts.
    QCOMPARE(m_fixture->tables.prompt.shown()[1].text,
             std::string("Paste stopped at line 2; the lines after it were not read."));
    QCOMPARE(m_fixture->LastText(), std::string("Bonds added: 1.  Lines refused: 1.  Lines not read: 2."));
    // One Undo takes back what the paste added before it stopped.
    m_fixture->frame->RunCommand(cmd::EditUndo);
    QCOMPARE(Rows(), 0);
}

void PasteTextTest::fiftyRowsAreOneUndo()
{
    m_fixture->Add("V", 100, "01/2000", tv::BondStatus::Active, "", 0, "KEPT");
    QString text = "Series\tDenomination\tSerial Number\tIssue Date\n";
    for (int i = 0; i < 50; ++i)
        text += QString("MM\t100\tP%1\t%2/19%3\n").arg(i).arg(i % 12 + 1, 2, 10, QChar('0')).arg(81 + i % 19);
    Paste(text);
    QCOMPARE(Rows(), 51);
    QCOMPARE(m_fixture->LastText(), std::string("Bonds added: 50.  Lines refused: 0."));
    QVERIFY(m_fixture->frame->Action(cmd::EditUndo)->isEnabled());
    m_fixture->frame->RunCommand(cmd::EditUndo);
    QCOMPARE(Rows(), 1);
    QCOMPARE(m_fixture->Bond(0).serialNumber, std::string("KEPT"));
    m_fixture->frame->UpdateCommandStates();
    // After one Undo nothing is left to undo, so all 50 additions were a single step and the bond
    // KEPT was not on the undo stack.
    QVERIFY(!m_fixture->frame->Action(cmd::EditUndo)->isEnabled());
}

void PasteTextTest::undoAfterPasteIntoEmptyInventory()
{
    Paste("MM,100,A1,03/2003\nMM,100,A2,04/2003\n");
    QCOMPARE(Rows(), 2);
    m_fixture->frame->UpdateCommandStates();
    QVERIFY(m_fixture->frame->Action(cmd::EditUndo)->isEnabled());
    m_fixture->frame->RunCommand(cmd::EditUndo);
    QCOMPARE(Rows(), 0);
    // The document's own list is checked as well as the view, so the Undo emptied the data and not
    // only the list.
    QCOMPARE(m_fixture->Doc().GetBondList().GetCount(), 0);
    m_fixture->frame->UpdateCommandStates();
    QVERIFY(!m_fixture->frame->Action(cmd::EditUndo)->isEnabled());
}

// A paste that adds nothing must not push an empty undo step; otherwise this Undo would undo
// nothing and GONE would stay deleted.
void PasteTextTest::nothingAddedKeepsEarlierUndo()
{
    m_fixture->Add("MM", 100, "03/2003", tv::BondStatus::Active, "", 0, "GONE");
    m_fixture->view->List()->setFocus();
    m_fixture->Select({0});
    m_fixture->tables.prompt.SetNextAnswer(Answer::Yes); // "Are you sure you want to delete the bond(s)?"
    m_fixture->frame->RunCommand(cmd::EditDelete);
    QCOMPARE(Rows(), 0);
    Paste("XX,100,A1,03/2003\n");
    QCOMPARE(m_fixture->LastText(), std::string("Bonds added: 0.  Lines refused: 1."));
    m_fixture->frame->RunCommand(cmd::EditUndo);
    QCOMPARE(Rows(), 1);
    QCOMPARE(m_fixture->Bond(0).serialNumber, std::string("GONE"));
}

void PasteTextTest::repeatedSerialIsAskedOnce()
{
    // The import's duplicate question: asked at the first repeat, the answer kept for the others.
    m_fixture->Add("MM", 100, "03/2003", tv::BondStatus::Active, "", 0, "A1");
    m_fixture->tables.prompt.SetNextAnswer(Answer::No);
    // The first line repeats A1 and asks the question; the third line repeats A1 again and reuses
    // the No; both are refused and only A2 is added.
    Paste("MM,100,A1,03/2003\nMM,100,A2,04/2003\nMM,50,A1,05/2003\n");
    QCOMPARE(Rows(), 2);
    QCOMPARE(m_fixture->Bond(1).serialNumber, std::string("A2"));
    QCOMPARE(m_fixture->Captions(), (std::vector<std::string>{"Duplicate Serial Number", "Paste Results"}));
    QCOMPARE(m_fixture->LastText(), std::string("Bonds added: 1.  Lines refused: 2."));
}

QTEST_MAIN(PasteTextTest)
#include "PasteTextTest.moc"
