// The Plan a Cash-In window on tables written by tvxcrv: it shows the planner's plan for the
// amount and month typed, a Keep box leaves a bond out, "Mark these as Cashed" marks exactly the
// plan's bonds with its month as one undoable change, Export CSV and Print write the plan, an
// amount the bonds cannot raise shows the most they can, and the keyboard reaches the controls.
#include "PricedInventory.h"
#include "tests/support/ModalWatch.h"

#include "controls/OXMaskedEdit.h"
#include "controls/OXNumericEdit.h"
#include "controls/ParentWindow.h"
#include "tests/support/ScriptedReportPrintDialogs.h"
#include "ui/planning/CashInPlanWindow.h"
#include "ui/planning/PlanTableModel.h"
#include "ui/reports/ReportPrintDialogs.h"
#include "ui/shell/CommandIds.h"

#include "engine/Amount.h"
#include "planning/CashInPlanCsv.h"
#include "tools/tvxcrv/TableWriter.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <sstream>

using namespace tv::ui;
using tv::BondStatus;
using tv::MonthIndex;

namespace {

constexpr int PlanMonth = MonthIndex(2005, 6);

// The inventory rows of a plan's bonds, ascending.
std::vector<int32_t> ChosenRows(const tv::CCashInPlan& plan)
{
    std::vector<int32_t> rows;
    for (size_t i : plan.chosen)
        rows.push_back(plan.candidates[i].row);
    return rows;
}

} // namespace

class CashInPlanWindowTest : public PricedInventory {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void plansTheAmountForTheMonth();
    void keptBondsStayOutOfThePlan();
    void markCashesThePlansBondsInOneUndo();
    void exportsAndPrintsThePlan_data();
    void exportsAndPrintsThePlan();
    void unreachableAmountShowsTheMost();
    void commandOpensOneWindowPerInventory();
    void keyboardReachesTheControlsAndEscapeCloses();

private:
    // Types the request and waits for the window's plan.
    bool Request(double amount, int month = PlanMonth)
    {
        QSignalSpy planned(m_window, &CCashInPlanWindow::Planned);
        m_window->MonthField()->SetText(QString::fromStdString(tv::MonthToText(month)));
        m_window->AmountField()->SetValue(amount);
        return planned.wait(tv::test::WaitBoundMs);
    }
    // The core's plan for the same request.
    tv::CCashInPlan Expected(double amount, std::vector<int32_t> lockedRows = {}, int month = PlanMonth)
    {
        tv::CCashInPlan plan;
        std::string errorText;
        [&] {
            QVERIFY2(tv::PlanCashIn(m_view->GetDocument().GetBondList(),
                                    {month, tv::AmountToCents(amount), std::move(lockedRows)}, plan, errorText),
                     errorText.c_str());
        }();
        return plan;
    }
    QString Text(const char* label) const { return m_window->findChild<QLabel*>(label)->text(); }

    CCashInPlanWindow* m_window = nullptr;
};

void CashInPlanWindowTest::init()
{
    Open();
    QVERIFY(m_view);
    AddBond("MM", 100, MonthIndex(1990, 3));
    AddBond("V", 1000, MonthIndex(2001, 11)); // inside its penalty in 06/2005
    AddBond("M", 25, MonthIndex(1971, 6));    // stopped earning 06/2001
    AddBond("RR", 1000, MonthIndex(1994, 5));
    AddBond("MM", 50, MonthIndex(1995, 1), BondStatus::Cashed, MonthIndex(2004, 2));
    AddBond("MM", 200, MonthIndex(1998, 7));
    AddBond("V", 500, MonthIndex(2005, 3)); // too new to cash in 06/2005
    AddBond("MM", 500, MonthIndex(1996, 9));
    m_window = CCashInPlanWindow::Show(*m_view);
    QVERIFY(m_window);
}

void CashInPlanWindowTest::cleanup()
{
    m_window = nullptr;
    Close();
}

void CashInPlanWindowTest::plansTheAmountForTheMonth()
{
    // Opened on the pricing date with no amount: every bond that can be cashed, none chosen.
    QCOMPARE(m_window->MonthField()->GetText(), QString("12/2006"));
    QVERIFY(!m_window->HasPlan());
    QVERIFY(!m_window->findChild<QPushButton*>("markCashed")->isEnabled());

    QVERIFY(Request(600));
    const tv::CCashInPlan expected = Expected(600);
    QVERIFY(expected.reachable && !expected.chosen.empty());
    QVERIFY(m_window->HasPlan());
    QCOMPARE(m_window->Plan().month, PlanMonth);
    QCOMPARE(ChosenRows(m_window->Plan()), ChosenRows(expected));
    // The table lists the held bonds that can be cashed (not the cashed one, not the one too new),
    // the plan's first.
    CPlanTableModel* model = m_window->Model();
    QCOMPARE(model->rowCount(), 6);
    for (int row = 0; row < model->rowCount(); ++row) {
        const bool chosen = row < static_cast<int>(expected.chosen.size());
        QCOMPARE(model->RowAt(row).chosen, chosen);
        QCOMPARE(model->index(row, CPlanTableModel::ColPlan).data().toString(), chosen ? QString("Cash") : QString());
    }
    // The figures, and the alternatives beside them.
    const auto dollars = [](int64_t cents) {
        return "$" + QString::fromStdString(tv::FormatAmount(cents / 100.0, true));
    };
    QVERIFY2(Text("total").contains(dollars(expected.total)), qPrintable(Text("total")));
    QVERIFY2(Text("surplus").contains(dollars(expected.surplus)), qPrintable(Text("surplus")));
    QVERIFY2(Text("givenUp").contains(dollars(expected.interestGivenUp)), qPrintable(Text("givenUp")));
    QVERIFY2(Text("taxable").contains(dollars(expected.taxableInterest)), qPrintable(Text("taxable")));
    QVERIFY2(Text("oldestFirst").contains("oldest first: " + dollars(expected.alternatives.at(0).interestGivenUp)),
             qPrintable(Text("oldestFirst")));
    QVERIFY2(Text("fewestBonds").contains("fewest bonds: " + dollars(expected.alternatives.at(1).interestGivenUp)),
             qPrintable(Text("fewestBonds")));
    // The tables are tvxcrv's sample data, and the window says so.
    QVERIFY(m_window->findChild<QLabel*>("sampleNotice")->isVisible());

    // Sorted by value, highest first; the plan's marks go with their bonds.
    m_window->Table()->sortByColumn(CPlanTableModel::ColValue, Qt::DescendingOrder);
    for (int row = 1; row < model->rowCount(); ++row)
        QVERIFY(model->RowAt(row - 1).bond.value >= model->RowAt(row).bond.value);
    for (int row = 0; row < model->rowCount(); ++row) {
        const std::vector<int32_t> chosen = ChosenRows(expected);
        QCOMPARE(model->RowAt(row).chosen,
                 std::binary_search(chosen.begin(), chosen.end(), model->RowAt(row).bond.row));
    }
}

void CashInPlanWindowTest::keptBondsStayOutOfThePlan()
{
    QVERIFY(Request(600));
    const tv::CCashInPlan before = m_window->Plan();
    const int32_t kept = ChosenRows(before).front();
    const tv::CCashInPlan expected = Expected(600, {kept});
    QVERIFY(ChosenRows(expected) != ChosenRows(before));

    // Space on the bond's row ticks its Keep box, as a click does.
    CPlanTableModel* model = m_window->Model();
    QTableView* table = m_window->Table();
    table->setFocus();
    table->setCurrentIndex(model->index(model->RowOfBond(kept), CPlanTableModel::ColValue));
    QSignalSpy planned(m_window, &CCashInPlanWindow::Planned);
    QTest::keyClick(table, Qt::Key_Space);
    QVERIFY(planned.wait(tv::test::WaitBoundMs));
    QCOMPARE(ChosenRows(m_window->Plan()), ChosenRows(expected));
    QCOMPARE(model->index(model->RowOfBond(kept), CPlanTableModel::ColKeep).data(Qt::CheckStateRole).toInt(),
             int(Qt::Checked));

    // The box stays with its bond when the inventory is sorted, and the plan with it.
    QVERIFY(Request(601));
    const std::string serial = m_view->GetDocument().GetBondList().GetAt(kept)->serialNumber;
    m_view->GetDocument().SortBonds(tv::SortValue, tv::SortNone, tv::SortNone, true, true, true, true);
    QVERIFY(planned.wait(tv::test::WaitBoundMs));
    int32_t sortedRow = -1;
    for (int32_t row = 0; row < m_view->GetDocument().GetBondList().GetCount(); ++row)
        if (m_view->GetDocument().GetBondList().GetAt(row)->serialNumber == serial)
            sortedRow = row;
    QCOMPARE(ChosenRows(m_window->Plan()), ChosenRows(Expected(601, {sortedRow})));
    QVERIFY(model->RowAt(model->RowOfBond(sortedRow)).kept);

    // Cleared again, the plan may use it.
    QVERIFY(model->setData(model->index(model->RowOfBond(sortedRow), CPlanTableModel::ColKeep), Qt::Unchecked,
                           Qt::CheckStateRole));
    QVERIFY(planned.wait(tv::test::WaitBoundMs));
    QCOMPARE(ChosenRows(m_window->Plan()), ChosenRows(Expected(601)));
}

void CashInPlanWindowTest::markCashesThePlansBondsInOneUndo()
{
    QVERIFY(Request(600));
    const std::vector<int32_t> chosen = ChosenRows(m_window->Plan());
    QVERIFY(chosen.size() >= 2);
    tv::CTallyvestDoc& doc = m_view->GetDocument();
    std::vector<BondStatus> statusBefore;
    for (int32_t row = 0; row < doc.GetBondList().GetCount(); ++row)
        statusBefore.push_back(doc.GetBondList().GetAt(row)->GetStatus());

    QSignalSpy planned(m_window, &CCashInPlanWindow::Planned);
    m_window->findChild<QPushButton*>("markCashed")->click();
    QVERIFY(m_app->tables.prompt.shown().empty());
    for (int32_t row = 0; row < doc.GetBondList().GetCount(); ++row) {
        const tv::CBond& bond = *doc.GetBondList().GetAt(row);
        if (std::binary_search(chosen.begin(), chosen.end(), row)) {
            QCOMPARE(bond.GetStatus(), BondStatus::Cashed);
            QCOMPARE(bond.retireDate, PlanMonth);
        } else {
            QCOMPARE(bond.GetStatus(), statusBefore[static_cast<size_t>(row)]);
        }
    }
    // The window plans again from the bonds still held.
    QVERIFY(planned.wait(tv::test::WaitBoundMs));
    for (int32_t row : ChosenRows(m_window->Plan()))
        QVERIFY(!std::binary_search(chosen.begin(), chosen.end(), row));
    QVERIFY2(Text("note").contains(QString("%1 bonds marked as cashed in 06/2005").arg(chosen.size())),
             qPrintable(Text("note")));

    // One Undo puts every one of them back.
    doc.UndoLastChange(tv::ui::ParentOf(m_view));
    for (int32_t row = 0; row < doc.GetBondList().GetCount(); ++row)
        QCOMPARE(doc.GetBondList().GetAt(row)->GetStatus(), statusBefore[static_cast<size_t>(row)]);
}

void CashInPlanWindowTest::exportsAndPrintsThePlan_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::newRow("csv") << "export"
                         << "plan.csv";
    QTest::newRow("print") << "print"
                           << "plan.pdf";
}

void CashInPlanWindowTest::exportsAndPrintsThePlan()
{
    QFETCH(QString, button);
    QFETCH(QString, file);
    QVERIFY(Request(1200));
    QByteArray bytes;
    WriteThrough(*m_window, button, file, bytes);
    if (QTest::currentTestFailed())
        return;
    if (button == "print") {
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(m_printDialogs.printDialogsShown, 1);
        QVERIFY2(m_printDialogs.jobName.startsWith("Plan a Cash-In"), qPrintable(m_printDialogs.jobName));
    } else {
        std::ostringstream expected;
        tv::WriteCashInPlanCsv(expected, Expected(1200));
        QCOMPARE(bytes.toStdString(), expected.str());
        QCOMPARE(m_app->dialogs.asked.value(0), QString("Cash-In Plan.csv"));
    }
}

void CashInPlanWindowTest::unreachableAmountShowsTheMost()
{
    QVERIFY(Request(1000000));
    const tv::CCashInPlan expected = Expected(1000000);
    QVERIFY(!expected.reachable);
    const QString most = "$" + QString::fromStdString(tv::FormatAmount(expected.most / 100.0, true));
    QCOMPARE(Text("note"), "The held bonds can raise at most " + most + " in 06/2005.");
    for (const char* name : {"markCashed", "print", "export"})
        QVERIFY(!m_window->findChild<QPushButton*>(name)->isEnabled());
    for (int row = 0; row < m_window->Model()->rowCount(); ++row)
        QVERIFY(!m_window->Model()->RowAt(row).chosen);
}

void CashInPlanWindowTest::commandOpensOneWindowPerInventory()
{
    QAction* action = m_app->frame->Action(cmd::CashInPlan);
    QVERIFY(action);
    QCOMPARE(action->text(), QString("&Plan a Cash-In..."));
    action->trigger();
    QCOMPARE(CCashInPlanWindow::Find(*m_view), m_window);
    QCOMPARE(m_view->findChildren<CCashInPlanWindow*>().size(), 1);
    // Back in the main window (where File, New is), another inventory gets a window of its own.
    m_app->frame->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(m_app->frame->isActiveWindow(), tv::test::WaitBoundMs);
    CTallyvestView* other = m_app->NewInventory();
    QVERIFY(other);
    QVERIFY(!CCashInPlanWindow::Find(*other));
    action->trigger();
    QVERIFY(CCashInPlanWindow::Find(*other));
}

void CashInPlanWindowTest::keyboardReachesTheControlsAndEscapeCloses()
{
    QVERIFY(Request(600));
    QVERIFY(QTest::qWaitForWindowActive(m_window, tv::test::WaitBoundMs));
    // The amount field has the focus first; Tab goes on to the month and the table.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_window->AmountField()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_window->MonthField()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_window->Table()));
    QPointer<CCashInPlanWindow> open(m_window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(open.isNull(), tv::test::WaitBoundMs);
    m_window = nullptr;
}

QTEST_MAIN(CashInPlanWindowTest)
#include "CashInPlanWindowTest.moc"
