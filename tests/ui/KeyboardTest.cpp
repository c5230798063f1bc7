// The inventory window from the keyboard alone: the list's place in the focus order, the keys
// of the list, Enter, the window keys and the menus' mnemonics.
#include "DialogFixture.h"

#include "controls/OXMaskedEdit.h"
#include "controls/ScreenFit.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/inventory/BondTableModel.h"
#include "ui/inventory/LegendBar.h"
#include "ui/reports/ReportPreview.h"
#include "ui/shell/CommandIds.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <map>

using namespace tv::ui;

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before every test function, so each test gets a new fixture. It waits until
    // the main frame is the active window, because key clicks and focus checks would otherwise go
    // to whichever window held activation.
    void init()
    {
        m_fixture = std::make_unique<DialogFixture>();
        QVERIFY(QTest::qWaitForWindowActive(m_fixture->frame.get(), tv::test::WaitBoundMs));
    }
    // QtTest runs this after every test function; dropping the fixture here means the next test
    // starts without the windows and documents of this one.
    void cleanup() { m_fixture.reset(); }

    void tabGoesRoundTheFormAndTheList();
    void listKeys_data();
    void listKeys();
    void enterInTheListOpensTheBond();
    void windowKeys();
    void paneKeys();
    void mnemonicsAreUnique();
    void previewByKeyboardDrawsOnlyWhatIsSeen();
    void previewOpensAtPageWidth_data();
    void previewOpensAtPageWidth();

private:
    // Valid only between init and cleanup, while the fixture exists.
    DialogFixture& F() { return *m_fixture; }
    // Searches the inventory view's descendants by object name; returns null when no child has
    // that name and type.
    template <typename T> T* Child(const char* name) { return F().view->findChild<T*>(name); }
    // Yields an empty name when no widget has the focus, so a comparison reports a mismatch
    // instead of dereferencing null.
    QString Focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""; }
    // Five bonds with issue months 01/1990 to 05/1990 in that order; enterInTheListOpensTheBond
    // expects row 3 to show the fourth of them, 04/1990.
    void AddFive()
    {
        for (const char* issue : {"01/1990", "02/1990", "03/1990", "04/1990", "05/1990"})
            F().Add("MM", 100, issue);
    }

    std::unique_ptr<DialogFixture> m_fixture;
};

// Tab from IssueDate goes to the list and then to PricingDate, and Backtab walks the same stops
// back.
void KeyboardTest::tabGoesRoundTheFormAndTheList()
{
    AddFive();
    auto* issue = Child<COXMaskedEdit>("IssueDate");
    issue->setFocus(Qt::TabFocusReason);
    QTest::keyClick(issue, Qt::Key_Tab);
    QCOMPARE(Focused(), QString("BondList"));
    // The list shows where it stands: a current row to start the arrow keys from.
    QCOMPARE(F().view->List()->SelectionMark(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(Focused(), QString("PricingDate"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(Focused(), QString("BondList"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(Focused(), QString("IssueDate"));
    // Moving through the form with Tab and Backtab must neither change the bond count nor raise
    // any message box.
    QCOMPARE(F().Doc().GetBondList().GetCount(), 5);
    QVERIFY(F().tables.prompt.shown().empty());
}

void KeyboardTest::listKeys_data()
{
    // Each row gives the starting current row, the key and modifiers, then the current row and the
    // selected rows expected after the key. Shift+End from row 2, for example, extends the
    // selection to rows 2, 3 and 4.
    QTest::addColumn<int>("start"); // the current row, nothing selected
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("Down from the current row") << 2 << int(Qt::Key_Down) << 0 << 3 << QList<int>{3};
    QTest::newRow("Up from the current row") << 2 << int(Qt::Key_Up) << 0 << 1 << QList<int>{1};
    QTest::newRow("Home") << 2 << int(Qt::Key_Home) << 0 << 0 << QList<int>{0};
    QTest::newRow("End") << 2 << int(Qt::Key_End) << 0 << 4 << QList<int>{4};
    QTest::newRow("Ctrl+Home") << 3 << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0 << QList<int>{0};
    QTest::newRow("Ctrl+End") << 1 << int(Qt::Key_End) << int(Qt::ControlModifier) << 4 << QList<int>{4};
    QTest::newRow("Shift+End") << 2 << int(Qt::Key_End) << int(Qt::ShiftModifier) << 4 << QList<int>{2, 3, 4};
}

void KeyboardTest::listKeys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, current);
    QFETCH(QList<int>, selected);
    AddFive();
    CTallyvestListCtrl* list = F().view->List();
    list->setFocus(Qt::TabFocusReason);
    // For Shift the start row is selected so that it anchors the range. The other keys start with
    // an empty selection and only the current row set.
    if (modifiers == int(Qt::ShiftModifier))
        list->SelectRow(start);
    else
        list->SelectRows({}, start);
    // Key and modifiers travel through the data table as plain ints and are cast back here.
    QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(list->SelectionMark(), current);
    const std::vector<int> rows = list->SelectedRows();
    // The vector is copied into a QList so QCOMPARE can match it against the data column and print
    // both on failure.
    QCOMPARE(QList<int>(rows.begin(), rows.end()), selected);
}

void KeyboardTest::enterInTheListOpensTheBond()
{
    AddFive();
    CTallyvestListCtrl* list = F().view->List();
    list->setFocus(Qt::TabFocusReason);
    list->SelectRow(3);
    QString opened;
    // The handler is registered before Enter is pressed. It records the issue date of the bond the
    // dialog opened with and rejects, so nothing is saved.
    WhenModal<CEditDialog>([&opened](CEditDialog& dialog) {
        opened = dialog.IssueDateField()->text();
        dialog.reject();
    });
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(opened, QString("04/1990"));
    // Enter elsewhere in the form still needs the pointer over the list.
    QCursor::setPos(F().frame->mapToGlobal(QPoint(-50, -50)));
    auto* serial = Child<COXMaskedEdit>("SerialNumber");
    serial->setFocus();
    QTest::keyClick(serial, Qt::Key_Return);
    QVERIFY(!QApplication::activeModalWidget());
}

// A second inventory gives two subwindows. Ctrl+F6 must move activation to the other one and then
// back.
void KeyboardTest::windowKeys()
{
    CTallyvestView* second = F().NewInventory();
    QVERIFY(second);
    QMdiArea* area = F().frame->MdiArea();
    QCOMPARE(area->subWindowList().size(), 2);
    QMdiSubWindow* before = area->activeSubWindow();
    // Command states are refreshed before keys and checks, so that action enablement reflects the
    // current window.
    F().frame->UpdateCommandStates();
    // The key goes to the focus widget when there is one, else to the frame itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : F().frame.get(), Qt::Key_F6,
                    Qt::ControlModifier);
    // QTRY polls because activation can arrive through later events rather than within the key
    // click.
    QTRY_VERIFY_WITH_TIMEOUT(area->activeSubWindow() != before, tv::test::WaitBoundMs);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : F().frame.get(), Qt::Key_F6,
                    Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(area->activeSubWindow(), before, tv::test::WaitBoundMs);
    F().frame->UpdateCommandStates();
    // Maximize must be offered before it is run, and Restore once the window is maximized.
    QVERIFY(F().frame->Action(cmd::WindowMaximize)->isEnabled());
    F().frame->RunCommand(cmd::WindowMaximize);
    QTRY_VERIFY_WITH_TIMEOUT(area->activeSubWindow()->isMaximized(), tv::test::WaitBoundMs);
    F().frame->UpdateCommandStates();
    QVERIFY(F().frame->Action(cmd::WindowRestore)->isEnabled());
    F().frame->RunCommand(cmd::WindowRestore);
    QTRY_VERIFY_WITH_TIMEOUT(!area->activeSubWindow()->isMaximized(), tv::test::WaitBoundMs);
}

// F6 and Shift+F6 go round the panes: the form, the list and the note legend; the form takes back
// the field that had the focus, or gives it to its first control.
void KeyboardTest::paneKeys()
{
    AddFive();
    F().view->List()->setFocus(Qt::OtherFocusReason);
    // Focus is set with a non-Tab reason and polled, so the checks below start from the list.
    QTRY_COMPARE_WITH_TIMEOUT(Focused(), QString("BondList"), tv::test::WaitBoundMs);
    F().frame->UpdateCommandStates();
    // Shift+F6 from the list lands in the form, on PricingDate.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(Focused(), QString("PricingDate"), tv::test::WaitBoundMs);

    auto* legend = F().frame->LegendBar();
    QVERIFY(legend && legend->isVisible());
    // SerialNumber becomes the form field that had the focus, so each return to the form must give
    // it back.
    Child<COXMaskedEdit>("SerialNumber")->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(Focused(), QString("SerialNumber"), tv::test::WaitBoundMs);
    const struct {
        Qt::KeyboardModifiers modifiers;
        const char* focus; // null: the legend's first button
    } steps[] = {{Qt::NoModifier, "BondList"}, {Qt::NoModifier, nullptr},       {Qt::NoModifier, "SerialNumber"},
                 {Qt::ShiftModifier, nullptr}, {Qt::ShiftModifier, "BondList"}, {Qt::ShiftModifier, "SerialNumber"}};
    for (const auto& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, step.modifiers);
        if (step.focus)
            QTRY_COMPARE_WITH_TIMEOUT(Focused(), QString(step.focus), tv::test::WaitBoundMs);
        else
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(legend->PreviousButton()),
                                      tv::test::WaitBoundMs);
    }
    // Pane keys must leave the document and the prompt log untouched.
    QCOMPARE(F().Doc().GetBondList().GetCount(), 5);
    QVERIFY(F().tables.prompt.shown().empty());
}

namespace {

// The letter after a single "&", lower case; none for "&&" or no mnemonic.
QChar Mnemonic(const QString& text)
{
    // The bound i + 1 < size leaves a trailing "&" without a letter. For "Save && &Close" the "&&"
    // is skipped as an escaped ampersand and 'c' is returned.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Every menu and submenu under the bar, with its actions, after the menu fills itself.
void CheckMenu(const QString& path, const QList<QAction*>& actions)
{
    // Each menu level gets its own map, since mnemonics only need to be unique among siblings; the
    // recursion starts a fresh one.
    std::map<QChar, QString> seen;
    for (QAction* action : actions) {
        // Separators and hidden actions cannot be reached by a mnemonic, so they are not counted.
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QChar letter = Mnemonic(action->text());
        if (!letter.isNull()) {
            QVERIFY2(!seen.count(letter), qPrintable(path + ": \"" + action->text() + "\" and \"" + seen[letter] +
                                                     "\" share the mnemonic " + letter));
            seen[letter] = action->text();
        }
        if (QMenu* sub = action->menu()) {
            // Emitting aboutToShow lets menus that build their items on opening fill in before
            // their actions are read.
            emit sub->aboutToShow();
            CheckMenu(path + " > " + action->text(), sub->actions());
        }
    }
}

} // namespace

void KeyboardTest::mnemonicsAreUnique()
{
    // With inventory windows, more than nine of them, and with none.
    for (int i = 0; i < 10; ++i)
        QVERIFY(F().NewInventory());
    for (const QString& pass : {QString("with inventories"), QString("without")}) {
        CheckMenu(pass + ": menu bar", F().frame->menuBar()->actions());
        // Stops after the first failing pass rather than repeating the report for the
        // closed-window state.
        if (QTest::currentTestFailed())
            return;
        // Windows close through events, so the loop waits until the list of subwindows is empty
        // before the next pass.
        F().frame->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY_WITH_TIMEOUT(F().frame->MdiArea()->subWindowList().isEmpty(), tv::test::WaitBoundMs);
    }
}

void KeyboardTest::previewByKeyboardDrawsOnlyWhatIsSeen()
{
    QList<int> drawn;
    // The callback appends every page number it is asked to paint, repeats included. The list then
    // shows how much the preview drew: at most three pages at opening, starting with page 1, and
    // at most eight after jumping to page 2000.
    CReportPreview preview(2632, [&drawn](QPainter& painter, int page) {
        drawn << page;
        painter.drawText(QRect(0, 0, 200, 40), QString::number(page));
    });
    preview.resize(800, 500);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview, tv::test::WaitBoundMs));
    QTRY_VERIFY_WITH_TIMEOUT(!drawn.isEmpty(), tv::test::WaitBoundMs);
    QVERIFY2(drawn.size() <= 3, qPrintable(QString::number(drawn.size()) + " pages drawn at opening"));
    QCOMPARE(drawn.first(), 1);
    preview.ShowPage(2000);
    QTRY_VERIFY_WITH_TIMEOUT(drawn.contains(2000), tv::test::WaitBoundMs);
    QCOMPARE(preview.CurrentPage(), 2000);
    QVERIFY(drawn.size() <= 8);

    // Print and "Save as PDF" are the first stops of Tab; Ctrl+P prints.
    QVERIFY(QTest::qWaitForWindowActive(&preview, tv::test::WaitBoundMs));
    // Print has the focus at opening and Tab moves it to Save. The spies are created afterwards,
    // so only the Space and Ctrl+P presses below are counted.
    QTRY_VERIFY_WITH_TIMEOUT(preview.PrintButton()->hasFocus(), tv::test::WaitBoundMs);
    QTest::keyClick(preview.PrintButton(), Qt::Key_Tab);
    QVERIFY(preview.SaveButton()->hasFocus());
    QSignalSpy print(&preview, &CReportPreview::PrintRequested);
    QSignalSpy save(&preview, &CReportPreview::SaveAsPdfRequested);
    QTest::keyClick(preview.SaveButton(), Qt::Key_Space);
    QCOMPARE(save.count(), 1);
    QTest::keyClick(&preview, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(print.count(), 1);
}

void KeyboardTest::previewOpensAtPageWidth_data()
{
    QTest::addColumn<int>("pages");
    // A short and a very long report, so page-width opening is checked at both sizes.
    QTest::newRow("short report") << 2;
    QTest::newRow("long report") << 2632;
}

void KeyboardTest::previewOpensAtPageWidth()
{
    // Opened as the report commands open it: pages as wide as the window leaves room for, from
    // the first moment, however many there are.
    QFETCH(int, pages);
    CReportPreview preview(pages, [](QPainter& painter, int page) { painter.drawText(10, 20, QString::number(page)); });
    PlaceOnScreen(preview, QSize(1000, 720), F().frame.get());
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview, tv::test::WaitBoundMs));
    auto* scroll = preview.findChild<QScrollArea*>("PreviewScroll");
    auto* pagesWidget = preview.findChild<QWidget*>("PreviewPages");
    QVERIFY(scroll && pagesWidget);
    // Polls until the viewport is laid out wider than 300 pixels before its width is taken as the
    // room.
    QTRY_VERIFY_WITH_TIMEOUT(scroll->viewport()->width() > 300, tv::test::WaitBoundMs);
    const int room = scroll->viewport()->width();
    // The pages widget may differ from the viewport width by at most 4 pixels.
    QVERIFY2(std::abs(pagesWidget->width() - room) <= 4,
             qPrintable(QStringLiteral("pages %1 wide in a view %2 wide").arg(pagesWidget->width()).arg(room)));
    QCOMPARE(preview.CurrentPage(), 1);

    // Home and End, with Ctrl or without, go to the first and the last page.
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        scroll->setFocus();
        QTest::keyClick(scroll, Qt::Key_End, modifiers);
        QCOMPARE(preview.CurrentPage(), pages);
        QTest::keyClick(scroll, Qt::Key_Home, modifiers);
        QCOMPARE(preview.CurrentPage(), 1);
    }
}

// QTEST_MAIN creates the application and runs the private slots. The moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
