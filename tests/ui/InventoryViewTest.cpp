#include "InventoryWindow.h"

#include "ui/BondClipboard.h"
#include "ui/BondTableModel.h"
#include "ui/CommandIds.h"
#include "ui/LegendBar.h"
#include "ui/OXMaskedEdit.h"
#include "ui/OXNumericEdit.h"
#include "ui/TallyvestListCtrl.h"

#include "document/BondArchive.h"
#include "engine/Month.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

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
    void deferredTotalFollowsCurrentIncomeBonds();
    void listAndTotalsCarryEachFigure();
    void pricingDate_data();
    void pricingDate();
    void todayButton();
    void headerClickSorts();
    void deleteAndUndo();
    void copyPasteBetweenInventories();
    void damagedClipboardAddsNothing();
    void editCommandsFollowFocus();
    void legendFollowsSelection();
    void columnWidths_data();
    void columnWidths();
    void saveAndOpen();

private:
    CTallyvestView* View() const { return m_view; }
    template <typename T> T* Child(const char* name) const { return m_view->findChild<T*>(name); }
    COXMaskedEdit* IssueDate() const { return Child<COXMaskedEdit>("IssueDate"); }
    void AddBond(const QString& series, const QString& serial, const QString& issue, double deferred = 0);
    int Rows() const { return m_view->List()->RowCount(); }
    QString Cell(int row, int column) const { return m_view->List()->Model()->index(row, column).data().toString(); }

    std::unique_ptr<InventoryWindow> m_window;
    CTallyvestView* m_view = nullptr;
};

void InventoryViewTest::init()
{
    QApplication::clipboard()->clear();
    m_window = std::make_unique<InventoryWindow>();
    m_view = m_window->NewInventory();
    QVERIFY(m_view);
    QVERIFY(QTest::qWaitForWindowActive(m_window->frame.get()));
}

void InventoryViewTest::cleanup()
{
    m_view = nullptr;
    m_window.reset();
}

void InventoryViewTest::AddBond(const QString& series, const QString& serial, const QString& issue, double deferred)
{
    auto* combo = Child<QComboBox>("Series");
    combo->setCurrentText(series);
    emit combo->activated(combo->currentIndex());
    if (deferred > 0)
        Child<COXNumericEdit>("DeferredInterest")->SetValue(deferred);
    Child<COXMaskedEdit>("SerialNumber")->setText(serial);
    IssueDate()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(IssueDate(), issue);
}

void InventoryViewTest::sixthDigitAddsTheBond()
{
    IssueDate()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(IssueDate(), "03200");
    QCOMPARE(Rows(), 0);
    QTest::keyClick(IssueDate(), '4');
    QCOMPARE(Rows(), 1);
    QCOMPARE(Cell(0, 0), QString("MM"));
    QCOMPARE(Cell(0, 1), QString("$50"));
    QCOMPARE(Cell(0, 3), QString("03/2004"));
    QCOMPARE(IssueDate()->GetText(), QString("  /    "));
    QVERIFY(IssueDate()->hasFocus());
    QCOMPARE(Child<QLineEdit>("TotalBonds")->text(), QString("1"));
    QVERIFY(View()->GetDocument().IsModified());
}

void InventoryViewTest::tabAddsShiftTabDoesNot()
{
    IssueDate()->setFocus(Qt::TabFocusReason);
    IssueDate()->SetText("05/1999");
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
    if (IssueDate()->hasFocus())
        QTest::keyClick(IssueDate(), Qt::Key_Tab);
    QCOMPARE(Rows(), 0);
    const auto& shown = m_window->tables.prompt.shown();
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
    QCOMPARE(Child<COXNumericEdit>("DeferredInterest")->GetValue(), 0.0);
    QCOMPARE(Child<QLineEdit>("SerialNumber")->text(), QString());
    QCOMPARE(Cell(0, 2), serial);
}

void InventoryViewTest::seriesChoiceFillsDenominations()
{
    auto* series = Child<QComboBox>("Series");
    auto* denominations = Child<QComboBox>("Denomination");
    auto* deferred = Child<COXNumericEdit>("DeferredInterest");
    QCOMPARE(series->currentText(), QString("MM Bond"));
    QVERIFY(deferred->isReadOnly());
    series->setCurrentText("R Bond");
    emit series->activated(series->currentIndex());
    QVERIFY(!deferred->isReadOnly());
    deferred->SetValue(7.25);
    series->setCurrentText("RR Bond");
    emit series->activated(series->currentIndex());
    QCOMPARE(deferred->GetValue(), 7.25);
    QCOMPARE(View()->currentSeries, std::string("RR"));
    series->setCurrentText("Thrift Note");
    emit series->activated(series->currentIndex());
    QStringList items;
    for (int i = 0; i < denominations->count(); ++i)
        items << denominations->itemText(i);
    QCOMPARE(items, QStringList({"25", "50", "75", "100"}));
    QCOMPARE(denominations->currentText(), QString("25"));
    QCOMPARE(View()->currentDenomination, 25);
    QCOMPARE(deferred->GetValue(), 0.0);
    QVERIFY(deferred->isReadOnly());
    series->setCurrentText("M Bond");
    emit series->activated(series->currentIndex());
    denominations->setCurrentText("1,000");
    emit denominations->activated(denominations->currentIndex());
    QCOMPARE(View()->currentDenomination, 1000);
}

void InventoryViewTest::listAndTotalsCarryEachFigure()
{
    // Real rows for MM bonds of 01/2001 priced for 12/2026: $31.25 per $25, $30.00 a year before.
    m_window->tables.WriteMMRows(tv::MonthIndex(2001, 1), tv::MonthIndex(2026, 12), 31.25, 30.00);
    AddBond("MM Bond", "P1", "012001");
    AddBond("MM Bond", "P2", "012001");
    QCOMPARE(Rows(), 2);
    QCOMPARE(Cell(0, 1), QString("$50"));
    const QStringList figures{Cell(0, 4), Cell(0, 5), Cell(0, 6)}; // price, interest, value
    QCOMPARE(figures, QStringList({"$25.00", "$37.50", "$62.50"}));
    QCOMPARE(Child<QLineEdit>("TotalPrice")->text(), QString("$50.00"));
    QCOMPARE(Child<QLineEdit>("TotalInterest")->text(), QString("$75.00"));
    QCOMPARE(Child<QLineEdit>("TotalValue")->text(), QString("$125.00"));
}

void InventoryViewTest::deferredTotalFollowsCurrentIncomeBonds()
{
    auto* total = Child<QLineEdit>("TotalDeferred");
    auto* header = View()->List()->Model();
    QVERIFY(!total->isVisibleTo(View()));
    QVERIFY(!Child<QLineEdit>("TotalYtd")->isVisibleTo(View()));
    QCOMPARE(header->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QString("\nInterest"));
    AddBond("R Bond", "", "011970", 12.5);
    QVERIFY(total->isVisibleTo(View()));
    QCOMPARE(total->text(), QString("$12.50"));
    QCOMPARE(Cell(0, 5), QString("[$12.50]"));
    QCOMPARE(header->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Interest\n[Deferred]"));
    View()->List()->SelectRow(0);
    m_window->tables.prompt.SetNextAnswer(Answer::Yes);
    View()->DeleteSelectedBonds();
    QCOMPARE(Rows(), 0);
    QVERIFY(!total->isVisibleTo(View()));
    QVERIFY(!Child<QLineEdit>("TotalYtd")->isVisibleTo(View()));
    QCOMPARE(header->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QString("\nInterest"));
}

void InventoryViewTest::pricingDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("pricingDate");
    QTest::addColumn<QString>("caption");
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
    View()->GetDocument().SetModifiedFlag(false);
    auto* field = Child<COXMaskedEdit>("PricingDate");
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, typed); // the sixth digit moves on and applies the date
    QCOMPARE(View()->GetDocument().pricingDate, pricingDate);
    QCOMPARE(field->GetText(), QString::fromStdString(tv::MonthToText(pricingDate)));
    const auto& shown = m_window->tables.prompt.shown();
    QCOMPARE(shown.empty() ? QString() : QString::fromStdString(shown.back().caption), caption);
    const bool changed = pricingDate != tv::MonthIndex(2026, 12);
    QCOMPARE(View()->GetDocument().IsModified(), changed);
    QCOMPARE(Child<QPushButton>("Today")->isEnabled(), changed);
}

void InventoryViewTest::todayButton()
{
    QVERIFY(!Child<QPushButton>("Today")->isEnabled());
    View()->GetDocument().pricingDate = tv::MonthIndex(2001, 1);
    View()->OnToday();
    QCOMPARE(View()->GetDocument().pricingDate, tv::MonthIndex(2026, 12));
    QVERIFY(!Child<QPushButton>("Today")->isEnabled());
}

void InventoryViewTest::headerClickSorts()
{
    AddBond("MM Bond", "B2", "011990");
    AddBond("MM Bond", "C3", "011991");
    AddBond("MM Bond", "A1", "011992");
    auto* header = View()->List()->horizontalHeader();
    const auto clickSection = [header](int column) {
        const int x = header->sectionViewportPosition(column) + 5;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    };
    clickSection(2);
    QCOMPARE(QStringList({Cell(0, 2), Cell(1, 2), Cell(2, 2)}), QStringList({"A1", "B2", "C3"}));
    clickSection(2);
    QCOMPARE(QStringList({Cell(0, 2), Cell(1, 2), Cell(2, 2)}), QStringList({"C3", "B2", "A1"}));
    clickSection(3);
    QCOMPARE(QStringList({Cell(0, 3), Cell(1, 3), Cell(2, 3)}), QStringList({"01/1990", "01/1991", "01/1992"}));
    // Undo brings back the order before the last sort.
    m_window->frame->RunCommand(cmd::EditUndo);
    QCOMPARE(QStringList({Cell(0, 2), Cell(1, 2), Cell(2, 2)}), QStringList({"C3", "B2", "A1"}));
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
    m_window->tables.prompt.SetNextAnswer(Answer::No);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(Rows(), 8);
    m_window->tables.prompt.SetNextAnswer(Answer::Yes);
    QTest::keyClick(list, Qt::Key_Delete);
    QVERIFY(!m_window->tables.prompt.shown().empty());
    QCOMPARE(m_window->tables.prompt.shown().back().caption, std::string("Confirm Delete"));
    QCOMPARE(Rows(), 5);
    QCOMPARE(QStringList({Cell(2, 2), Cell(4, 2)}), QStringList({"S3", "S6"}));
    m_window->frame->UpdateCommandStates();
    QVERIFY(m_window->frame->Action(cmd::EditUndo)->isEnabled());
    m_window->frame->RunCommand(cmd::EditUndo);
    QCOMPARE(Rows(), 8);
    QCOMPARE(Cell(7, 2), QString("S7"));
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
    list->SelectRow(5);
    list->SelectRow(1, true);
    list->SelectRow(3, true);
    list->SelectRow(6, true);
    m_window->frame->RunCommand(cmd::EditCopy);
    QVERIFY(ClipboardHasBonds());
    QCOMPARE(QApplication::clipboard()->text(), QString("kept text"));

    CTallyvestView* second = m_window->NewInventory();
    QVERIFY(second && second != View());
    second->GetDocument().pricingDate = tv::MonthIndex(2020, 1); // the late bond is too new for it
    second->List()->setFocus();
    m_window->frame->UpdateCommandStates();
    QVERIFY(m_window->frame->Action(cmd::EditPaste)->isEnabled());
    m_window->frame->RunCommand(cmd::EditPaste);
    CTallyvestListCtrl* target = second->List();
    QCOMPARE(target->RowCount(), 3);
    const auto cell = [target](int row) { return target->Model()->index(row, 2).data().toString(); };
    QCOMPARE(QStringList({cell(0), cell(1), cell(2)}), QStringList({"S1", "S3", "S5"}));

    // Cut removes the bonds from the first inventory; Undo brings them back.
    m_view->List()->setFocus();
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
    bond->CopyFrom(*View()->GetDocument().bondList->GetAt(0));
    list.AddTail(std::move(bond));
    std::string block = tv::BondListToBytes(list);
    for (const std::string& damaged : {block.substr(0, block.size() / 2), std::string("\x05\x00garbage", 9)}) {
        auto* data = new QMimeData;
        data->setData(BondClipboardMime, QByteArray(damaged.data(), static_cast<qsizetype>(damaged.size())));
        QApplication::clipboard()->setMimeData(data);
        View()->List()->setFocus();
        m_window->frame->RunCommand(cmd::EditPaste);
        QCOMPARE(Rows(), 1);
        QVERIFY(!m_window->tables.prompt.shown().empty());
        QCOMPARE(m_window->tables.prompt.shown().back().caption, std::string("Paste Failed"));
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
    QVERIFY(frame->Action(cmd::EditCopy)->isEnabled());
    QVERIFY(!frame->Action(cmd::EditDetail)->isEnabled());
    frame->RunCommand(cmd::EditCut);
    QCOMPARE(serial->text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QString("ABC"));
    frame->UpdateCommandStates();
    QVERIFY(!frame->Action(cmd::EditCopy)->isEnabled());
    // On the list the commands act on bonds: nothing selected, nothing to copy.
    View()->List()->setFocus();
    frame->UpdateCommandStates();
    QVERIFY(!frame->Action(cmd::EditCopy)->isEnabled());
    QVERIFY(!frame->Action(cmd::EditSelectAll)->isEnabled());
    QVERIFY(!frame->Action(cmd::Sort)->isEnabled());
    // A button has neither rules: everything is disabled.
    Child<QComboBox>("Series")->setFocus();
    frame->UpdateCommandStates();
    QVERIFY(!frame->Action(cmd::EditPaste)->isEnabled());
}

void InventoryViewTest::legendFollowsSelection()
{
    AddBond("MM Bond", "S0", "011990");
    AddBond("MM Bond", "S1", "012026"); // too new to cash
    CTallyvestListCtrl* list = View()->List();
    list->setFocus();
    list->SelectRow(0);
    QTest::keyClick(list, Qt::Key_Down);
    const QString note = Cell(1, 11);
    QVERIFY(note.startsWith("NE"));
    QCOMPARE(m_window->frame->legendEntry(), 6);
    QVERIFY(m_window->frame->LegendBar()->Text().startsWith("NE - bond is Not yet Eligible"));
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
    QCOMPARE(CTallyvestListCtrl::ColumnWidths(width, largeFonts).at(column), expected);
}

void InventoryViewTest::saveAndOpen()
{
    AddBond("MM Bond", "S0", "011990");
    AddBond("R Bond", "S1", "011970", 3);
    const QString path = m_window->dir.filePath("mine.tvx");
    m_window->dialogs.SetNextFileName(path);
    m_window->frame->RunCommand(cmd::FileSave);
    QCOMPARE(m_window->dialogs.asked.value(0), QString("Untitled 1"));
    QVERIFY(!View()->GetDocument().IsModified());
    QCOMPARE(View()->parentWidget()->windowTitle(), QString("mine.tvx"));
    m_window->frame->RunCommand(cmd::FileClose);
    QTRY_COMPARE(m_window->documents->Count(), 0);
    QVERIFY(m_window->frame->Action(cmd::FileSave) && !m_window->frame->Action(cmd::FileSave)->isEnabled());
    tv::CTallyvestDoc* doc = m_window->documents->OpenDocument(path);
    QVERIFY(doc);
    CTallyvestView* view = m_window->documents->ViewOf(*doc);
    QCOMPARE(view->List()->RowCount(), 2);
    QCOMPARE(m_window->documents->RecentFiles().First(), path);
    // A modified inventory asks before it closes; Cancel keeps it open.
    view->GetDocument().SetModifiedFlag(true);
    m_window->tables.prompt.SetNextAnswer(Answer::Cancel);
    m_window->frame->RunCommand(cmd::FileClose);
    QVERIFY(!m_window->tables.prompt.shown().empty());
    QCOMPARE(m_window->tables.prompt.shown().back().text, "Save changes to " + path.toStdString() + "?");
    QCOMPARE(m_window->documents->Count(), 1);
}

QTEST_MAIN(InventoryViewTest)
#include "InventoryViewTest.moc"
