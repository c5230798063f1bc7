/*
 * Tests for marking selected bonds as cashed or exchanged. They cover when the two Mark commands
 * are enabled and checked, and unmarking already-marked bonds without a date prompt. They also
 * check that one marking run over several rows undoes in a single step, and the date checks of
 * CRetireBondDialog. Each test gets a fresh DialogFixture from init, which also writes one MM
 * table row so 03/1995 MM bonds count as not matured at 06/2004. F() reaches the fixture, and
 * State asks the frame's command table for a command's state in the frame's current context.
 */
#include "DialogFixture.h"

#include "controls/OXMaskedEdit.h"
#include "ui/app/MainFrame.h"
#include "ui/dialogs/RetireBondDialog.h"
#include "ui/shell/CommandIds.h"

#include <QTest>

using namespace tv::ui;
using tv::BondStatus;

namespace {

// One bond to add in a data row: series, issue month as MM/YYYY, status, and retire date text,
// which is empty for active bonds.
struct BondSpec {
    const char* series;
    const char* issue;
    BondStatus status;
    const char* retired;
};

} // namespace

// Registers the vector types so they can be QTest data columns.
Q_DECLARE_METATYPE(std::vector<BondSpec>)
Q_DECLARE_METATYPE(std::vector<int>)

class MarkBondsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_fixture = std::make_unique<DialogFixture>();
        // MM bonds of 03/1995 have a row for 06/2004, so they are not matured then.
        F().tables.Write("crvx_mm.txt", tv::test::TableLine(tv::MonthIndex(2004, 6), tv::MonthIndex(1995, 3), 20, 4, 4,
                                                            tv::MonthIndex(2004, 7)) +
                                            "\n");
        // Reload makes the tables read the file just written. Without it, the row for 06/2004
        // would not count.
        F().tables.Reload();
    }
    void cleanup() { m_fixture.reset(); }

    void enabling_data();
    void enabling();
    void unmarkNeedsNoDate();
    void markRunIsOneUndo();
    void dialogChecks_data();
    void dialogChecks();
    void dialogOpensOnPricingDate();

private:
    DialogFixture& F() { return *m_fixture; }
    CommandState State(int id) { return F().frame->Commands().State(id, F().frame->Context()); }
    std::unique_ptr<DialogFixture> m_fixture;
};

// With all bonds selected at 06/2004: two cashed bonds leave MarkCashed enabled and checked, while
// a cashed bond mixed with an active one disables it. Two exchanged bonds leave MarkExchanged
// checked, and exchanged mixed with active disables it. An 01/2004 bond disables both, a V bond
// disables only exchange, and pricing at 09/2004 also disables exchange.
void MarkBondsTest::enabling_data()
{
    QTest::addColumn<std::vector<BondSpec>>("bonds");
    QTest::addColumn<QString>("pricing");
    QTest::addColumn<std::vector<int>>("selected");
    QTest::addColumn<bool>("cashEnabled");
    QTest::addColumn<bool>("cashChecked");
    QTest::addColumn<bool>("exchangeEnabled");
    QTest::addColumn<bool>("exchangeChecked");
    const BondSpec active{"MM", "03/1995", BondStatus::Active, ""};
    const BondSpec cashed{"MM", "03/1995", BondStatus::Cashed, "01/2000"};
    const BondSpec exchanged{"MM", "03/1995", BondStatus::Exchanged, "01/2000"};
    const BondSpec tooNew{"MM", "01/2004", BondStatus::Active, ""};
    const BondSpec seriesV{"V", "01/2000", BondStatus::Active, ""};
    QTest::newRow("nothing selected") << std::vector{active} << "06/2004" << std::vector<int>{} << false << false
                                      << false << false;
    QTest::newRow("active bonds") << std::vector{active, active} << "06/2004" << std::vector{0, 1} << true << false
                                  << true << false;
    QTest::newRow("one cashed, one active")
        << std::vector{cashed, active} << "06/2004" << std::vector{0, 1} << false << false << true << false;
    QTest::newRow("two cashed") << std::vector{cashed, cashed} << "06/2004" << std::vector{0, 1} << true << true << true
                                << false;
    QTest::newRow("two exchanged") << std::vector{exchanged, exchanged} << "06/2004" << std::vector{0, 1} << true
                                   << false << true << true;
    QTest::newRow("one exchanged, one active")
        << std::vector{exchanged, active} << "06/2004" << std::vector{0, 1} << true << false << false << false;
    QTest::newRow("too new to cash") << std::vector{active, tooNew} << "06/2004" << std::vector{0, 1} << false << false
                                     << false << false;
    QTest::newRow("a V bond") << std::vector{active, seriesV} << "06/2004" << std::vector{0, 1} << true << false
                              << false << false;
    QTest::newRow("priced after 08/2004")
        << std::vector{active} << "09/2004" << std::vector{0} << true << false << false << false;
}

void MarkBondsTest::enabling()
{
    QFETCH(std::vector<BondSpec>, bonds);
    QFETCH(QString, pricing);
    QFETCH(std::vector<int>, selected);
    for (const BondSpec& bond : bonds)
        QCOMPARE(F().Add(bond.series, 100, bond.issue, bond.status, bond.retired), std::string());
    F().SetPricingDate(pricing.toLatin1().constData());
    for (size_t i = 0; i < selected.size(); ++i)
        F().view->List()->SelectRow(selected[i], i > 0);
    QFETCH(bool, cashEnabled);
    QFETCH(bool, cashChecked);
    QFETCH(bool, exchangeEnabled);
    QFETCH(bool, exchangeChecked);
    const CommandState cash = State(cmd::MarkCashed);
    const CommandState exchange = State(cmd::MarkExchanged);
    QCOMPARE(cash.enabled, cashEnabled);
    QCOMPARE(cash.checked, cashChecked);
    QCOMPARE(exchange.enabled, exchangeEnabled);
    QCOMPARE(exchange.checked, exchangeChecked);
}

// Selecting two cashed bonds and running MarkCashed unmarks them: no prompt is shown, each becomes
// Active with retireDate -1, and the selection is kept. One undo then restores the cashed status,
// including row 1's own 02/2001 date.
void MarkBondsTest::unmarkNeedsNoDate()
{
    F().Add("MM", 100, "03/1995", BondStatus::Cashed, "01/2000");
    F().Add("MM", 50, "03/1995", BondStatus::Cashed, "02/2001");
    F().Add("MM", 75, "03/1995");
    F().Select({0, 1});
    F().frame->RunCommand(cmd::MarkCashed);
    QVERIFY(F().tables.prompt.shown().empty());
    for (int row : {0, 1}) {
        QCOMPARE(F().Bond(row).GetStatus(), BondStatus::Active);
        QCOMPARE(F().Bond(row).retireDate, -1);
    }
    QCOMPARE(F().view->List()->SelectedRows(), std::vector<int>({0, 1}));
    F().Doc().UndoLastChange(tv::ui::ParentOf(F().view));
    QCOMPARE(F().Bond(0).GetStatus(), BondStatus::Cashed);
    QCOMPARE(F().Bond(1).GetRetireDateText(), std::string("02/2001"));
}

// Selects rows 3, 0 and 2 out of order and enters 03/2010 in the dialog. Those three rows must
// become cashed with that date while row 1 stays active, and one undo must return all four to
// Active.
void MarkBondsTest::markRunIsOneUndo()
{
    for (int denomination : {50, 75, 100, 200})
        F().Add("MM", denomination, "03/1995");
    F().Select({3, 0, 2});
    WhenModal<CRetireBondDialog>([](CRetireBondDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QString("Mark as Cashed"));
        dialog.DateField()->SetText("03/2010");
        dialog.accept();
    });
    F().frame->RunCommand(cmd::MarkCashed);
    for (int row : {0, 2, 3}) {
        QCOMPARE(F().Bond(row).GetStatus(), BondStatus::Cashed);
        QCOMPARE(F().Bond(row).GetRetireDateText(), std::string("03/2010"));
    }
    QCOMPARE(F().Bond(1).GetStatus(), BondStatus::Active);
    QVERIFY(F().Doc().IsModified());
    F().Doc().UndoLastChange(tv::ui::ParentOf(F().view));
    for (int row = 0; row < 4; ++row)
        QCOMPARE(F().Bond(row).GetStatus(), BondStatus::Active);
}

// Rows with a caption expect a refusal with that message box, and rows with an empty caption
// expect acceptance. Holding rules traced: issue 03/2003 cashed 02/2004 is 11 months and refused,
// while 03/2004 is 12 months and accepted. Issue 01/2003 exchanged 06/2003 is 5 months and
// refused, while 07/2003 is 6 months and accepted.
void MarkBondsTest::dialogChecks_data()
{
    QTest::addColumn<bool>("exchange");
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("no cash date") << false << "03/1995"
                                  << ""
                                  << "Invalid Cash Date"
                                  << "Please enter cash date.";
    QTest::newRow("cash date ahead of today") << false << "03/1995"
                                              << "01/2027"
                                              << "Invalid Cash Date"
                                              << "Valid cash dates are 05/1941 through 12/2026.";
    QTest::newRow("no exchange date") << true << "03/1995"
                                      << ""
                                      << "Invalid Exchange Date"
                                      << "Please enter an exchanged date.";
    QTest::newRow("exchange after 08/2004") << true << "03/1995"
                                            << "09/2004"
                                            << "Invalid Exchange Date"
                                            << "Valid exchange dates are 05/1941 through 08/2004.";
    QTest::newRow("held 11 months") << false << "03/2003"
                                    << "02/2004"
                                    << "Invalid Cash Date"
                                    << "One or more of the bonds selected are not eligible to be cashed on the date "
                                       "entered.";
    QTest::newRow("exchanged after 5 months") << true << "01/2003"
                                              << "06/2003"
                                              << "Invalid Exchange Date"
                                              << "One or more of the bonds selected are not eligible to be "
                                                 "exchanged on the date entered.";
    QTest::newRow("cashed") << false << "03/2003"
                            << "03/2004"
                            << ""
                            << "";
    QTest::newRow("exchanged") << true << "01/2003"
                               << "07/2003"
                               << ""
                               << "";
}

// Row 0 is always a 03/1995 bond and row 1 uses the row's issue, so a refusal for an ineligible
// date comes from row 1. A refused accept leaves result 0, shows exactly one message box, and
// leaves both bonds Active.
void MarkBondsTest::dialogChecks()
{
    QFETCH(bool, exchange);
    QFETCH(QString, issue);
    QFETCH(QString, date);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    F().Add("MM", 100, "03/1995");
    F().Add("MM", 100, issue.toLatin1().constData());
    F().SetPricingDate("06/2004");
    F().Select({0, 1});
    const BondStatus mode = exchange ? BondStatus::Exchanged : BondStatus::Cashed;
    CRetireBondDialog dialog(*F().view, mode);
    dialog.DateField()->SetText(date);
    dialog.accept();
    const bool refused = !caption.isEmpty();
    // accept() runs the date checks, so a refusal leaves the result at 0 instead of Accepted.
    QCOMPARE(dialog.result(), refused ? 0 : int(QDialog::Accepted));
    if (refused) {
        QCOMPARE(F().Captions(), std::vector<std::string>{caption.toStdString()});
        QCOMPARE(F().LastText(), text.toStdString());
    }
    for (int row : {0, 1})
        QCOMPARE(F().Bond(row).GetStatus(), refused ? BondStatus::Active : mode);
}

// With the pricing date at 06/2004, the exchange dialog must title itself "Mark as Exchanged" and
// open with 06/2004 already in the date field.
void MarkBondsTest::dialogOpensOnPricingDate()
{
    F().Add("MM", 100, "03/1995");
    F().SetPricingDate("06/2004");
    CRetireBondDialog dialog(*F().view, BondStatus::Exchanged);
    QCOMPARE(dialog.windowTitle(), QString("Mark as Exchanged"));
    QCOMPARE(dialog.DateField()->text(), QString("06/2004"));
}

QTEST_MAIN(MarkBondsTest)
#include "MarkBondsTest.moc"
