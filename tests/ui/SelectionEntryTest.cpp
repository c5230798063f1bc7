// The inventory window never acts on a value or a bond the user did not choose: typed
// denominations, the selection across sorts and undo, repeated serial numbers, the delete question.
#include "DialogFixture.h"

#include "controls/OXMaskedEdit.h"
#include "controls/ParentWindow.h"
#include "ui/dialogs/AdvancedSortDialog.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/inventory/BondClipboard.h"
#include "ui/inventory/BondTableModel.h"
#include "ui/inventory/LegendBar.h"
#include "ui/shell/CommandIds.h"

#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QTest>

using namespace tv::ui;
using tv::Answer;

class SelectionEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The clipboard is emptied before each fixture is built, so the paste rows of
        // repeatedSerialNumber paste only what they copied or cut themselves and never a block
        // left by an earlier row.
        QApplication::clipboard()->clear();
        m_fixture = std::make_unique<DialogFixture>();
        // Key clicks and focus changes in the tests reach the view only once the fixture's frame
        // is the active window, so each row first waits for that, up to WaitBoundMs.
        QVERIFY(QTest::qWaitForWindowActive(m_fixture->frame.get(), tv::test::WaitBoundMs));
    }
    // Destroying the fixture here takes its windows and bonds with it, so the next init starts
    // from an empty inventory, which is why typedDenomination can expect a count of 1.
    void cleanup() { m_fixture.reset(); }

    void typedDenomination_data();
    void typedDenomination();
    void typedDenominationInEditDetail();
    void selectionFollowsItsBonds_data();
    void selectionFollowsItsBonds();
    void repeatedSerialNumber_data();
    void repeatedSerialNumber();
    void deleteQuestionNamesOneBond();
    void newRowScrolledWhollyIntoView();
    void legendStaysCurrent();

private:
    // Valid only between init and cleanup, while m_fixture holds a fixture.
    DialogFixture& F() { return *m_fixture; }
    CTallyvestView* View() { return F().view; }
    template <typename T> T* Child(const char* name) { return View()->findChild<T*>(name); }
    // Reads the serial-number column through the view's model, so a row number means a position on
    // screen: after a sort the same row number can name another bond.
    QString Serial(int row) { return View()->List()->Model()->index(row, tv::SortSerialNumber).data().toString(); }
    // The serials come in SelectedRows order, which a sort changes, so callers sort the list
    // before they compare a before and an after.
    QStringList SelectedSerials()
    {
        QStringList serials;
        for (int row : View()->List()->SelectedRows())
            serials << Serial(row);
        return serials;
    }
    void ChooseSeries(const QString& name)
    {
        auto* combo = Child<QComboBox>("Series");
        combo->setCurrentText(name);
        // QComboBox emits activated only for a user's choice, not for setCurrentText, so the test
        // emits it itself to make the view react as to a pick.
        emit combo->activated(combo->currentIndex());
    }
    // Types into the entry strip and leaves the issue date by Tab.
    void TypeBond(const QString& serial, const QString& issue)
    {
        Child<COXMaskedEdit>("SerialNumber")->setText(serial);
        auto* issueDate = Child<COXMaskedEdit>("IssueDate");
        // The issue date gets focus as if by Tab and is typed key by key through the masked edit;
        // finishing it is what adds the bond, as the counts in typedDenomination and
        // repeatedSerialNumber show.
        issueDate->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(issueDate, issue);
    }

    std::unique_ptr<DialogFixture> m_fixture;
};

// Each row picks a series, activates `before`, types `typed` into the box and expects the box to
// show `after` and the view to hold `dollars`; typed text that is no denomination of the series
// keeps `before`, as in the V 25, V 2, Thrift Note 30 and letters rows, and shown amounts carry a
// thousands comma, so typing 1000 and typing 1,000 both show 1,000 and give 1000.
void SelectionEntryTest::typedDenomination_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("before"); // the item chosen before typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("dollars");
    QTest::newRow("MM 50, not 500") << "MM Bond"
                                    << "200"
                                    << "50"
                                    << "50" << 50;
    QTest::newRow("MM 1000 is 1,000, not 100") << "MM Bond"
                                               << "50"
                                               << "1000"
                                               << "1,000" << 1000;
    QTest::newRow("MM 1,000 with its comma") << "MM Bond"
                                             << "50"
                                             << "1,000"
                                             << "1,000" << 1000;
    QTest::newRow("MM 500") << "MM Bond"
                            << "50"
                            << "500"
                            << "500" << 500;
    QTest::newRow("V 25 is no V denomination") << "V Bond"
                                               << "75"
                                               << "25"
                                               << "75" << 75;
    QTest::newRow("V 2 alone changes nothing") << "V Bond"
                                               << "75"
                                               << "2"
                                               << "75" << 75;
    QTest::newRow("M 10") << "M Bond"
                          << "50"
                          << "10"
                          << "10" << 10;
    QTest::newRow("M 10000") << "M Bond"
                             << "50"
                             << "10000"
                             << "10,000" << 10000;
    QTest::newRow("Thrift Note 30") << "Thrift Note"
                                    << "50"
                                    << "30"
                                    << "50" << 50;
    QTest::newRow("letters") << "R Bond"
                             << "1,000"
                             << "ab"
                             << "1,000" << 1000;
    QTest::newRow("R 5000") << "R Bond"
                            << "500"
                            << "5000"
                            << "5,000" << 5000;
}

void SelectionEntryTest::typedDenomination()
{
    QFETCH(QString, series);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, dollars);
    ChooseSeries(series);
    auto* combo = Child<QComboBox>("Denomination");
    combo->setCurrentText(before);
    emit combo->activated(combo->currentIndex());
    // Confirms the starting choice took effect, so a wrong result after typing comes from the
    // typing and not from the setup.
    QCOMPARE(combo->currentText(), before);
    combo->setFocus();
    // keyClicks sends one key at a time, so the prefixes 1, 10 and 100 pass through the box before
    // 1000 is complete; the rows check that none of them settles early and that 50 does not grow
    // into 500.
    QTest::keyClicks(combo, typed);
    QCOMPARE(combo->currentText(), after);
    // The view's own value must match the text the box shows, in whole dollars: 1,000 on screen is
    // 1000 here.
    QCOMPARE(View()->EntryDenomination(), dollars);
    // The bond is added with the denomination the box shows.
    if (series == "MM Bond" || series == "V Bond") { // both were sold in 1999
        // An empty serial number is accepted without a question (see repeatedSerialNumber), so
        // this adds exactly one bond to the empty inventory.
        TypeBond("", "011999");
        QCOMPARE(F().Doc().GetBondList().GetCount(), 1);
        QCOMPARE(F().Bond(0).denomination, dollars);
    }
}

// Opens the edit dialog on a selected MM $50 bond: typing 1000 must choose 1,000 and mark the
// dialog changed, and a further 7 that makes no denomination must leave 1,000 chosen.
void SelectionEntryTest::typedDenominationInEditDetail()
{
    F().Add("MM", 50, "01/1999");
    F().Select({0});
    CEditDialog dialog(View());
    dialog.DenominationBox()->setFocus();
    QTest::keyClicks(dialog.DenominationBox(), "1000");
    QCOMPARE(dialog.DenominationBox()->currentText(), QString("1,000"));
    QVERIFY(dialog.IsChanged());
    QTest::keyClicks(dialog.DenominationBox(), "7");
    QCOMPARE(dialog.DenominationBox()->currentText(), QString("1,000"));
}

// `action` is one or two clicks on the issue-date header, the Advanced Sort dialog keyed on issue
// date, or undo of a serial-number sort; `selected` names the bonds to select, and the empty row
// checks that the selection mark stays at -1.
void SelectionEntryTest::selectionFollowsItsBonds_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("selected"); // before the action, the first one current
    QTest::newRow("header click") << "header" << QStringList{"R5001R"};
    QTest::newRow("header click, three bonds") << "header" << QStringList{"C3", "R5001R", "A1"};
    QTest::newRow("header click twice") << "header twice" << QStringList{"B2", "S1002MM"};
    QTest::newRow("Sort dialog") << "dialog" << QStringList{"A1", "D4"};
    QTest::newRow("undo of a sort") << "undo" << QStringList{"S1002MM", "D4"};
    QTest::newRow("nothing selected") << "header" << QStringList{};
}

void SelectionEntryTest::selectionFollowsItsBonds()
{
    QFETCH(QString, action);
    QFETCH(QStringList, selected);
    // Issue months in another order than the serial numbers, and two bonds just alike.
    F().Add("MM", 100, "05/1995", tv::BondStatus::Active, "", 0, "S1002MM");
    // Add returns an error text, empty on success, so this asserts that the V bond is accepted.
    QCOMPARE(F().Add("V", 500, "01/1999", tv::BondStatus::Active, "", 0, "R5001R"), std::string());
    F().Add("MM", 100, "03/1992", tv::BondStatus::Active, "", 0, "C3");
    F().Add("MM", 100, "07/2001", tv::BondStatus::Active, "", 0, "A1");
    F().Add("MM", 100, "02/1991", tv::BondStatus::Active, "", 0, "B2");
    F().Add("MM", 50, "01/1993", tv::BondStatus::Active, "", 0, "D4");
    F().Add("MM", 50, "01/1993", tv::BondStatus::Active, "", 0, "D4");
    CTallyvestListCtrl* list = View()->List();
    list->setFocus();
    // For the undo row the bonds are first sorted by serial number, so undoing that sort must
    // bring back the order of adding, with S1002MM in row 0, as checked after the undo.
    if (action == "undo")
        F().Doc().SortBonds(tv::SortSerialNumber, tv::SortNone, tv::SortNone, false, false, false, false,
                            tv::ui::ParentOf(View()));
    // Starts from no selection and no mark, so only the rows chosen below are selected.
    list->SelectRows({}, -1);
    QString current;
    for (const QString& serial : selected) {
        for (int row = 0; row < list->RowCount(); ++row)
            if (Serial(row) == serial) {
                // The second of the two D4 bonds: its twin stays unselected.
                if (serial == "D4" && row + 1 < list->RowCount() && Serial(row + 1) == "D4")
                    ++row;
                // Adds the row to the selection without dropping the rows already selected.
                list->SelectRow(row, true);
                break;
            }
        // The first serial in the list becomes the current bond, whether or not it is a D4.
        if (current.isEmpty())
            current = serial;
    }
    if (!selected.isEmpty()) {
        for (int row = 0; row < list->RowCount(); ++row)
            if (Serial(row) == current && list->selectionModel()->isRowSelected(row)) {
                // NoUpdate moves the current index without touching the selection; requiring a
                // selected row skips the unselected D4 twin when D4 comes first, as in the Sort
                // dialog row.
                list->selectionModel()->setCurrentIndex(list->Model()->RowIndex(row), QItemSelectionModel::NoUpdate);
                break;
            }
    }
    // Sorted because a sort moves the rows, while the set of selected bonds must not change.
    QStringList before = SelectedSerials();
    before.sort();
    const auto bondOf = [this](int row) { return F().Doc().GetBondList().GetAt(row); };
    const tv::CBond* secondTwinBefore = nullptr;
    for (int row : list->SelectedRows())
        if (Serial(row) == "D4")
            secondTwinBefore = bondOf(row);
    // Both D4 bonds share 01/1993, so this value only records whether a D4 was selected: -1 when
    // none was.
    const int twinIssueBefore = secondTwinBefore ? secondTwinBefore->issueDate : -1;

    auto* header = list->horizontalHeader();
    const auto clickSection = [header](int column) {
        // Clicks 5 pixels inside the section's left edge, measured in the header's viewport, so it
        // lands on the issue-date header whatever the column widths and scrolling.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    };
    if (action.startsWith("header")) {
        clickSection(tv::SortIssueDate);
        if (action == "header twice")
            clickSection(tv::SortIssueDate);
        // By issue date S1002MM (05/1995) cannot be first in either direction, since B2 (02/1991)
        // is earlier and A1 (07/2001) is later, so this proves the click reordered the rows.
        QVERIFY(Serial(0) != "S1002MM"); // the rows did move
    } else if (action == "dialog") {
        CAdvancedSortDialog dialog(F().Doc(), View());
        dialog.KeyList(0)->setCurrentIndex(tv::SortIssueDate);
        // Accepting the dialog with issue date as its first key applies the sort.
        dialog.accept();
    } else {
        F().frame->RunCommand(tv::ui::cmd::EditUndo);
        QCOMPARE(Serial(0), QString("S1002MM")); // the order before the sort
    }
    QStringList after = SelectedSerials();
    after.sort();
    QCOMPARE(after, before);
    // The selection mark must follow the current bond to its new row and stay selected; with
    // nothing selected it stays -1.
    const int mark = list->SelectionMark();
    if (current.isEmpty()) {
        QCOMPARE(mark, -1);
    } else {
        QCOMPARE(Serial(mark), current);
        QVERIFY(list->selectionModel()->isRowSelected(mark));
    }
    if (twinIssueBefore >= 0) {
        // Only one of the two D4 bonds is selected, and it is the later one of the pair.
        int selectedTwin = -1, twins = 0;
        for (int row = 0; row < list->RowCount(); ++row)
            if (Serial(row) == "D4") {
                if (list->selectionModel()->isRowSelected(row))
                    selectedTwin = twins;
                ++twins;
            }
        // Twins are counted in row order from 0, so 1 means the second D4 row is the selected one.
        QCOMPARE(selectedTwin, 1);
    }
    // Delete takes exactly the chosen bonds.
    if (!selected.isEmpty()) {
        // The answer is queued before the command, so the confirmation it shows is answered Yes.
        F().tables.prompt.SetNextAnswer(Answer::Yes);
        F().frame->RunCommand(tv::ui::cmd::EditDelete);
        QStringList left;
        for (int row = 0; row < list->RowCount(); ++row)
            left << Serial(row);
        for (const QString& serial : selected)
            QVERIFY2(left.count(serial) == (serial == "D4" ? 1 : 0), qPrintable(serial));
        // Seven bonds were added, so for example selecting B2 and S1002MM must leave 5 rows.
        QCOMPARE(list->RowCount(), 7 - static_cast<int>(selected.size()));
    }
}

// `way` picks the entry path, `answers` are queued for the Duplicate Serial Number questions,
// `questions` is how many must be asked, and `bonds` is the final count; for example a copied A1
// and B2 pasted back are asked about once, and Yes makes 4 bonds while No leaves 2; A1 typed as a
// V bond is not asked about, since the existing A1 is an MM bond.
void SelectionEntryTest::repeatedSerialNumber_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QList<int>>("answers"); // Answer values given in order
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("bonds"); // after the attempt; the inventory starts with A1 and B2
    QTest::newRow("strip, Yes") << "strip"
                                << "A1" << QList<int>{int(Answer::Yes)} << 1 << 3;
    QTest::newRow("strip, No") << "strip"
                               << "A1" << QList<int>{int(Answer::No)} << 1 << 2;
    QTest::newRow("strip, new serial") << "strip"
                                       << "C3" << QList<int>{} << 0 << 3;
    QTest::newRow("strip, no serial") << "strip"
                                      << "" << QList<int>{} << 0 << 3;
    QTest::newRow("strip, same serial, other series") << "strip V"
                                                      << "A1" << QList<int>{} << 0 << 3;
    QTest::newRow("edit, Yes") << "edit"
                               << "A1" << QList<int>{int(Answer::Yes)} << 1 << 2;
    QTest::newRow("edit, No") << "edit"
                              << "A1" << QList<int>{int(Answer::No)} << 1 << 2;
    QTest::newRow("edit, its own serial") << "edit"
                                          << "B2" << QList<int>{} << 0 << 2;
    QTest::newRow("paste, asked once, Yes") << "paste"
                                            << "" << QList<int>{int(Answer::Yes)} << 1 << 4;
    QTest::newRow("paste, asked once, No") << "paste"
                                           << "" << QList<int>{int(Answer::No)} << 1 << 2;
    // Two bonds of one serial number cut and pasted back: the second repeats the first.
    QTest::newRow("paste, repeat inside the block, No") << "block"
                                                        << "C3" << QList<int>{int(Answer::No)} << 1 << 3;
    QTest::newRow("paste, repeat inside the block, Yes") << "block"
                                                         << "C3" << QList<int>{int(Answer::Yes)} << 1 << 4;
}

void SelectionEntryTest::repeatedSerialNumber()
{
    QFETCH(QString, way);
    QFETCH(QString, serial);
    QFETCH(QList<int>, answers);
    QFETCH(int, questions);
    QFETCH(int, bonds);
    F().Add("MM", 50, "01/1999", tv::BondStatus::Active, "", 0, "A1");
    F().Add("MM", 50, "01/1999", tv::BondStatus::Active, "", 0, "B2");
    // Answers are queued before the action, in the order the questions are expected.
    for (int answer : answers)
        F().tables.prompt.SetNextAnswer(static_cast<Answer>(answer));
    if (way.startsWith("strip")) {
        if (way == "strip V")
            ChooseSeries("V Bond");
        TypeBond(serial, "011999");
        // A refused entry keeps the typed serial number in the strip so the user can correct it.
        if (bonds == 2) // not added: the typed values stay for correction
            QCOMPARE(Child<COXMaskedEdit>("SerialNumber")->text(), serial);
    } else if (way == "edit") {
        F().Select({1});
        CEditDialog dialog(View());
        dialog.SerialField()->SetText(serial);
        // A new issue date is also set, so in the its-own-serial row, where B2 stays B2, the
        // dialog still has a change to save.
        dialog.IssueDateField()->SetText("02/1999");
        // An empty answer list means no question is expected, so the save must go through as for
        // Yes.
        const bool yes = answers.isEmpty() || answers.front() == int(Answer::Yes);
        QCOMPARE(dialog.Save(), yes ? CEditDialog::SaveResult::Saved : CEditDialog::SaveResult::Refused);
        // When refused, the bond keeps B2 and the typed serial is not written to it.
        QCOMPARE(F().Bond(1).GetSerialNumber(), (yes ? serial : QString("B2")).toStdString());
    } else if (way == "block") {
        F().Add("MM", 50, "01/1999", tv::BondStatus::Active, "", 0, serial.toStdString());
        F().Add("MM", 50, "02/1999", tv::BondStatus::Active, "", 0, serial.toStdString());
        View()->List()->setFocus();
        F().Select({2, 3});
        F().frame->RunCommand(tv::ui::cmd::EditCut);
        // The cut removes both C3 bonds, leaving A1 and B2, so pasting them back must ask about
        // the second C3 repeating the first.
        QCOMPARE(F().Doc().GetBondList().GetCount(), 2);
        F().frame->RunCommand(tv::ui::cmd::EditPaste);
    } else {
        View()->List()->setFocus();
        // Copies A1 and B2 and pastes them straight back, so every pasted bond repeats a serial
        // already in the inventory, yet only one question is asked for the whole paste.
        F().Select({0, 1});
        F().frame->RunCommand(tv::ui::cmd::EditCopy);
        F().frame->RunCommand(tv::ui::cmd::EditPaste);
    }
    // An edit is not an addition, so its question says so.
    const std::string question = way == "edit" ? "This inventory already has another MM bond with serial number " +
                                                     serial.toStdString() + ".  Do you want to save your change anyway?"
                                               : "This inventory already has an MM bond with serial number ";
    int asked = 0;
    // Only boxes captioned Duplicate Serial Number are counted; any other message the actions show
    // is ignored.
    for (const auto& shown : F().tables.prompt.shown())
        if (shown.caption == "Duplicate Serial Number") {
            ++asked;
            QVERIFY2(shown.text.starts_with(question), shown.text.c_str());
            // Enter must not add a repeat.
            QCOMPARE(shown.defaultButton, Answer::No);
        }
    QCOMPARE(asked, questions);
    QCOMPARE(F().Doc().GetBondList().GetCount(), bonds);
}

// The question names the bond only when exactly one is selected: its amount, series, serial number
// when it has one, and issue month; with two selected it falls back to a general question.
void SelectionEntryTest::deleteQuestionNamesOneBond()
{
    F().Add("MM", 1000, "01/1999", tv::BondStatus::Active, "", 0, "S1002MM");
    F().Add("MM", 50, "01/1999");
    View()->List()->setFocus();
    const struct {
        std::initializer_list<int> rows;
        std::string question;
    } cases[] = {
        {{0}, "Are you sure you want to delete the $1,000 MM bond S1002MM issued 01/1999?"},
        {{1}, "Are you sure you want to delete the $50 MM bond issued 01/1999?"},
        {{0, 1}, "Are you sure you want to delete the bond(s)?"},
    };
    for (const auto& c : cases) {
        F().Select(c.rows);
        // Answering No keeps both bonds, so each case sees the same two rows.
        F().tables.prompt.SetNextAnswer(Answer::No);
        F().frame->RunCommand(tv::ui::cmd::EditDelete);
        QCOMPARE(F().LastText(), c.question);
        QCOMPARE(F().Doc().GetBondList().GetCount(), 2);
    }
}

// Adds 40 bonds from the entry strip; after each one the newest row must end above the viewport's
// bottom and start at or below its top, so it is shown whole and not cut off.
void SelectionEntryTest::newRowScrolledWhollyIntoView()
{
    CTallyvestListCtrl* list = View()->List();
    for (int i = 0; i < 40; ++i) {
        TypeBond(QString("N%1").arg(i), "011999");
        // The rectangle is taken once for the failure message only; the check itself reads it
        // again while it waits.
        const QRect row = list->visualRect(list->Model()->RowIndex(list->RowCount() - 1));
        // QTRY polls until WaitBoundMs, because the scroll to the new row may happen after
        // TypeBond returns.
        QTRY_VERIFY2_WITH_TIMEOUT(list->visualRect(list->Model()->RowIndex(list->RowCount() - 1)).bottom() <
                                      list->viewport()->height(),
                                  qPrintable(QStringLiteral("row %1: %2..%3 of %4")
                                                 .arg(i)
                                                 .arg(row.top())
                                                 .arg(row.bottom())
                                                 .arg(list->viewport()->height())),
                                  tv::test::WaitBoundMs);
        QVERIFY(list->visualRect(list->Model()->RowIndex(list->RowCount() - 1)).top() >= 0);
    }
}

void SelectionEntryTest::legendStaysCurrent()
{
    F().Add("MM", 100, "05/2026"); // seven months old: not yet eligible
    F().Add("MM", 100, "01/1999");
    CLegendBar* legend = F().frame->LegendBar();
    // Entry 6 is the not-eligible entry, as the next line checks by its NE - prefix.
    const QString notEligible = CLegendBar::EntryText(6);
    QVERIFY(notEligible.startsWith("NE - "));
    // The Note cell explains itself.
    CTallyvestListCtrl* list = View()->List();
    // Row 0 is the 05/2026 bond added first, so its Note tooltip is the same text as the legend's
    // not-eligible entry.
    QCOMPARE(list->Model()->index(0, tv::SortNote).data(Qt::ToolTipRole).toString(), notEligible);
    const QString otherNote = list->Model()->index(1, tv::SortNote).data(Qt::ToolTipRole).toString();
    QVERIFY(!otherNote.isEmpty() && otherNote != notEligible);

    list->setFocus();
    F().Select({1});
    // Moving up from row 1 to row 0 must update the legend to that bond's note without any other
    // action.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(legend->Text(), notEligible);
    F().tables.prompt.SetNextAnswer(Answer::Yes);
    F().frame->RunCommand(tv::ui::cmd::EditDelete);
    // Deleting the only selected bond leaves nothing selected, and the legend returns to entry 0.
    QCOMPARE(legend->Text(), CLegendBar::EntryText(0)); // nothing selected now
    F().Select({0});
    F().Doc().SortBonds(tv::SortIssueDate, tv::SortNone, tv::SortNone, false, false, false, false,
                        tv::ui::ParentOf(View()));
    F().frame->RunCommand(tv::ui::cmd::EditUndo);
    // After the sort and its undo, the legend still shows the note of the selected 1999 bond.
    QCOMPARE(legend->Text(), otherNote); // the selection, and the legend, follow the 1999 bond
    F().Select({0});
    // Sets a non-default entry on purpose, so the next check shows that closing the windows is
    // what resets the legend.
    legend->SetEntry(6);
    // With the document unmodified, closing the windows asks no save question, so they close
    // without an answer.
    F().Doc().SetModifiedFlag(false);
    F().frame->MdiArea()->closeAllSubWindows();
    QTRY_VERIFY_WITH_TIMEOUT(F().frame->MdiArea()->subWindowList().isEmpty(), tv::test::WaitBoundMs);
    QCOMPARE(legend->Text(), CLegendBar::EntryText(0));
}

QTEST_MAIN(SelectionEntryTest)
#include "SelectionEntryTest.moc"
