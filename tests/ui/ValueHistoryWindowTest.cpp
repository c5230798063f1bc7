// The Value History window on tables written by tvxcrv: it opens at once and computes on a worker
// (which Cancel and closing the window stop), follows the document's changes and the list's
// selection, narrows its months, shows the figures under the pointer, sorts its timeline, and
// copies, saves, exports and prints its charts.
#include "PricedInventory.h"
#include "tests/support/ModalWatch.h"

#include "controls/Contrast.h"
#include "controls/OXMaskedEdit.h"
#include "controls/ParentWindow.h"
#include "tests/support/ScriptedReportPrintDialogs.h"
#include "ui/history/HistoryChartView.h"
#include "ui/history/ValueHistoryWindow.h"
#include "ui/inventory/TallyvestListCtrl.h"
#include "ui/reports/ReportPrintDialogs.h"
#include "ui/reports/ReportPrinting.h"
#include "ui/shell/CommandIds.h"

#include "engine/Amount.h"
#include "history/EarningTimeline.h"
#include "history/HistoryCsv.h"
#include "tools/tvxcrv/TableWriter.h"

#include <QAbstractSeries>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QClipboard>
#include <QDateTimeAxis>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>

using namespace tv::ui;
using tv::BondStatus;
using tv::MonthIndex;

namespace {

// Returns the series names in the chart's own order, so the comparisons check order as well as
// membership.
QStringList SeriesNames(QChart* chart)
{
    QStringList names;
    for (QAbstractSeries* series : chart->series())
        names << series->name();
    return names;
}

// Where the window's workers are: one can be held at its "pricing" stage until let go, and each
// worker's end ("done", or "stopped" when cancelled) is counted.
struct WorkerGate {
    // Held only once: Stage's exchange(false) clears this flag, so only the first worker to reach
    // "pricing" after it is set waits.
    std::atomic<bool> hold{false};
    // held tells the test that a worker is waiting, and go lets that worker continue; done and
    // stopped count the workers that finished or stopped.
    QSemaphore held, go, done, stopped;

    void Reset()
    {
        // QSemaphore has no reset, so each count is drained with tryAcquire(available()). Counts
        // left by an earlier test would otherwise satisfy the next test's waits early.
        hold = false;
        for (QSemaphore* s : {&held, &go, &done, &stopped})
            s->tryAcquire(s->available());
    }
    // Runs on the worker's thread through the window's stage hook, and blocks that thread in
    // go.acquire until the test releases go. Any other stage name is ignored.
    void Stage(const char* stage)
    {
        if (std::strcmp(stage, "pricing") == 0 && hold.exchange(false)) {
            held.release();
            go.acquire();
        } else if (std::strcmp(stage, "done") == 0) {
            done.release();
        } else if (std::strcmp(stage, "stopped") == 0) {
            stopped.release();
        }
    }
};

// A global, because the stage hook is installed once for the whole test case and reaches the gate
// through a capture-free lambda.
WorkerGate g_gate;

} // namespace

class ValueHistoryWindowTest : public PricedInventory {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensAtOnceAndComputesInTheBackground();
    void cancelStopsTheWorker();
    void closingWhileComputingIsSafe();
    void commandOpensOneWindowPerInventory();
    void followsDocumentChanges();
    void selectedBondsDrawOneLineEach();
    void narrowsTheMonths();
    void hoverShowsTheMonthsFigures();
    void timelineTableSortsAndListsHeldBonds();
    void tabLeavesTheTimelineTable();
    void windowAndChartsReadByAssistiveTechnology();
    void keyboardMovesAMonthCursor();
    void showsTheFiguresAsATable();
    void linesLookDistinctAndLegendNamesWhole_data();
    void linesLookDistinctAndLegendNamesWhole();
    void savesExportsAndPrints_data();
    void savesExportsAndPrints();
    void closesWithItsInventory();

private:
    // Waits for the window's next refresh (the bound is generous: a loaded machine is slow).
    bool Refreshed()
    {
        // The spy watches only from the moment it is created, so this waits for a refresh that
        // comes after the call. It returns false if none arrives within the bound.
        QSignalSpy spy(m_window, &CValueHistoryWindow::Refreshed);
        return spy.wait(tv::test::WaitBoundMs);
    }
    // Closes the window made by init and opens a new one with its worker held at "pricing".
    void ReopenHeld()
    {
        // The QPointer goes null when the closed window is deleted, and the wait on it makes sure
        // the old worker no longer belongs to a live window.
        QPointer<CValueHistoryWindow> old = m_window;
        old->close();
        QTRY_VERIFY_WITH_TIMEOUT(old.isNull(), tv::test::WaitBoundMs);
        g_gate.Reset();
        g_gate.hold = true;
        m_window = CValueHistoryWindow::Show(*m_view);
        // Returns only once the new worker is parked at "pricing", so the test acts while the
        // computation is still running.
        QVERIFY(g_gate.held.tryAcquire(1, tv::test::WaitBoundMs));
    }

    CValueHistoryWindow* m_window = nullptr;
};

void ValueHistoryWindowTest::initTestCase()
{
    // The hook is installed once, before any window exists, so every window's worker reports its
    // stages to g_gate.
    CValueHistoryWindow::SetWorkerStageHook([](const char* stage) { g_gate.Stage(stage); });
}

void ValueHistoryWindowTest::cleanupTestCase()
{
    // The test waits for all tasks on the global thread pool to finish before it clears the hook,
    // so no worker calls into it after it is cleared.
    QThreadPool::globalInstance()->waitForDone();
    CValueHistoryWindow::SetWorkerStageHook({});
}

void ValueHistoryWindowTest::init()
{
    g_gate.Reset();
    Open();
    QVERIFY(m_view);
    // Five bonds are added, one of them cashed in 02/2004, so the history covers active, stopped
    // and cashed bonds.
    AddBond("MM", 100, MonthIndex(1990, 3));
    AddBond("V", 1000, MonthIndex(2001, 11));
    AddBond("M", 25, MonthIndex(1971, 6)); // stops earning 06/2001
    AddBond("RR", 1000, MonthIndex(1994, 5));
    AddBond("MM", 50, MonthIndex(1995, 1), BondStatus::Cashed, MonthIndex(2004, 2));
    m_window = CValueHistoryWindow::Show(*m_view);
    QVERIFY(m_window);
    // The window must finish its first computation before any test starts.
    QVERIFY(Refreshed());
}

void ValueHistoryWindowTest::cleanup()
{
    // hold is cleared first so that no later worker parks, and then go is released for a worker
    // that may already be waiting.
    g_gate.hold = false;
    g_gate.go.release(); // a failed test leaves no worker held
    m_window = nullptr;
    Close();
}

void ValueHistoryWindowTest::opensAtOnceAndComputesInTheBackground()
{
    ReopenHeld();
    // Shown with its progress while the worker has not priced a month.
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->IsComputing());
    QVERIFY(m_window->findChild<QProgressBar*>("progress")->isVisible());
    QVERIFY(m_window->findChild<QPushButton*>("cancel")->isVisible());
    QVERIFY(m_window->History().months.empty());
    // A change of the selection meanwhile is drawn with the figures.
    m_view->List()->SelectRow(1);

    QSignalSpy refreshed(m_window, &CValueHistoryWindow::Refreshed);
    g_gate.go.release();
    QVERIFY(refreshed.wait(tv::test::WaitBoundMs));
    QVERIFY(!m_window->IsComputing());
    QVERIFY(!m_window->findChild<QWidget*>("progressRow")->isVisible());
    // Selecting row 1 while the worker was held still draws that bond as its own line, "S1",
    // beside the pricing-date mark.
    QCOMPARE(SeriesNames(m_window->ValueChart()), QStringList({"S1", "Pricing Date 12/2006"}));
    // The figures are those tvx history computes from the same inventory.
    const tv::CBondList& bonds = m_view->GetDocument().GetBondList();
    std::ostringstream expected, shown;
    tv::WriteInventoryHistoryCsv(expected, tv::ComputeInventoryHistory(bonds, tv::DefaultHistoryRange(bonds)));
    tv::WriteInventoryHistoryCsv(shown, m_window->History());
    QCOMPARE(shown.str(), expected.str());
    // The streams are emptied so that the timeline CSVs can be compared on their own.
    expected.str({});
    shown.str({});
    tv::WriteEarningTimelineCsv(expected, tv::ComputeEarningTimeline(bonds, m_view->GetDocument().GetPricingDate()));
    tv::WriteEarningTimelineCsv(shown, m_window->Timeline());
    QCOMPARE(shown.str(), expected.str());
}

void ValueHistoryWindowTest::cancelStopsTheWorker()
{
    ReopenHeld();
    QSignalSpy stopped(m_window, &CValueHistoryWindow::ComputationStopped);
    QSignalSpy refreshed(m_window, &CValueHistoryWindow::Refreshed);
    m_window->findChild<QPushButton*>("cancel")->click();
    // Cancel emits ComputationStopped at once, on the GUI thread, before the worker itself has
    // seen the stop.
    QCOMPARE(stopped.size(), 1);
    QVERIFY(!m_window->IsComputing());
    QVERIFY(!m_window->findChild<QProgressBar*>("progress")->isVisible());
    QVERIFY(m_window->findChild<QPushButton*>("compute")->isVisible());
    // Let go, the worker stops before pricing anything, and nothing is drawn.
    g_gate.go.release();
    QVERIFY(g_gate.stopped.tryAcquire(1, tv::test::WaitBoundMs));
    // done stays at 0: the stopped worker neither finished nor put figures in the window.
    QCOMPARE(g_gate.done.available(), 0);
    QVERIFY(m_window->History().months.empty());
    QCOMPARE(refreshed.size(), 0);

    // Compute starts it again.
    m_window->findChild<QPushButton*>("compute")->click();
    QVERIFY(refreshed.wait(tv::test::WaitBoundMs));
    // The history holds one entry per month from First through Last inclusive.
    QCOMPARE(m_window->History().months.size(), size_t(Last - First + 1));
}

void ValueHistoryWindowTest::closingWhileComputingIsSafe()
{
    ReopenHeld();
    QPointer<CValueHistoryWindow> window = m_window;
    m_window->close();
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), tv::test::WaitBoundMs);
    // The worker, let go after its window went, stops without touching it.
    g_gate.go.release();
    // stopped counts the worker ending without touching the deleted window; the next window then
    // computes normally.
    QVERIFY(g_gate.stopped.tryAcquire(1, tv::test::WaitBoundMs));
    // The next window computes as usual.
    m_window = CValueHistoryWindow::Show(*m_view);
    QVERIFY(Refreshed());
    QCOMPARE(m_window->History().months.size(), size_t(Last - First + 1));
}

void ValueHistoryWindowTest::commandOpensOneWindowPerInventory()
{
    QAction* action = m_app->frame->Action(cmd::ViewValueHistory);
    QVERIFY(action);
    // The action is enabled only after the frame updates its commands, so the test polls for that.
    QTRY_VERIFY_WITH_TIMEOUT(action->isEnabled(), tv::test::WaitBoundMs);
    QVERIFY(!action->icon().isNull());
    action->trigger();
    // Triggering the action while a window is open returns that same window, and the view still
    // holds only one.
    QCOMPARE(CValueHistoryWindow::Find(*m_view), m_window);
    QCOMPARE(m_view->findChildren<CValueHistoryWindow*>().size(), 1);

    // A second inventory starts with no window; triggering the action again opens a separate
    // window for it.
    CTallyvestView* other = m_app->NewInventory();
    QVERIFY(other);
    QVERIFY(!CValueHistoryWindow::Find(*other));
    action->trigger();
    QVERIFY(CValueHistoryWindow::Find(*other));
    QVERIFY(CValueHistoryWindow::Find(*other) != m_window);
}

void ValueHistoryWindowTest::followsDocumentChanges()
{
    tv::CTallyvestDoc& document = m_view->GetDocument();
    // Recomputed from the current bonds on every call, so each comparison follows the latest
    // change.
    auto expected = [&] { return tv::ComputeInventoryHistory(document.GetBondList(), {First, Last}); };
    QCOMPARE(m_window->History().months.size(), size_t(Last - First + 1));
    QCOMPARE(m_window->History().months.back().value, expected().months.back().value);
    QCOMPARE(SeriesNames(m_window->ValueChart()),
             QStringList({"M Bond", "MM Bond", "RR Bond", "V Bond", "Interest", "Pricing Date 12/2006"}));

    // A bond added: the next refresh holds it, and its series joins the chart.
    AddBond("TN", 100, MonthIndex(1968, 4));
    QVERIFY(Refreshed());
    // The first month counts 6 bonds, the five from init plus the Thrift Note, so the cashed bond
    // is counted as well.
    QCOMPARE(m_window->History().months.front().bonds, 6);
    QCOMPARE(m_window->History().months.back().value, expected().months.back().value);
    QVERIFY(SeriesNames(m_window->ValueChart()).contains("Thrift Note"));

    // A new pricing date moves the mark and the timeline's present values.
    std::string errorText;
    QVERIFY(document.SetPricingDate(MonthIndex(2003, 6), errorText, tv::ui::ParentOf(m_view)) ==
            tv::CTallyvestDoc::PricingChange::Repriced);
    QVERIFY(Refreshed());
    QVERIFY(SeriesNames(m_window->ValueChart()).contains("Pricing Date 06/2003"));
    // Repricing to 06/2003 moves the mark's label, and the first timeline entry takes bond 0's
    // repriced value.
    QCOMPARE(m_window->Timeline().front().value, document.GetBondList().GetAt(0)->value);

    // Deleted bonds leave the figures; undo brings them back.
    document.DeleteBonds({0, 1}, tv::ui::ParentOf(m_view));
    QVERIFY(Refreshed());
    QCOMPARE(m_window->History().months.front().bonds, 4);
    QCOMPARE(m_window->History().months.back().value, expected().months.back().value);
    document.UndoLastChange(tv::ui::ParentOf(m_view));
    QVERIFY(Refreshed());
    QCOMPARE(m_window->History().months.front().bonds, 6);
}

void ValueHistoryWindowTest::selectedBondsDrawOneLineEach()
{
    m_view->List()->SelectRow(0);
    // The second argument adds row 3 to the selection instead of replacing row 0.
    m_view->List()->SelectRow(3, true);
    QVERIFY(Refreshed());
    QCOMPARE(SeriesNames(m_window->ValueChart()), QStringList({"S0", "S3", "Pricing Date 12/2006"}));
    auto* line = qobject_cast<QLineSeries*>(m_window->ValueChart()->series().at(0));
    QVERIFY(line);
    // Each line has one point per month, and its last point, at 12/2006, equals bond 0's value at
    // the pricing date.
    QCOMPARE(line->count(), Last - First + 1);
    QCOMPARE(line->at(line->count() - 1).y(), m_view->GetDocument().GetBondList().GetAt(0)->value);

    m_view->List()->clearSelection();
    QVERIFY(Refreshed());
    // With no selection the chart goes back to totals, with the Interest series.
    QVERIFY(SeriesNames(m_window->ValueChart()).contains("Interest"));
}

void ValueHistoryWindowTest::narrowsTheMonths()
{
    auto* from = m_window->findChild<COXMaskedEdit*>("from");
    auto* to = m_window->findChild<COXMaskedEdit*>("to");
    // The edit fields start at the ends of the history, 01/2000 and 12/2006.
    QCOMPARE(from->GetText(), QString("01/2000"));
    QCOMPARE(to->GetText(), QString("12/2006"));

    m_window->SetVisibleRange({MonthIndex(2002, 1), MonthIndex(2003, 12)});
    auto* axis = qobject_cast<QDateTimeAxis*>(m_window->ValueChart()->axes(Qt::Horizontal).at(0));
    // Axis ends are the first day of each month.
    QCOMPARE(axis->min().date(), QDate(2002, 1, 1));
    QCOMPARE(axis->max().date(), QDate(2003, 12, 1));
    QCOMPARE(from->GetText(), QString("01/2002"));

    // Typed months narrow both charts; a month outside the history is held to its ends.
    to->SetText("06/2002");
    // SetText does not emit editingFinished, so it is emitted by hand, as leaving the field would
    // do.
    emit to->editingFinished();
    QCOMPARE(m_window->VisibleRange().last, MonthIndex(2002, 6));
    auto* timelineAxis = qobject_cast<QDateTimeAxis*>(m_window->TimelineChart()->axes(Qt::Horizontal).at(0));
    QCOMPARE(timelineAxis->max().date(), QDate(2002, 6, 1));
    // 01/1990 lies before First and is clamped to First.
    from->SetText("01/1990");
    emit from->editingFinished();
    QCOMPARE(m_window->VisibleRange().first, First);

    // A narrowed range stays through a change of the document.
    AddBond("V", 50, MonthIndex(2002, 2));
    QVERIFY(Refreshed());
    QCOMPARE(m_window->VisibleRange().last, MonthIndex(2002, 6));
    m_window->findChild<QPushButton*>("wholeRange")->click();
    QCOMPARE(m_window->VisibleRange().first, First);
    QCOMPARE(m_window->VisibleRange().last, Last);
}

void ValueHistoryWindowTest::hoverShowsTheMonthsFigures()
{
    // months is indexed from First, so 01/2004 is entry month - First.
    const int month = MonthIndex(2004, 1);
    m_window->ShowFiguresFor(month);
    const tv::CHistoryMonth& figures = m_window->History().months.at(size_t(month - First));
    const QString text = m_window->HoverText();
    QVERIFY2(text.startsWith("01/2004"), qPrintable(text));
    QVERIFY2(text.contains("Value $" + QString::fromStdString(tv::FormatAmount(figures.value, true))),
             qPrintable(text));
    QVERIFY2(text.contains("Interest $" + QString::fromStdString(tv::FormatAmount(figures.interest, true))),
             qPrintable(text));
    // A month of -1 clears the hover text.
    m_window->ShowFiguresFor(-1);
    QVERIFY(m_window->HoverText().isEmpty());
}

void ValueHistoryWindowTest::timelineTableSortsAndListsHeldBonds()
{
    QTableView* table = m_window->TimelineTable();
    QAbstractItemModel* model = table->model();
    // Only four of the five bonds are listed, because the cashed bond is left out.
    QCOMPARE(model->rowCount(), 4); // the cashed bond is not listed
    // Sorted by the month each bond stops earning: the M bond first.
    QCOMPARE(model->index(0, 0).data().toString(), QString("S2"));
    QCOMPARE(model->index(0, 4).data().toString(), QString("06/2001"));
    // A click on "Value" sorts by amount, not by text.
    table->sortByColumn(7, Qt::DescendingOrder);
    double previous = 1e300;
    for (int row = 0; row < model->rowCount(); ++row) {
        const double value = model->index(row, 7).data(Qt::UserRole).toDouble();
        QVERIFY(value <= previous);
        previous = value;
    }
    QCOMPARE(model->index(0, 0).data().toString(), QString("S1")); // the $1,000 V bond
    // Five years after 11/2001 the V bond no longer carries the penalty.
    QCOMPARE(model->index(0, 5).data().toString(), QString());
}

void ValueHistoryWindowTest::tabLeavesTheTimelineTable()
{
    m_window->Tabs()->setCurrentIndex(1);
    // Focus and Tab keys work only in the active window, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowActive(m_window, tv::test::WaitBoundMs));
    QTableView* table = m_window->TimelineTable();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(table->hasFocus(), tv::test::WaitBoundMs);
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // The focus is set again in each pass, because the Tab from the previous pass moved it
        // out.
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Tab, modifiers);
        QVERIFY2(!table->hasFocus(), modifiers ? "Shift+Tab stayed in the table" : "Tab stayed in the table");
        // Leaving the table with Tab or Shift+Tab must not move its current cell.
        QCOMPARE(table->currentIndex(), table->model()->index(0, 0));
    }
}

void ValueHistoryWindowTest::windowAndChartsReadByAssistiveTechnology()
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_window);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), m_window->windowTitle());
    const tv::CHistoryMonth& first = m_window->History().months.front();
    const tv::CHistoryMonth& last = m_window->History().months.back();
    const auto dollars = [](double amount) { return "$" + QString::fromStdString(tv::FormatAmount(amount, true)); };
    struct Case {
        const char* chart;
        QChart* drawn;
        QStringList figures; // what the description tells
    };
    // The value chart's description must mention both range ends and the first and last values;
    // the timeline's must mention the last month's stopped value.
    const Case cases[] = {
        {"valueChart", m_window->ValueChart(), {"01/2000", "12/2006", dollars(first.value), dollars(last.value)}},
        {"timelineChart", m_window->TimelineChart(), {"01/2000", "12/2006", dollars(last.stoppedValue)}},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(m_window->findChild<QWidget*>(c.chart));
        QVERIFY(chart);
        QCOMPARE(chart->role(), QAccessible::Chart);
        QVERIFY(chart->state().focusable);
        QCOMPARE(chart->text(QAccessible::Name), c.drawn->title());
        const QString description = chart->text(QAccessible::Description);
        for (const QString& figure : c.figures)
            QVERIFY2(description.contains(figure), qPrintable(c.chart + (": " + description)));
    }
    // Every control that takes the focus has a name, on both tabs.
    for (int tab : {0, 1}) {
        m_window->Tabs()->setCurrentIndex(tab);
        QStringList unnamed;
        // std::function lets the lambda call itself. Depth is capped at 20, and table cells are
        // exempt from the name check.
        std::function<void(QAccessibleInterface*, int)> visit = [&](QAccessibleInterface* node, int depth) {
            const QAccessible::State state = node->state();
            if (state.invisible || depth > 20)
                return;
            if (state.focusable && node->text(QAccessible::Name).trimmed().isEmpty() &&
                node->role() != QAccessible::Cell)
                unnamed << QStringLiteral("%1 (role %2)")
                               .arg(node->object() ? node->object()->objectName() : QString())
                               .arg(int(node->role()));
            for (int i = 0; i < node->childCount(); ++i)
                if (QAccessibleInterface* child = node->child(i))
                    visit(child, depth + 1);
        };
        visit(window, 0);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }
    m_window->Tabs()->setCurrentIndex(0);
    // The legend says what each line is and how it looks.
    auto* legend = m_window->findChild<CChartLegend*>("valueLegend");
    QAccessibleInterface* legendInterface = QAccessible::queryAccessibleInterface(legend);
    QCOMPARE(legendInterface->text(QAccessible::Name), QString("Legend"));
    QVERIFY2(legendInterface->text(QAccessible::Description).contains("Interest: "),
             qPrintable(legendInterface->text(QAccessible::Description)));
}

void ValueHistoryWindowTest::keyboardMovesAMonthCursor()
{
    QVERIFY(QTest::qWaitForWindowActive(m_window, tv::test::WaitBoundMs));
    auto* chart = m_window->findChild<CHistoryChartView*>("valueChart");
    chart->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(chart->hasFocus(), tv::test::WaitBoundMs);
    // The cursor starts with no month: the first Right lands on the first visible month, 01/2002,
    // and Left at the first month stays there.
    m_window->SetVisibleRange({MonthIndex(2002, 1), MonthIndex(2003, 12)});
    struct Step {
        Qt::Key key;
        int month;
    };
    // PageUp and PageDown move 12 months: 12/2003 goes back to 12/2002, then forward again to
    // 12/2003.
    const Step steps[] = {{Qt::Key_Right, MonthIndex(2002, 1)},     {Qt::Key_Right, MonthIndex(2002, 2)},
                          {Qt::Key_Left, MonthIndex(2002, 1)},      {Qt::Key_Left, MonthIndex(2002, 1)},
                          {Qt::Key_End, MonthIndex(2003, 12)},      {Qt::Key_PageUp, MonthIndex(2002, 12)},
                          {Qt::Key_PageDown, MonthIndex(2003, 12)}, {Qt::Key_Home, MonthIndex(2002, 1)}};
    for (const Step& step : steps) {
        QTest::keyClick(chart, step.key);
        QCOMPARE(m_window->CursorMonth(), step.month);
        const QString month = QString::fromStdString(tv::MonthToText(step.month));
        const tv::CHistoryMonth& figures = m_window->History().months.at(size_t(step.month - First));
        const QString value = "Value $" + QString::fromStdString(tv::FormatAmount(figures.value, true));
        QVERIFY2(m_window->HoverText().startsWith(month) && m_window->HoverText().contains(value),
                 qPrintable(m_window->HoverText()));
        // A screen reader speaks the chart's name as it changes.
        const QString name = QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Name);
        QVERIFY2(name.contains(month) && name.contains(value), qPrintable(name));
    }
    // Narrowing the months keeps the cursor inside them.
    m_window->SetVisibleRange({MonthIndex(2003, 1), MonthIndex(2003, 6)});
    // The old cursor, 01/2002, lies outside the new range and is moved to its first month,
    // 01/2003.
    QCOMPARE(m_window->CursorMonth(), MonthIndex(2003, 1));
    // Escape still closes the window from the chart.
    QPointer<CValueHistoryWindow> window = m_window;
    QTest::keyClick(chart, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), tv::test::WaitBoundMs);
    // Escape may already have deleted the window, so the pointer is dropped before cleanup.
    m_window = nullptr;
}

void ValueHistoryWindowTest::showsTheFiguresAsATable()
{
    m_window->SetVisibleRange({MonthIndex(2003, 1), MonthIndex(2004, 12)});
    auto* button = m_window->findChild<QPushButton*>("showTable");
    QCOMPARE(button->text(), QString("Show as table"));
    auto* table = m_window->findChild<QTableView*>("figuresTable");
    // isVisibleTo checks visibility relative to the window, so it works whether or not the window
    // is on screen.
    QVERIFY(!table->isVisibleTo(m_window));
    button->click();
    QVERIFY(table->isVisibleTo(m_window));
    QVERIFY(!m_window->findChild<QWidget*>("valueChart")->isVisibleTo(m_window));
    QAbstractItemModel* model = table->model();
    // The months shown, each with the figures the chart draws.
    QCOMPARE(model->rowCount(), 24);
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("Value"));
    const auto dollars = [](double amount) { return "$" + QString::fromStdString(tv::FormatAmount(amount, true)); };
    const tv::CHistoryMonth& january = m_window->History().months.at(size_t(MonthIndex(2004, 1) - First));
    QCOMPARE(model->index(12, 0).data().toString(), QString("01/2004"));
    QCOMPARE(model->index(12, 2).data().toString(), dollars(january.value));
    QCOMPARE(model->index(12, 3).data().toString(), dollars(january.interest));
    // With bonds selected, a column for each.
    m_view->List()->SelectRow(0);
    m_view->List()->SelectRow(3, true);
    QVERIFY(Refreshed());
    // With two bonds selected there are 3 columns, and column 2 is the second selected bond, S3,
    // which matches BondHistories().at(1).
    QCOMPARE(model->columnCount(), 3);
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("S3"));
    QCOMPARE(model->index(model->rowCount() - 1, 2).data().toString(),
             dollars(m_window->BondHistories().at(1).months.at(size_t(MonthIndex(2004, 12) - First)).value));
    // Back to the chart.
    button->click();
    QVERIFY(m_window->findChild<QWidget*>("valueChart")->isVisibleTo(m_window));
}

void ValueHistoryWindowTest::linesLookDistinctAndLegendNamesWhole_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

void ValueHistoryWindowTest::linesLookDistinctAndLegendNamesWhole()
{
    QFETCH(bool, dark);
    const QPalette saved = QApplication::palette();
    // The dark palette is set before the window is rebuilt below, so its colours are chosen under
    // that palette. The saved palette is restored afterwards.
    if (dark) {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(53, 53, 53));
        palette.setColor(QPalette::WindowText, Qt::white);
        palette.setColor(QPalette::Base, QColor(42, 42, 42));
        palette.setColor(QPalette::Text, Qt::white);
        palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
        QApplication::setPalette(palette);
    }
    // Every bond selected, with long serial numbers.
    for (int i = 0; i < 16; ++i) {
        std::string errorText;
        m_view->GetDocument().AddBond("Q" + std::to_string(100000000 + i) + "MM", "MM", 100,
                                      MonthIndex(1995, 1 + i % 12), 0.0, BondStatus::Active, -1, errorText);
        QVERIFY2(errorText.empty(), errorText.c_str());
    }
    QVERIFY(Refreshed());
    // The window is closed and opened again so that it is built while the chosen palette is in
    // force.
    QPointer<CValueHistoryWindow> old = m_window;
    old->close();
    QTRY_VERIFY_WITH_TIMEOUT(old.isNull(), tv::test::WaitBoundMs);
    m_window = CValueHistoryWindow::Show(*m_view);
    QVERIFY(Refreshed());
    m_view->List()->selectAll();
    QVERIFY(Refreshed());
    QApplication::setPalette(saved);

    QChart* chart = m_window->ValueChart();
    const QColor background = chart->backgroundBrush().color();
    QCOMPARE(tv::ui::IsDarkPalette(m_window->palette()), dark);
    QCOMPARE(background.lightness() < 128, dark);
    QList<QPen> pens;
    QStringList names;
    for (QAbstractSeries* series : chart->series()) {
        auto* line = qobject_cast<QLineSeries*>(series);
        QVERIFY(line);
        names << line->name();
        QVERIFY2(tv::ui::ContrastRatio(line->pen().color(), background) >= tv::ui::GraphicContrast,
                 qPrintable(line->name() + " " + line->pen().color().name() + " on " + background.name()));
        if (!line->name().startsWith("Pricing Date"))
            pens << line->pen();
    }
    // Any two lines must differ in colour or dash style, and neighbouring lines must differ in
    // both.
    QCOMPARE(pens.size(), 21);
    for (qsizetype i = 0; i < pens.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j)
            QVERIFY2(pens[i].color() != pens[j].color() || pens[i].style() != pens[j].style(),
                     qPrintable(names[i] + " looks like " + names[j]));
        if (i > 0)
            QVERIFY2(pens[i].color() != pens[i - 1].color() && pens[i].style() != pens[i - 1].style(),
                     qPrintable(names[i] + " is too like the line before it"));
    }
    // The legend holds every name whole, and is as tall as its rows.
    auto* legend = m_window->findChild<CChartLegend*>("valueLegend");
    QStringList legendNames;
    for (const tv::ui::LegendEntry& entry : legend->Entries())
        legendNames << entry.name;
    // The legend lists exactly the chart's series names, in the same order, pricing-date mark
    // included.
    QCOMPARE(legendNames, names);
    QVERIFY(QTest::qWaitForWindowExposed(m_window, tv::test::WaitBoundMs));
    // Layout settles only after the window is exposed, so the test polls until the legend is at
    // least as tall as its rows need.
    QTRY_VERIFY_WITH_TIMEOUT(legend->height() >= legend->heightForWidth(legend->width()), tv::test::WaitBoundMs);
    const QFontMetrics metrics(legend->font());
    const QList<QRect> rects = legend->Layout(legend->width());
    for (qsizetype i = 0; i < rects.size(); ++i) {
        // An entry may pass the right edge only when it starts its row at the left, and each entry
        // is wider than its text, so no name is cut.
        QVERIFY2(rects[i].right() < legend->width() || rects[i].left() == 0, qPrintable(legendNames[i]));
        QVERIFY(rects[i].width() > metrics.horizontalAdvance(legendNames[i]));
    }
    // The cursor and the focus frame stand out on the chart.
    const QColor mark = m_window->findChild<CHistoryChartView*>("valueChart")->MarkColor();
    QVERIFY2(tv::ui::ContrastRatio(mark, background) >= tv::ui::GraphicContrast, qPrintable(mark.name()));
}

void ValueHistoryWindowTest::savesExportsAndPrints_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::newRow("png") << 0 << "save"
                         << "chart.png";
    QTest::newRow("svg") << 1 << "save"
                         << "chart.svg";
    QTest::newRow("csv totals") << 0 << "export"
                                << "totals.csv";
    QTest::newRow("csv timeline") << 1 << "export"
                                  << "timeline.csv";
    QTest::newRow("print") << 0 << "print"
                           << "chart.pdf";
    QTest::newRow("copy") << 1 << "copy" << QString();
}

void ValueHistoryWindowTest::savesExportsAndPrints()
{
    QFETCH(int, tab);
    QFETCH(QString, button);
    QFETCH(QString, file);
    m_window->Tabs()->setCurrentIndex(tab);
    if (file.isEmpty()) {
        // The clipboard is cleared first, so an old image cannot pass the check.
        QGuiApplication::clipboard()->clear();
        m_window->findChild<QPushButton*>(button)->click();
        const QImage picture = QGuiApplication::clipboard()->image();
        QVERIFY(!picture.isNull());
        // The chart with its legend under it.
        const QSize chart = m_window->findChild<QWidget*>("timelineChart")->size();
        auto* legend = m_window->findChild<CChartLegend*>("timelineLegend");
        // The copied image, in device-independent pixels, is the timeline chart with its legend's
        // height added below.
        QCOMPARE(picture.size() / picture.devicePixelRatio(),
                 QSize(chart.width(), chart.height() + legend->heightForWidth(chart.width())));
        return;
    }
    QByteArray bytes;
    // WriteThrough presses the named button and collects the written file's bytes. If it failed,
    // there are no bytes worth checking.
    WriteThrough(*m_window, button, file, bytes);
    if (QTest::currentTestFailed())
        return;
    if (file.endsWith(".png")) {
        QVERIFY(!QImage::fromData(bytes, "PNG").isNull());
    } else if (file.endsWith(".svg")) {
        QVERIFY(bytes.contains("<svg"));
    } else if (file.endsWith(".pdf")) {
        QVERIFY(bytes.startsWith("%PDF"));
        // Printing goes through exactly one print dialog, and the page is laid out in landscape.
        QCOMPARE(m_printDialogs.printDialogsShown, 1);
        QCOMPARE(ReportPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    } else {
        std::ostringstream expected;
        // The export must match the CSV writer's output for the figures on the chosen tab.
        if (tab == 1)
            tv::WriteEarningTimelineCsv(expected, m_window->Timeline());
        else
            tv::WriteInventoryHistoryCsv(expected, m_window->History());
        QCOMPARE(bytes.toStdString(), expected.str());
    }
}

void ValueHistoryWindowTest::closesWithItsInventory()
{
    QPointer<CValueHistoryWindow> window = m_window;
    // The window is dropped before the inventories close, because closing them deletes it.
    m_window = nullptr;
    // Clearing the modified flag lets CloseAllDocuments close without a save prompt.
    m_view->GetDocument().SetModifiedFlag(false);
    QVERIFY(m_app->documents->CloseAllDocuments());
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), tv::test::WaitBoundMs);
}

QTEST_MAIN(ValueHistoryWindowTest)
#include "ValueHistoryWindowTest.moc"
