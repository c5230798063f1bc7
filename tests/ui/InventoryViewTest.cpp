/*
 * Exercises the inventory view inside an InventoryWindow harness. It covers the entry strip
 * (series, denomination, deferred interest, serial number and issue date), the bond list and its
 * totals, the pricing date, the edit commands routed through the main frame, and saving, opening
 * and window placement. init clears the clipboard, opens a new inventory and waits for the frame
 * to be active before any keystroke is sent; cleanup clears the view pointer and then destroys the
 * window that owns it. Bonds enter through AddBond, which fills the strip as a user would, so
 * every test passes through the same validation and list update. Redemption tables, the recorded
 * prompts with their scripted answers, the file dialogs and the profile all come from the harness.
 */
#include "InventoryWindow.h"
#include "tests/support/ModalWatch.h"

#include "controls/OXMaskedEdit.h"
#include "controls/OXNumericEdit.h"
#include "controls/ParentWindow.h"
#include "controls/Placement.h"
#include "ui/inventory/BondClipboard.h"
#include "ui/inventory/BondTableModel.h"
#include "ui/inventory/ChildFrame.h"
#include "ui/inventory/LegendBar.h"
#include "ui/inventory/TallyvestListCtrl.h"
#include "ui/shell/CommandIds.h"

#include "document/BondArchive.h"
#include "engine/Month.h"
#include "platform/ProgressWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace tv::ui;
using tv::Answer;

class InventoryViewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sixthDigitAddsTheBond();
    void tabAddsShiftTabDoesNot();
    void issueDateErrors_data();
    void issueDateErrors();
    void focusAfterAdding_data();
    void focusAfterAdding();
    void seriesChoiceFillsDenominations();
    void reselectingKeepsTheDenomination_data();
    void reselectingKeepsTheDenomination();
    void deferredTotalFollowsCurrentIncomeBonds();
    void listAndTotalsCarryEachFigure();
    void tableThatLeavesOutAMonthIsShownOnce();
    void pricingDate_data();
    void pricingDate();
    void todayButton();
    void monthsInADotLocale();
    void menuLeavesHalfTypedDate_data();
    void menuLeavesHalfTypedDate();
    void headerClickSorts();
    void deleteAndUndo();
    void progressBarsReachTheirEnd();
    void copyPasteBetweenInventories();
    void damagedClipboardAddsNothing();
    void editCommandsFollowFocus();
    void editCommandsFollowTheTextSelection();
    void deferredInterestEditing();
    void focusAlwaysOnAVisibleControl();
    void menusFollowTheParts();
    void pastedSerialNumberIsUpperCase();
    void legendFollowsSelection();
    void listKeepsItsScrollAsItTakesTheFocus_data();
    void listKeepsItsScrollAsItTakesTheFocus();
    void columnWidths_data();
    void columnWidths();
    void saveAndOpen();
    void openOffersBackups();
    void smallWindowScrolls();
    void placementKeepsTheRestoredRectangle_data();
    void placementKeepsTheRestoredRectangle();
    void emptyPlacementRecordGivesTheDefault();

private:
    CTallyvestView* View() const { return m_view; }
    // Looks up a descendant of the view by object name and type; it returns null when no child
    // matches both.
    template <typename T> T* Child(const char* name) const { return m_view->findChild<T*>(name); }
    COXMaskedEdit* IssueDate() const { return Child<COXMaskedEdit>("IssueDate"); }
    void AddBond(const QString& series, const QString& serial, const QString& issue, double deferred = 0);
    int Rows() const { return m_view->List()->RowCount(); }
    // Reads the display text of one cell in the list's model, which is the same text the user
    // sees.
    QString Cell(int row, int column) const { return m_view->List()->Model()->index(row, column).data().toString(); }

    std::unique_ptr<InventoryWindow> m_window;
    // This pointer does not own the view; the view lives inside m_window.
    CTallyvestView* m_view = nullptr;
};

void InventoryViewTest::init()
{
    QApplication::clipboard()->clear();
    m_window = std::make_unique<InventoryWindow>();
    m_view = m_window->NewInventory();
    QVERIFY(m_view);
    // Keystrokes sent by QTest reach the focus widget only once the frame is the active window.
    QVERIFY(QTest::qWaitForWindowActive(m_window->frame.get(), tv::test::WaitBoundMs));
}

void InventoryViewTest::cleanup()
{
    // The pointer is cleared before the window is destroyed, so it never outlives the view it
    // points to.
    m_view = nullptr;
    m_window.reset();
}

void InventoryViewTest::AddBond(const QString& series, const QString& serial, const QString& issue, double deferred)
{
    auto* combo = Child<QComboBox>("Series");
    combo->setCurrentText(series);
    // setCurrentText does not emit activated, which QComboBox emits only for user choices. The
    // signal is emitted by hand so that the view reacts as it would to a real pick.
    emit combo->activated(combo->currentIndex());
    // The deferred-interest field is set only for a positive amount; it is read-only for series
    // such as MM, as seriesChoiceFillsDenominations shows.
    if (deferred > 0)
        Child<COXNumericEdit>("DeferredInterest")->SetValue(deferred);
    Child<COXMaskedEdit>("SerialNumber")->setText(serial);
    // The issue date gets the focus as if by Tab before it is typed into. Its sixth digit adds the
    // bond, so a full six-digit issue date completes the entry.
    IssueDate()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(IssueDate(), issue);
}

void InventoryViewTest::sixthDigitAddsTheBond()
{
    IssueDate()->setFocus(Qt::TabFocusReason);
    // Five digits leave the date half typed and add nothing.
    QTest::keyClicks(IssueDate(), "03200");
    QCOMPARE(Rows(), 0);
    QTest::keyClick(IssueDate(), '4');
    QCOMPARE(Rows(), 1);
    QCOMPARE(Cell(0, tv::SortSeries), QString("MM"));
    // With nothing chosen in the strip, the new bond takes the default series, MM, and the default
    // $50 denomination.
    QCOMPARE(Cell(0, tv::SortDenomination), QString("$50"));
    QCOMPARE(Cell(0, tv::SortIssueDate), QString("03/2004"));
    // After the add the field is back to its empty mask and keeps the focus, ready for the next
    // bond.
    QCOMPARE(IssueDate()->GetText(), QString("  /    "));
    QVERIFY(IssueDate()->hasFocus());
    QCOMPARE(Child<QLineEdit>("TotalBonds")->text(), QString("1"));
    QVERIFY(View()->GetDocument().IsModified());
}

void InventoryViewTest::tabAddsShiftTabDoesNot()
{
    IssueDate()->setFocus(Qt::TabFocusReason);
    // SetText fills the field without keystrokes, so only the Tab or Backtab that follows decides
    // whether the bond is added.
    IssueDate()->SetText("05/1999");
    // Backtab leaves backwards to the serial number without adding the bond; Tab, below, adds it.
    QTest::keyClick(IssueDate(), Qt::Key_Backtab);
    QCOMPARE(Rows(), 0);
    QVERIFY(Child<QLineEdit>("SerialNumber")->hasFocus());
    IssueDate()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(IssueDate(), Qt::Key_Tab);
    QCOMPARE(Rows(), 1);
    QVERIFY(m_window->tables.prompt.shown().empty());
}

void InventoryViewTest::issueDateErrors_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("focused");
    // The empty field raises no prompt and Tab moves on to the list. A half-typed date is refused
    // as an invalid issue date. A 1970 MM bond, dated before its series, and a date more than five
    // years ahead are both refused as invalid entries. Every refused row keeps the focus in the
    // field.
    QTest::newRow("empty moves to the bond list") << ""
                                                  << ""
                                                  << "BondList";
    QTest::newRow("half typed") << "0320"
                                << "Invalid Issue Date"
                                << "IssueDate";
    QTest::newRow("before the series") << "011970"
                                       << "Invalid Entry"
                                       << "IssueDate";
    QTest::newRow("more than five years ahead") << "012032"
                                                << "Invalid Entry"
                                                << "IssueDate";
}

void InventoryViewTest::issueDateErrors()
{
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    QFETCH(QString, focused);
    IssueDate()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(IssueDate(), typed);
    // Tab is pressed whenever the field still has the focus, so each row also leaves the field as
    // a user would. The empty row needs it to reach the list.
    if (IssueDate()->hasFocus())
        QTest::keyClick(IssueDate(), Qt::Key_Tab);
    QCOMPARE(Rows(), 0);
    const auto& shown = m_window->tables.prompt.shown();
    // A row that expects no prompt compares an empty caption against the empty list of shown
    // messages.
    QCOMPARE(shown.empty() ? QString() : QString::fromStdString(shown.back().caption), caption);
    if (caption == "Invalid Issue Date")
        QCOMPARE(QString::fromStdString(shown.back().text), QString("Please enter a valid issue date."));
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    if (!typed.isEmpty())
        QCOMPARE(IssueDate()->GetText().trimmed().isEmpty(), false); // kept for correction
}

void InventoryViewTest::focusAfterAdding_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("issue");
    QTest::addColumn<double>("deferred");
    QTest::addColumn<QString>("focused");
    QTest::newRow("deferred interest") << "R Bond"
                                       << ""
                                       << "011970" << 12.5 << "DeferredInterest";
    // After an add, the focus goes to the first of deferred interest, serial number and issue date
    // that was used for that bond. Each row fills a different one of the three.
    QTest::newRow("serial number") << "MM Bond"
                                   << "C123"
                                   << "011990" << 0.0 << "SerialNumber";
    QTest::newRow("issue date") << "MM Bond"
                                << ""
                                << "011990" << 0.0 << "IssueDate";
}

void InventoryViewTest::focusAfterAdding()
{
    QFETCH(QString, series);
    QFETCH(QString, serial);
    QFETCH(QString, issue);
    QFETCH(double, deferred);
    QFETCH(QString, focused);
    AddBond(series, serial, issue, deferred);
    QCOMPARE(Rows(), 1);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    // Both optional fields are cleared for the next bond, but the list row keeps the serial number
    // that was typed.
    QCOMPARE(Child<COXNumericEdit>("DeferredInterest")->GetValue(), 0.0);
    QCOMPARE(Child<QLineEdit>("SerialNumber")->text(), QString());
    QCOMPARE(Cell(0, tv::SortSerialNumber), serial);
}

void InventoryViewTest::seriesChoiceFillsDenominations()
{
    auto* series = Child<QComboBox>("Series");
    auto* denominations = Child<QComboBox>("Denomination");
    auto* deferred = Child<COXNumericEdit>("DeferredInterest");
    QCOMPARE(series->currentText(), QString("MM Bond"));
    // The deferred-interest field is editable only for a series that carries deferred interest. R
    // and RR carry it, so a value typed under R survives a switch to RR.
    QVERIFY(deferred->isReadOnly());
    series->setCurrentText("R Bond");
    emit series->activated(series->currentIndex());
    QVERIFY(!deferred->isReadOnly());
    deferred->SetValue(7.25);
    series->setCurrentText("RR Bond");
    emit series->activated(series->currentIndex());
    QCOMPARE(deferred->GetValue(), 7.25);
    QCOMPARE(View()->EntrySeries(), std::string("RR"));
    series->setCurrentText("Thrift Note");
    emit series->activated(series->currentIndex());
    QStringList items;
    for (int i = 0; i < denominations->count(); ++i)
        items << denominations->itemText(i);
    // Choosing a Thrift Note refills the denomination box and selects its first item. It also
    // clears the deferred interest and locks the field again.
    QCOMPARE(items, QStringList({"25", "50", "75", "100"}));
    QCOMPARE(denominations->currentText(), QString("25"));
    QCOMPARE(View()->EntryDenomination(), 25);
    QCOMPARE(deferred->GetValue(), 0.0);
    QVERIFY(deferred->isReadOnly());
    series->setCurrentText("M Bond");
    emit series->activated(series->currentIndex());
    // Denomination items are shown with thousands separators; EntryDenomination reports the plain
    // number, 1000 for "1,000".
    denominations->setCurrentText("1,000");
    emit denominations->activated(denominations->currentIndex());
    QCOMPARE(View()->EntryDenomination(), 1000);
}

void InventoryViewTest::listAndTotalsCarryEachFigure()
{
    // Real rows for MM bonds of 01/2001 priced for 12/2026: $31.25 per $25, $30.00 a year before.
    m_window->tables.WriteMMRows(tv::MonthIndex(2001, 1), tv::MonthIndex(2026, 12), 31.25, 30.00);
    // The table gives $31.25 per $25 at the 12/2026 pricing date. A $50 bond therefore sells for
    // $25.00 and is worth 2 × 31.25 = $62.50, which leaves 62.50 − 25.00 = $37.50 interest. Two
    // such bonds make totals of $50, $75 and $125.
    AddBond("MM Bond", "P1", "012001");
    AddBond("MM Bond", "P2", "012001");
    QCOMPARE(Rows(), 2);
    QCOMPARE(Cell(0, tv::SortDenomination), QString("$50"));
    const QStringList figures{Cell(0, tv::SortIssuePrice), Cell(0, tv::SortInterest), Cell(0, tv::SortValue)};
    QCOMPARE(figures, QStringList({"$25.00", "$37.50", "$62.50"}));
    QCOMPARE(Child<QLineEdit>("TotalPrice")->text(), QString("$50.00"));
    QCOMPARE(Child<QLineEdit>("TotalInterest")->text(), QString("$75.00"));
    QCOMPARE(Child<QLineEdit>("TotalValue")->text(), QString("$125.00"));
}

void InventoryViewTest::tableThatLeavesOutAMonthIsShownOnce()
{
    // The MM rows of 01/2001 bonds jump from 12/2025 to 12/2026: the table is refused whole, and the
    // bond is not added with a value of 0.
    m_window->tables.Write("crvx_mm.txt", "#WIDE\n" + std::string("1016 717    30.00  3.10  4.00 1017\n") +
                                              "1028 717    31.25  3.20  4.10 1029\n");
    // Reload makes the harness's tables re-read the broken file before the bond is typed.
    m_window->tables.Reload();
    AddBond("MM Bond", "H1", "012001");
    QCOMPARE(Rows(), 0);
    const auto& shown = m_window->tables.prompt.shown();
    // shown is a reference to the recorded list, so the size check further down also sees any
    // prompt raised later.
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].caption, std::string("Error reading redemption values"));
    const std::string file = (m_window->tables.directory() / "crvx_mm.txt").string();
    QCOMPARE(shown[0].text, "The table '" + file +
                                "' is incomplete.  Line 3: issue month 01/2001 (717) has no row for 01/2026 (1017).");
    QCOMPARE(shown[0].style, tv::MsgStyle::IconExclamation);

    // With the table whole, the bond is added for 12/2026; a new pricing date that meets the table
    // broken again is shown once and leaves the inventory at its month, every figure as it was.
    m_window->tables.WriteMMRows(tv::MonthIndex(2001, 1), tv::MonthIndex(2026, 12), 31.25, 30.00);
    IssueDate()->SetText(QString()); // the refused entry stays in the field
    AddBond("MM Bond", "H1", "012001");
    QCOMPARE(Rows(), 1);
    // The modified flag is cleared here so that the final check proves the refused repricing left
    // the document unmodified.
    View()->GetDocument().SetModifiedFlag(false);
    m_window->tables.Write("crvx_mm.txt", "#WIDE\n" + std::string("1016 717    30.00  3.10  4.00 1017\n") +
                                              "1028 717    31.25  3.20  4.10 1029\n");
    m_window->tables.Reload();
    auto* field = Child<COXMaskedEdit>("PricingDate");
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // The sixth digit tries to apply 11/2026 against the broken table. The same error is shown
    // again, and the field returns to 12/2026 with every figure unchanged.
    QTest::keyClicks(field, "112026");
    QCOMPARE(shown.size(), size_t(2));
    QCOMPARE(shown[1].text, shown[0].text);
    QCOMPARE(View()->GetDocument().GetPricingDate(), tv::MonthIndex(2026, 12));
    QCOMPARE(field->GetText(), QString("12/2026"));
    QCOMPARE(Cell(0, tv::SortValue), QString("$62.50"));
    QCOMPARE(Child<QLineEdit>("TotalValue")->text(), QString("$62.50"));
    QVERIFY(!View()->GetDocument().IsModified());
}

void InventoryViewTest::reselectingKeepsTheDenomination_data()
{
    QTest::addColumn<QString>("act"); // "pick series", "wheel series", "wheel denomination"
    // Picking the shown series again, or turning the wheel over either box, must leave both the
    // series and the denomination as they were.
    QTest::newRow("the shown series picked again") << "pick series";
    QTest::newRow("wheel over the series box") << "wheel series";
    QTest::newRow("wheel over the denomination box") << "wheel denomination";
}

void InventoryViewTest::reselectingKeepsTheDenomination()
{
    QFETCH(QString, act);
    auto* series = Child<QComboBox>("Series");
    auto* denominations = Child<QComboBox>("Denomination");
    series->setCurrentText("M Bond");
    emit series->activated(series->currentIndex());
    denominations->setCurrentText("1,000");
    emit denominations->activated(denominations->currentIndex());
    auto* serial = Child<QLineEdit>("SerialNumber");
    // The focus is moved to the serial number, so neither box has it when the activation or wheel
    // event arrives.
    serial->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(serial->hasFocus(), tv::test::WaitBoundMs);
    if (act == "pick series") {
        emit series->activated(series->currentIndex());
    } else {
        QComboBox* box = act == "wheel series" ? series : denominations;
        const QPointF at = box->rect().center();
        // An angle delta of (0, −120) is one wheel notch down. The event is sent straight to the
        // box under the point at its centre.
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    }
    QCOMPARE(series->currentText(), QString("M Bond"));
    QCOMPARE(denominations->currentText(), QString("1,000"));
    QCOMPARE(View()->EntrySeries(), std::string("M"));
    QCOMPARE(View()->EntryDenomination(), 1000);
}

void InventoryViewTest::deferredTotalFollowsCurrentIncomeBonds()
{
    auto* total = Child<QLineEdit>("TotalDeferred");
    auto* header = View()->List()->Model();
    // With no current-income bonds in the list, the deferred and year-to-date totals stay hidden
    // and the Interest heading shows only its second line.
    QVERIFY(!total->isVisibleTo(View()));
    QVERIFY(!Child<QLineEdit>("TotalYtd")->isVisibleTo(View()));
    QCOMPARE(header->headerData(tv::SortInterest, Qt::Horizontal, Qt::DisplayRole).toString(), QString("\nInterest"));
    AddBond("R Bond", "", "011970", 12.5);
    QVERIFY(total->isVisibleTo(View()));
    QCOMPARE(total->text(), QString("$12.50"));
    // Deferred interest appears in brackets in the list's Interest column, and the heading gains a
    // "[Deferred]" line.
    QCOMPARE(Cell(0, tv::SortInterest), QString("[$12.50]"));
    QCOMPARE(header->headerData(tv::SortInterest, Qt::Horizontal, Qt::DisplayRole).toString(),
             QString("Interest\n[Deferred]"));
    View()->List()->SelectRow(0);
    // The scripted Yes answers the delete confirmation; once the only R bond is gone, the totals
    // and the heading return to their first state.
    m_window->tables.prompt.SetNextAnswer(Answer::Yes);
    View()->DeleteSelectedBonds();
    QCOMPARE(Rows(), 0);
    QVERIFY(!total->isVisibleTo(View()));
    QVERIFY(!Child<QLineEdit>("TotalYtd")->isVisibleTo(View()));
    QCOMPARE(header->headerData(tv::SortInterest, Qt::Horizontal, Qt::DisplayRole).toString(), QString("\nInterest"));
}

void InventoryViewTest::pricingDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("pricingDate");
    QTest::addColumn<QString>("caption");
    // The tables end at 12/2026. Retyping that date changes nothing, an earlier date is accepted,
    // and a later one is refused with "Invalid Redemption Date", leaving 12/2026 in place.
    QTest::newRow("same date") << "122026" << tv::MonthIndex(2026, 12) << "";
    QTest::newRow("earlier date") << "061999" << tv::MonthIndex(1999, 6) << "";
    QTest::newRow("after the tables") << "012027" << tv::MonthIndex(2026, 12) << "Invalid Redemption Date";
}

void InventoryViewTest::pricingDate()
{
    QFETCH(QString, typed);
    QFETCH(int, pricingDate);
    QFETCH(QString, caption);
    AddBond("MM Bond", "", "011990");
    // The modified flag is cleared after the add, so the flag checked below reflects only the
    // pricing-date change.
    View()->GetDocument().SetModifiedFlag(false);
    auto* field = Child<COXMaskedEdit>("PricingDate");
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, typed); // the sixth digit moves on and applies the date
    QCOMPARE(View()->GetDocument().GetPricingDate(), pricingDate);
    QCOMPARE(field->GetText(), QString::fromStdString(tv::MonthToText(pricingDate)));
    const auto& shown = m_window->tables.prompt.shown();
    QCOMPARE(shown.empty() ? QString() : QString::fromStdString(shown.back().caption), caption);
    // Both the modified flag and the Today button follow whether the date ended up off 12/2026.
    const bool changed = pricingDate != tv::MonthIndex(2026, 12);
    QCOMPARE(View()->GetDocument().IsModified(), changed);
    QCOMPARE(Child<QPushButton>("Today")->isEnabled(), changed);
}

void InventoryViewTest::todayButton()
{
    QVERIFY(!Child<QPushButton>("Today")->isEnabled());
    std::string errorText;
    // SetPricingDate is called on the document directly, bypassing the field. errorText receives
    // any error message, and Repriced reports that the bonds were priced for the new month.
    QVERIFY(View()->GetDocument().SetPricingDate(tv::MonthIndex(2001, 1), errorText) ==
            tv::CTallyvestDoc::PricingChange::Repriced);
    View()->OnToday();
    QCOMPARE(View()->GetDocument().GetPricingDate(), tv::MonthIndex(2026, 12));
    QVERIFY(!Child<QPushButton>("Today")->isEnabled());
}

void InventoryViewTest::monthsInADotLocale()
{
    // The fields show "." but read and write months as everywhere else.
    QLocale::setDefault(QLocale("de_DE"));
    // The default locale is German only while this view is built, and it is set back to C right
    // after, so its fields show "." between month and year while later windows do not.
    CTallyvestView* view = m_window->NewInventory();
    QLocale::setDefault(QLocale::c());
    QVERIFY(view);
    const auto child = [view](const char* name) { return view->findChild<COXMaskedEdit*>(name); };
    QCOMPARE(child("PricingDate")->text(), QString("12.2026"));
    // Tab out of the untouched pricing date, then a new date typed, then Today.
    child("PricingDate")->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(child("PricingDate")->hasFocus(), tv::test::WaitBoundMs);
    // Tabbing out of the untouched "12.2026" must read it back as 12/2026, not take it for a
    // different month.
    QTest::keyClick(child("PricingDate"), Qt::Key_Tab);
    QCOMPARE(view->GetDocument().GetPricingDate(), tv::MonthIndex(2026, 12));
    child("PricingDate")->setFocus(Qt::TabFocusReason);
    child("PricingDate")->selectAll();
    QTest::keyClick(child("PricingDate"), Qt::Key_Delete);
    QTest::keyClicks(child("PricingDate"), "012020");
    QCOMPARE(view->GetDocument().GetPricingDate(), tv::MonthIndex(2020, 1));
    // A date typed in this view is shown again with the locale's dot, "01.2020", but stored as the
    // same month index used everywhere else.
    QCOMPARE(child("PricingDate")->text(), QString("01.2020"));
    view->OnToday();
    QCOMPARE(view->GetDocument().GetPricingDate(), tv::MonthIndex(2026, 12));
    // A bond typed into the strip.
    child("IssueDate")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(child("IssueDate"), "031990");
    QCOMPARE(view->List()->RowCount(), 1);
    // The issue date typed as "031990" is stored as MonthIndex(1990, 3), just as in a C-locale
    // view.
    QCOMPARE(view->GetDocument().GetBondList().GetAt(0)->issueDate, tv::MonthIndex(1990, 3));
    QVERIFY(m_window->tables.prompt.shown().empty());
}

void InventoryViewTest::menuLeavesHalfTypedDate_data()
{
    QTest::addColumn<QString>("menu"); // "Edit" of the menu bar, or the field's own
    // The Edit menu comes from the menu bar and is opened without a loop of its own; the field's
    // context menu blocks in its own loop.
    QTest::newRow("Edit menu") << "Edit";
    QTest::newRow("field's context menu") << "field";
}

void InventoryViewTest::menuLeavesHalfTypedDate()
{
    QFETCH(QString, menu);
    auto* field = Child<COXMaskedEdit>("PricingDate");
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), tv::test::WaitBoundMs);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // "0520" fills the month and two year digits and leaves the last two year places blank.
    QTest::keyClicks(field, "0520");
    // QPointer turns null if the menu is destroyed, so the closing step below never touches a
    // deleted menu.
    QPointer<QMenu> opened;
    bool seen = false;
    if (menu == "Edit") {
        for (QAction* action : m_window->frame->menuBar()->actions())
            if (action->text() == "&Edit")
                opened = action->menu();
        QVERIFY(opened);
        // popup does not block, so the menu's visibility can be read right after it opens.
        opened->popup(field->mapToGlobal(QPoint(0, field->height())));
        seen = opened->isVisible();
    } else {
        // The field's menu runs its own loop: it is closed from there once it is up.
        QTimer::singleShot(0, [&seen] {
            // This timer runs inside the context menu's own loop, which blocks sendEvent until the
            // menu closes.
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                seen = true;
                popup->close();
            }
        });
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(field, &request);
    }
    QVERIFY(seen);
    QVERIFY(m_window->tables.prompt.shown().empty());
    // Opening either menu takes the focus away, but the half-typed "05/20  " is neither applied
    // nor refused.
    QCOMPARE(field->GetText(), QString("05/20  "));
    if (opened)
        opened->close();
    // The offscreen platform may leave the window inactive after a menu of its own loop.
    if (!QApplication::activeWindow())
        m_window->frame->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), tv::test::WaitBoundMs);
    // Two more digits complete 05/2015 once the focus is back, and the date is applied without any
    // prompt.
    QTest::keyClicks(field, "15");
    QCOMPARE(View()->GetDocument().GetPricingDate(), tv::MonthIndex(2015, 5));
    QVERIFY(m_window->tables.prompt.shown().empty());
}

void InventoryViewTest::progressBarsReachTheirEnd()
{
    for (const char* issue : {"011990", "011991", "011992", "011993"})
        AddBond("MM Bond", "", issue);
    // The document takes ownership of the recording window; the raw pointer is kept only to read
    // the recorded events.
    auto recording = std::make_unique<tv::CRecordingProgressWindow>();
    tv::CRecordingProgressWindow* progress = recording.get();
    View()->GetDocument().SetProgressWindow(std::move(recording));
    // The second argument extends the selection, so rows 1 and 2 are deleted together.
    View()->List()->SelectRow(1, false);
    View()->List()->SelectRow(2, true);
    m_window->tables.prompt.SetNextAnswer(Answer::Yes);
    View()->DeleteSelectedBonds();
    QCOMPARE(Rows(), 2);
    // The recorded open event carries the caption and the range of the bar. The test counts the
    // bar as finished when its step count equals that range.
    QCOMPARE(progress->events.front(), std::string("open Deleting Bonds - Please Wait... 4"));
    QCOMPARE(progress->steps, 4);
    std::string errorText;
    QVERIFY(View()->GetDocument().SetPricingDate(tv::MonthIndex(2020, 1), errorText, tv::ui::ParentOf(View())) ==
            tv::CTallyvestDoc::PricingChange::Repriced);
    // The newest "open" event is searched for from the back, because the deletion's events were
    // recorded first.
    const auto opened = std::find_if(progress->events.rbegin(), progress->events.rend(),
                                     [](const std::string& event) { return event.rfind("open ", 0) == 0; });
    QCOMPARE(*opened, std::string("open Updating Inventory - Please Wait... 4"));
    QCOMPARE(progress->steps, 4);
    // A delete the view did not start: the hint names the row that went, which the list drops.
    View()->GetDocument().DeleteBonds({0}, tv::ui::ParentOf(View()));
    // This deletion comes from the document, not from the view, and ends with the bar closed after
    // 2 steps.
    QCOMPARE(progress->events.back(), std::string("close"));
    QCOMPARE(progress->steps, 2);
    QCOMPARE(Rows(), 1);
    // Rows 1 and 2 (1991 and 1992) went first, then row 0 (1990), which leaves the 1993 bond.
    QCOMPARE(Cell(0, tv::SortIssueDate), QString("01/1993"));
}

void InventoryViewTest::headerClickSorts()
{
    // The serial numbers are added out of order, so each sort has a visible effect on the list.
    AddBond("MM Bond", "B2", "011990");
    AddBond("MM Bond", "C3", "011991");
    AddBond("MM Bond", "A1", "011992");
    auto* header = View()->List()->horizontalHeader();
    const auto clickSection = [header](int column) {
        // The click lands 5 pixels inside the section's left edge and 5 pixels down, well inside
        // the column title.
        const int x = header->sectionViewportPosition(column) + 5;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    };
    const auto column = [this](tv::SortKey key) { return QStringList({Cell(0, key), Cell(1, key), Cell(2, key)}); };
    clickSection(tv::SortSerialNumber);
    QCOMPARE(column(tv::SortSerialNumber), QStringList({"A1", "B2", "C3"}));
    // A second click on the same title reverses the order.
    clickSection(tv::SortSerialNumber);
    QCOMPARE(column(tv::SortSerialNumber), QStringList({"C3", "B2", "A1"}));
    clickSection(tv::SortIssueDate);
    QCOMPARE(column(tv::SortIssueDate), QStringList({"01/1990", "01/1991", "01/1992"}));
    // Undo brings back the order before the last sort.
    m_window->frame->RunCommand(cmd::EditUndo);
    // Undo restores the descending serial order that the issue-date sort replaced.
    QCOMPARE(column(tv::SortSerialNumber), QStringList({"C3", "B2", "A1"}));
}

void InventoryViewTest::deleteAndUndo()
{
    for (const char* serial : {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"})
        AddBond("MM Bond", serial, "011990");
    CTallyvestListCtrl* list = View()->List();
    list->setFocus();
    list->SelectRow(2);
    list->SelectRow(5, true);
    list->SelectRow(7, true);
    // No to the confirmation keeps all eight rows; the same key then answered Yes deletes rows 2,
    // 5 and 7.
    m_window->tables.prompt.SetNextAnswer(Answer::No);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(Rows(), 8);
    m_window->tables.prompt.SetNextAnswer(Answer::Yes);
    QTest::keyClick(list, Qt::Key_Delete);
    QVERIFY(!m_window->tables.prompt.shown().empty());
    QCOMPARE(m_window->tables.prompt.shown().back().caption, std::string("Confirm Delete"));
    QCOMPARE(Rows(), 5);
    // The deletion leaves S0, S1, S3, S4 and S6, so S3 sits at row 2 and S6 at row 4.
    QCOMPARE(QStringList({Cell(2, tv::SortSerialNumber), Cell(4, tv::SortSerialNumber)}), QStringList({"S3", "S6"}));
    // Command states are refreshed before the Undo action's enabled flag is read.
    m_window->frame->UpdateCommandStates();
    QVERIFY(m_window->frame->Action(cmd::EditUndo)->isEnabled());
    m_window->frame->RunCommand(cmd::EditUndo);
    QCOMPARE(Rows(), 8);
    QCOMPARE(Cell(7, tv::SortSerialNumber), QString("S7"));
    // After a single undo, there is nothing left to undo.
    QVERIFY(!m_window->frame->Action(cmd::EditUndo)->isEnabled());
}

void InventoryViewTest::copyPasteBetweenInventories()
{
    for (const char* serial : {"S0", "S1", "S2", "S3", "S4", "S5"})
        AddBond("MM Bond", serial, "011990");
    AddBond("MM Bond", "LATE", "012026");
    QApplication::clipboard()->setText("kept text");
    CTallyvestListCtrl* list = View()->List();
    list->setFocus();
    // Rows are selected as 5, 1, 3 and 6; the paste below arrives in list order, not in the order
    // of selection.
    list->SelectRow(5);
    list->SelectRow(1, true);
    list->SelectRow(3, true);
    list->SelectRow(6, true);
    m_window->frame->RunCommand(cmd::EditCopy);
    QVERIFY(ClipboardHasBonds());
    // The bonds go to the clipboard under their own format, while the plain text already there
    // stays unchanged.
    QCOMPARE(QApplication::clipboard()->text(), QString("kept text"));

    CTallyvestView* second = m_window->NewInventory();
    QVERIFY(second && second != View());
    // The late bond is too new for an inventory priced for 01/2020.
    second->findChild<COXMaskedEdit*>("PricingDate")->SetText("01/2020");
    // SetText does not apply the date, so ApplyPricingDate is called to reprice the second
    // inventory for 01/2020.
    second->ApplyPricingDate();
    QCOMPARE(second->GetDocument().GetPricingDate(), tv::MonthIndex(2020, 1));
    second->List()->setFocus();
    m_window->frame->UpdateCommandStates();
    QVERIFY(m_window->frame->Action(cmd::EditPaste)->isEnabled());
    m_window->frame->RunCommand(cmd::EditPaste);
    CTallyvestListCtrl* target = second->List();
    // Of the four copied bonds, LATE (issued 01/2026) is refused by an inventory priced for
    // 01/2020, so three are pasted.
    QCOMPARE(target->RowCount(), 3);
    const auto cell = [target](int row) { return target->Model()->index(row, tv::SortSerialNumber).data().toString(); };
    QCOMPARE(QStringList({cell(0), cell(1), cell(2)}), QStringList({"S1", "S3", "S5"}));

    // Cut removes the bonds from the first inventory; Undo brings them back.
    m_view->List()->setFocus();
    // Row 0 holds S0; cutting it drops the count from 7 to 6, and Undo brings it back.
    m_view->List()->SelectRow(0);
    m_window->frame->RunCommand(cmd::EditCut);
    QCOMPARE(Rows(), 6);
    m_window->frame->RunCommand(cmd::EditUndo);
    QCOMPARE(Rows(), 7);
}

void InventoryViewTest::damagedClipboardAddsNothing()
{
    AddBond("MM Bond", "S0", "011990");
    tv::CBondList list;
    auto bond = std::make_unique<tv::CBond>();
    bond->CopyFrom(*View()->GetDocument().GetBondList().GetAt(0));
    list.AddTail(std::move(bond));
    // block is a valid one-bond clipboard image, built from a copy of the bond just added. It is
    // then damaged in two ways: cut in half, and replaced by a short block that is not a bond
    // list.
    std::string block = tv::BondListToBytes(list);
    for (const std::string& damaged : {block.substr(0, block.size() / 2), std::string("\x05\x00garbage", 9)}) {
        // The clipboard takes ownership of the QMimeData, so a new one is made for each pass.
        auto* data = new QMimeData;
        data->setData(BondClipboardMime, QByteArray(damaged.data(), static_cast<qsizetype>(damaged.size())));
        QApplication::clipboard()->setMimeData(data);
        View()->List()->setFocus();
        m_window->frame->RunCommand(cmd::EditPaste);
        QCOMPARE(Rows(), 1);
        QVERIFY(!m_window->tables.prompt.shown().empty());
        QCOMPARE(m_window->tables.prompt.shown().back().caption, std::string("Paste Failed"));
        // Each damaged block leaves the list at one row and raises the same "Paste Failed"
        // message.
        QCOMPARE(m_window->tables.prompt.shown().back().text, std::string("Failed to get Clipboard data!"));
    }
}

void InventoryViewTest::editCommandsFollowFocus()
{
    auto* frame = m_window->frame.get();
    auto* serial = Child<COXMaskedEdit>("SerialNumber");
    serial->setFocus();
    serial->setText("ABC");
    serial->selectAll();
    frame->UpdateCommandStates();
    // In a text field, Copy follows the text selection, and the bond-only Detail command stays
    // disabled.
    QVERIFY(frame->Action(cmd::EditCopy)->isEnabled());
    QVERIFY(!frame->Action(cmd::EditDetail)->isEnabled());
    frame->RunCommand(cmd::EditCut);
    QCOMPARE(serial->text(), QString());
    // Cut empties the field and puts its text on the clipboard; with nothing left to select, Copy
    // turns off.
    QCOMPARE(QApplication::clipboard()->text(), QString("ABC"));
    frame->UpdateCommandStates();
    QVERIFY(!frame->Action(cmd::EditCopy)->isEnabled());
    // On the list the commands act on bonds: nothing selected, nothing to copy.
    View()->List()->setFocus();
    // The empty list has no bonds to copy, select or sort.
    frame->UpdateCommandStates();
    QVERIFY(!frame->Action(cmd::EditCopy)->isEnabled());
    QVERIFY(!frame->Action(cmd::EditSelectAll)->isEnabled());
    QVERIFY(!frame->Action(cmd::Sort)->isEnabled());
    // A button has neither rules: everything is disabled.
    Child<QComboBox>("Series")->setFocus();
    // A combo box with the focus takes no paste.
    frame->UpdateCommandStates();
    QVERIFY(!frame->Action(cmd::EditPaste)->isEnabled());
}

void InventoryViewTest::editCommandsFollowTheTextSelection()
{
    CMainFrame* frame = m_window->frame.get();
    auto* serial = Child<QLineEdit>("SerialNumber");
    serial->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(serial->hasFocus(), tv::test::WaitBoundMs);
    QTest::keyClicks(serial, "Q123");
    // The toolbar follows the selection at once, before any menu is opened.
    QTRY_VERIFY_WITH_TIMEOUT(!frame->Action(cmd::EditCut)->isEnabled(), tv::test::WaitBoundMs);
    // Typing leaves the caret after "Q123" with no selection, so Cut is off until the text is
    // selected.
    serial->selectAll();
    QTRY_VERIFY_WITH_TIMEOUT(frame->Action(cmd::EditCut)->isEnabled(), tv::test::WaitBoundMs);
    QVERIFY(frame->Action(cmd::EditDelete)->isEnabled());
    // A menu opened from the keyboard takes the focus to the menu bar; the commands still act on
    // the field.
    QTest::keyClick(serial, Qt::Key_E, Qt::AltModifier);
    // The focus is put on the menu bar explicitly, so the check below runs while the field has
    // lost it.
    frame->menuBar()->setFocus(Qt::MenuBarFocusReason);
    frame->UpdateCommandStates();
    for (int id : {cmd::EditCut, cmd::EditCopy, cmd::EditDelete, cmd::EditSelectAll})
        QVERIFY2(frame->Action(id)->isEnabled(), qPrintable(frame->Action(id)->text()));
    // Any menu still open is closed before Copy is run.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    frame->RunCommand(cmd::EditCopy);
    QCOMPARE(QApplication::clipboard()->text(), QString("Q123"));
}

void InventoryViewTest::deferredInterestEditing()
{
    for (const char* issue : {"011990", "011991"})
        AddBond("MM Bond", "", issue);
    View()->List()->SelectRow(0, false);
    m_window->tables.prompt.SetNextAnswer(Answer::Yes);
    // Deleting one bond leaves an inventory change for Ctrl+Z to undo at the end of the test.
    View()->DeleteSelectedBonds();
    QCOMPARE(Rows(), 1);
    auto* series = Child<QComboBox>("Series");
    series->setCurrentText("R Bond");
    emit series->activated(series->currentIndex());
    auto* deferred = Child<COXNumericEdit>("DeferredInterest");
    deferred->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(deferred->hasFocus(), tv::test::WaitBoundMs);
    deferred->SetValue(12.5);
    deferred->selectAll();
    QTest::keyClick(deferred, Qt::Key_X, Qt::ControlModifier);
    // Cutting the whole field copies the value with two decimals, "12.50", and sets the value to
    // zero.
    QCOMPARE(QApplication::clipboard()->text(), QString("12.50"));
    QCOMPARE(deferred->GetValue(), 0.0);
    QTest::keyClick(deferred, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(deferred->GetValue(), 12.5);
    deferred->selectAll();
    m_window->frame->RunCommand(cmd::EditDelete);
    QCOMPARE(deferred->GetValue(), 0.0);
    QTest::keyClicks(deferred, "7.25");
    deferred->selectAll();
    m_window->frame->RunCommand(cmd::EditCut);
    QCOMPARE(QApplication::clipboard()->text(), QString("7.25"));
    QCOMPARE(deferred->GetValue(), 0.0);
    // Part of the digits: the rest stays.
    deferred->SetValue(1234.5);
    // 1234.5 is displayed with a separator, so characters 0 to 2 cover "1," and deleting them
    // leaves 234.5.
    deferred->setSelection(0, 2); // "1,"
    m_window->frame->RunCommand(cmd::EditDelete);
    QCOMPARE(deferred->GetValue(), 234.5);
    // Undo from this field undoes the last inventory change, as from the others.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->frame->Action(cmd::EditUndo)->isEnabled(), tv::test::WaitBoundMs);
    QTest::keyClick(deferred, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Rows(), 2);
    // A read-only total keeps its text when cut.
    auto* total = Child<QLineEdit>("TotalBonds");
    // A read-only total copies its text when cut, but the text stays in the field.
    total->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(total->hasFocus(), tv::test::WaitBoundMs);
    total->selectAll();
    m_window->frame->RunCommand(cmd::EditCut);
    QCOMPARE(total->text(), QString("2"));
    QCOMPARE(QApplication::clipboard()->text(), QString("2"));
}

void InventoryViewTest::focusAlwaysOnAVisibleControl()
{
    // A new inventory: typing goes into its first control.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), Child<QWidget>("PricingDate"), tv::test::WaitBoundMs);
    // After a bond with a serial number, Shift+Tab from the list never rests on the hidden trap.
    AddBond("MM Bond", "A1", "011990");
    // After an add with a serial number, the focus returns to the serial number field.
    QCOMPARE(QApplication::focusWidget(), Child<QWidget>("SerialNumber"));
    View()->List()->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(View()->List()->hasFocus(), tv::test::WaitBoundMs);
    QTest::keyClick(View()->List(), Qt::Key_Backtab);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QVERIFY(focus != Child<QWidget>("FocusTrap"));
    // The Shift+Tab from the list must reach a widget lying inside the view, not the hidden
    // FocusTrap.
    QVERIFY(View()->rect().contains(focus->geometry()));
}

void InventoryViewTest::menusFollowTheParts()
{
    CMainFrame* frame = m_window->frame.get();
    QStringList titles;
    QMenu* edit = nullptr;
    for (QAction* action : frame->menuBar()->actions()) {
        titles << action->text();
        if (action->text() == "&Edit")
            edit = action->menu();
    }
    // The menu bar titles are compared in order, ampersand mnemonics included.
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Reports", "&Tools", "&Window", "&Help"}));
    QVERIFY(edit);
    auto* bond = edit->findChild<QMenu*>("BondMenu");
    QVERIFY(bond);
    // The bond menu is a submenu of Edit, found by its object name; each of its actions carries
    // its command id as data.
    QVERIFY(edit->actions().contains(bond->menuAction()));
    QList<int> ids;
    for (QAction* action : bond->actions())
        if (!action->isSeparator())
            ids << action->data().toInt();
    QCOMPARE(ids, QList<int>({cmd::EditDetail, cmd::MarkCashed, cmd::MarkExchanged, cmd::Sort}));
    QCOMPARE(frame->Action(cmd::EasyInventory)->statusTip(), QString("Create a quick inventory"));
    QCOMPARE(frame->Action(cmd::EasyInventory)->toolTip(), QString("Easy Inventory Builder..."));
    QCOMPARE(frame->Action(cmd::Sort)->statusTip(), QString("Sort the active inventory"));
    QCOMPARE(frame->Action(cmd::Sort)->toolTip(), QString("Sort..."));
    // The list's menu, from a right click on the column titles too, spells its own text.
    QStringList texts;
    // The header's context menu runs its own loop, so its actions are read and the menu is closed
    // from a timer that fires inside that loop.
    QTimer::singleShot(0, [&texts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                texts << action->text();
            menu->close();
        }
    });
    QHeaderView* header = View()->List()->horizontalHeader();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), header->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(header->viewport(), &request);
    QVERIFY(texts.contains("Mark as Ca&shed..."));
}

void InventoryViewTest::pastedSerialNumberIsUpperCase()
{
    auto* serial = Child<QLineEdit>("SerialNumber");
    serial->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(serial->hasFocus(), tv::test::WaitBoundMs);
    QApplication::clipboard()->setText("c123");
    // Both paste keys, Ctrl+V and Shift+Insert, turn the pasted serial number to upper case.
    QTest::keyClick(serial, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(serial->text(), QString("C123"));
    serial->clear();
    QTest::keyClick(serial, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(serial->text(), QString("C123"));
}

void InventoryViewTest::legendFollowsSelection()
{
    AddBond("MM Bond", "S0", "011990");
    AddBond("MM Bond", "S1", "012026"); // too new to cash
    CTallyvestListCtrl* list = View()->List();
    list->setFocus();
    list->SelectRow(0);
    // The Down arrow moves the selection to the 2026 bond, whose note starts with "NE"; the legend
    // bar then shows that entry.
    QTest::keyClick(list, Qt::Key_Down);
    const QString note = Cell(1, tv::SortNote);
    QVERIFY(note.startsWith("NE"));
    QCOMPARE(m_window->frame->legendEntry(), 6);
    QVERIFY(m_window->frame->LegendBar()->Text().startsWith("NE - bond is Not yet Eligible"));
}

void InventoryViewTest::listKeepsItsScrollAsItTakesTheFocus_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("a click on the last row") << true;
    QTest::newRow("Tab") << false;
}

// The list, scrolled to its last row after the bonds were added, has never had the focus. A
// click gives it the focus and selects the row under the pointer; Tab gives it the focus
// without scrolling it away.
void InventoryViewTest::listKeepsItsScrollAsItTakesTheFocus()
{
    QFETCH(bool, byClick);
    // Thirty rows are enough to give the list a vertical scroll bar, which the wait below depends
    // on.
    const int count = 30;
    for (int i = 0; i < count; ++i)
        AddBond("MM Bond", QString("S%1").arg(i), "011990");
    CTallyvestListCtrl* list = View()->List();
    QCOMPARE(list->RowCount(), count);
    QVERIFY(!list->hasFocus());
    QScrollBar* scroll = list->verticalScrollBar();
    // The test waits for the list to finish scrolling to its last row after the adds.
    QTRY_VERIFY_WITH_TIMEOUT(scroll->maximum() > 0 && scroll->value() == scroll->maximum(), tv::test::WaitBoundMs);
    const int scrolled = scroll->value();
    if (byClick) {
        const QRect lastRow = list->visualRect(list->Model()->RowIndex(count - 1));
        // The last row must lie inside the viewport for the click to land on it.
        QVERIFY(list->viewport()->rect().contains(lastRow));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, lastRow.center());
        QVERIFY(list->hasFocus());
        QCOMPARE(list->SelectedCount(), 1);
        QCOMPARE(Cell(list->FirstSelectedRow(), tv::SortSerialNumber), QString("S%1").arg(count - 1));
    } else {
        list->setFocus(Qt::TabFocusReason);
        QVERIFY(list->hasFocus());
        // With Tab the current row stays within view.
        QVERIFY(list->viewport()->rect().contains(list->visualRect(list->selectionModel()->currentIndex())));
    }
    // Either way of taking the focus leaves the scroll position exactly where the adds left it.
    QCOMPARE(scroll->value(), scrolled);
}

void InventoryViewTest::columnWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("largeFonts");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expected");
    QTest::newRow("800 series") << 800 << false << 0 << 41;
    QTest::newRow("800 note") << 800 << false << 11 << 41;
    QTest::newRow("400 serial minimum") << 400 << false << 2 << 94;
    QTest::newRow("400 serial large fonts") << 400 << true << 2 << 109;
}

void InventoryViewTest::columnWidths()
{
    QFETCH(int, width);
    QFETCH(bool, largeFonts);
    QFETCH(int, column);
    QFETCH(int, expected);
    // ColumnWidths takes the list's total width and the large-fonts flag and gives one width per
    // column. Each row checks a single entry of it.
    QCOMPARE(CTallyvestListCtrl::ColumnWidths(width, largeFonts).at(column), expected);
}

void InventoryViewTest::saveAndOpen()
{
    AddBond("MM Bond", "S0", "011990");
    AddBond("R Bond", "S1", "011970", 3);
    const QString path = m_window->dir.filePath("mine.tvx");
    m_window->dialogs.SetNextFileName(path);
    m_window->frame->RunCommand(cmd::FileSave);
    // The save dialog is offered "Untitled 1" as the name of a new inventory.
    QCOMPARE(m_window->dialogs.asked.value(0), QString("Untitled 1"));
    QVERIFY(!View()->GetDocument().IsModified());
    QCOMPARE(View()->ChildFrame()->windowTitle(), QString("mine.tvx"));
    m_window->frame->RunCommand(cmd::FileClose);
    // The close may finish after RunCommand returns, so the test waits, up to the harness's bound,
    // until no documents remain.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->documents->Count(), 0, tv::test::WaitBoundMs);
    // With no document open, FileSave is still present but disabled.
    QVERIFY(m_window->frame->Action(cmd::FileSave) && !m_window->frame->Action(cmd::FileSave)->isEnabled());
    tv::CTallyvestDoc* doc = m_window->documents->OpenDocument(path);
    QVERIFY(doc);
    CTallyvestView* view = m_window->documents->ViewOf(*doc);
    QCOMPARE(view->List()->RowCount(), 2);
    QCOMPARE(m_window->documents->RecentFiles().First(), path);
    // A modified inventory asks before it closes; Cancel keeps it open.
    view->GetDocument().SetModifiedFlag(true);
    // The flag is set by hand so that closing asks to save, and Cancel keeps the inventory open.
    m_window->tables.prompt.SetNextAnswer(Answer::Cancel);
    m_window->frame->RunCommand(cmd::FileClose);
    QVERIFY(!m_window->tables.prompt.shown().empty());
    QCOMPARE(m_window->tables.prompt.shown().back().text, "Save changes to " + path.toStdString() + "?");
    QCOMPARE(m_window->documents->Count(), 1);
}

void InventoryViewTest::openOffersBackups()
{
    // Every save writes NAME.tvx.bak beside the inventory; File, Open offers it, and it opens as an
    // inventory.
    AddBond("MM Bond", "S0", "011990");
    // Saving writes "mine.tvx.bak" beside "mine.tvx", and the backup is then chosen in File Open.
    const QString path = m_window->dir.filePath("mine.tvx");
    m_window->dialogs.SetNextFileName(path);
    m_window->frame->RunCommand(cmd::FileSave);
    QVERIFY(QFileInfo::exists(path + ".bak"));
    m_window->dialogs.SetNextFileName(path + ".bak");
    m_window->frame->RunCommand(cmd::FileOpen);
    // The open dialog gets all three filters in one string, joined by ";;".
    QCOMPARE(m_window->dialogs.openFilters, QStringList{"Tallyvest Files (*.tvx);;Backups (*.bak);;All files (*)"});
    QCOMPARE(m_window->documents->Count(), 2);
    // The backup is the document opened last, so it comes at the back of the list.
    tv::CTallyvestDoc* backup = m_window->documents->Documents().back();
    QCOMPARE(backup->GetTitle(), std::string("mine.tvx.bak"));
    QCOMPARE(m_window->documents->ViewOf(*backup)->List()->RowCount(), 1);
    QVERIFY(m_window->tables.prompt.shown().empty());
}

void InventoryViewTest::smallWindowScrolls()
{
    CChildFrame* child = View()->ChildFrame();
    child->showNormal();
    // At 400 × 200 the form no longer fits, so the scroll area gains both scroll bars instead of
    // squeezing the controls.
    child->resize(400, 200);
    auto* scroll = child->findChild<QScrollArea*>("ViewScrollArea");
    QVERIFY(scroll);
    QTRY_VERIFY_WITH_TIMEOUT(scroll->horizontalScrollBar()->maximum() > 0, tv::test::WaitBoundMs);
    QTRY_VERIFY_WITH_TIMEOUT(scroll->verticalScrollBar()->maximum() > 0, tv::test::WaitBoundMs);
    // Every control lies inside the scrolled form.
    for (const char* name : {"IssueDate", "TotalValue"}) {
        auto* widget = View()->findChild<QWidget*>(name);
        QVERIFY(View()->rect().contains(widget->geometry()));
    }
    // At 1000 × 600 the whole form fits, and both scroll bars lose their range.
    child->resize(1000, 600);
    QTRY_COMPARE_WITH_TIMEOUT(scroll->horizontalScrollBar()->maximum(), 0, tv::test::WaitBoundMs);
    QTRY_COMPARE_WITH_TIMEOUT(scroll->verticalScrollBar()->maximum(), 0, tv::test::WaitBoundMs);
}

void InventoryViewTest::placementKeepsTheRestoredRectangle_data()
{
    QTest::addColumn<int>("showCmd");
    QTest::newRow("maximised") << ShowCmd::Maximized;
    QTest::newRow("minimised") << ShowCmd::Minimized;
    QTest::newRow("normal") << ShowCmd::Normal;
}

void InventoryViewTest::placementKeepsTheRestoredRectangle()
{
    QFETCH(int, showCmd);
    auto* child = View()->ChildFrame();
    QVERIFY(child);
    // The rectangle is set while the window is normal, so it becomes the restored rectangle before
    // maximising or minimising.
    child->showNormal();
    child->setGeometry(30, 20, 640, 360);
    if (showCmd == ShowCmd::Maximized)
        child->showMaximized();
    else if (showCmd == ShowCmd::Minimized)
        child->showMinimized();
    View()->SaveWindowPlacement();
    // SaveWindowPlacement writes the record to the profile under ChildWnd/WindowPlacement;
    // FromBytes reads it back and fails the QVERIFY if it cannot.
    const auto saved = WindowPlacement::FromBytes(m_window->profile->GetBinary("ChildWnd", "WindowPlacement"));
    QVERIFY(saved);
    QCOMPARE(static_cast<int>(saved->showCmd), showCmd);
    QCOMPARE(saved->NormalRect(), QRect(30, 20, 640, 360));
    // The next window gets that rectangle back (maximised windows restore to it).
    CTallyvestView* next = m_window->NewInventory();
    // A new window built after the save opens with the saved size once it is shown normally.
    auto* nextChild = next->ChildFrame();
    nextChild->showNormal();
    QCOMPARE(nextChild->size(), QSize(640, 360));
}

void InventoryViewTest::emptyPlacementRecordGivesTheDefault()
{
    // The record holds only a show command; its rectangle is left as constructed.
    WindowPlacement empty;
    empty.showCmd = ShowCmd::Maximized;
    m_window->profile->WriteBinary("ChildWnd", "WindowPlacement", empty.ToBytes());
    CTallyvestView* next = m_window->NewInventory();
    auto* child = next->ChildFrame();
    child->showNormal();
    const ChildPlacement placement = DefaultChildPlacement(CurrentScreen());
    // Such a record gives the default placement for the current screen, clamped into the parent
    // area, and only the size is compared.
    const QRect expected = ClampToArea(QRect(0, 0, placement.width, placement.height), child->parentWidget()->rect());
    QCOMPARE(child->size(), expected.size());
}

QTEST_MAIN(InventoryViewTest)
#include "InventoryViewTest.moc"
