/*
 * Qt Test cases for the sort, options, current-date notice and Easy Inventory Builder dialogs.
 * Each case checks what a dialog shows when it opens, what its controls change, and what it writes
 * back into the document or the program settings. Every slot gets a new DialogFixture from init
 * and loses it in cleanup, so bonds, settings and recorded messages never carry over from one case
 * to the next. The private helpers read the bond list as series-plus-denomination codes, pick
 * combo entries as a user would, and fill the builder's fields in one call.
 */
#include "DialogFixture.h"

#include "controls/OXMaskedEdit.h"
#include "ui/app/MainFrame.h"
#include "ui/dialogs/AdvancedSortDialog.h"
#include "ui/dialogs/CurrentDateDialog.h"
#include "ui/dialogs/EasyInventoryDialog.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/shell/CommandIds.h"

#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tv::ui;
using tv::BondStatus;

class ToolsDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test slot and cleanup after it, so each case starts from a
    // fresh fixture.
    void init() { m_fixture = std::make_unique<DialogFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void sortOpensOnSeriesAscending();
    void sortDescendingOnALaterCriterion_data();
    void sortDescendingOnALaterCriterion();
    void sortNeedsTheFirstCriterion();
    void options_data();
    void options();
    void optionsArrowKeysMoveTheChoice_data();
    void optionsArrowKeysMoveTheChoice();
    void noticeBoxChangesTheSettingAtOnce();
    void noticeWhileOpening();
    void builderOpening();
    void builderSeriesChoice();
    void builderWeeklyRun();
    void builderRefusals_data();
    void builderRefusals();
    void builderWithoutInventory();
    void builderListsEveryRefusedDenomination();

private:
    // Dereferences the fixture, which exists only between init and cleanup.
    DialogFixture& F() { return *m_fixture; }
    // Yields codes such as "MM50" in list order, so a sort or build result can be compared as one
    // vector.
    std::vector<std::string> Series() const
    {
        std::vector<std::string> codes;
        for (const auto& bond : m_fixture->Doc().GetBondList())
            codes.push_back(bond->GetSeries() + std::to_string(bond->denomination));
        return codes;
    }
    // setCurrentText alone does not emit activated, which Qt sends only on user interaction;
    // emitting it by hand runs the dialog's handler as a real pick would. On a non-editable box,
    // text that is not listed leaves the current entry unchanged, and activated then reports that
    // old index.
    void Choose(QComboBox* box, const QString& text)
    {
        box->setCurrentText(text);
        emit box->activated(box->currentIndex());
    }
    // The series is chosen first because a change of series unchecks and disables denomination
    // boxes (see builderSeriesChoice). Each click toggles its box, so a box listed twice ends
    // unchecked.
    void Fill(CEasyInventoryDialog& dialog, const QString& series, std::initializer_list<int> boxes,
              const QString& start, const QString& end)
    {
        Choose(dialog.SeriesList(), series);
        for (int box : boxes)
            dialog.DenominationBox(box)->click();
        dialog.StartField()->SetText(start);
        dialog.EndField()->SetText(end);
    }

    std::unique_ptr<DialogFixture> m_fixture;
    tv::ProgramSettings& Settings() { return m_fixture->tables.settings; }
};

void ToolsDialogsTest::sortOpensOnSeriesAscending()
{
    // The bonds are added out of order so the sort has work to do, and undo can then be checked
    // against this insertion order.
    F().Add("V", 50, "01/2000");
    F().Add("M", 100, "03/1975");
    F().Add("MM", 50, "03/1995");
    CAdvancedSortDialog dialog(F().Doc());
    // The first key offers 12 columns and starts on Series; the second and third keys start empty,
    // at index -1.
    QCOMPARE(dialog.KeyList(0)->count(), 12);
    QCOMPARE(dialog.KeyList(0)->currentText(), QString("Series"));
    QCOMPARE(dialog.KeyList(1)->currentIndex(), -1);
    QCOMPARE(dialog.KeyList(2)->currentIndex(), -1);
    for (int i = 0; i < 3; ++i)
        QVERIFY(dialog.AscendingButton(i)->isChecked());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Series(), (std::vector<std::string>{"M100", "MM50", "V50"}));
    // A single undo restores the order from before the sort, so the sort is recorded as one
    // undoable change.
    F().Doc().UndoLastChange(tv::ui::ParentOf(F().view));
    QCOMPARE(Series(), (std::vector<std::string>{"V50", "M100", "MM50"}));
}

void ToolsDialogsTest::sortDescendingOnALaterCriterion_data()
{
    QTest::addColumn<int>("criterion");
    // The second row leaves key 1 unset, which shows a later key still takes effect when the one
    // before it is empty.
    QTest::newRow("second") << 1;
    QTest::newRow("third, the second empty") << 2;
}

void ToolsDialogsTest::sortDescendingOnALaterCriterion()
{
    QFETCH(int, criterion);
    // The first key, Series, puts M before both MM bonds; the descending Denomination key then
    // orders MM100 before MM50.
    F().Add("MM", 50, "03/1995");
    F().Add("M", 100, "03/1975");
    F().Add("MM", 100, "03/1995");
    CAdvancedSortDialog dialog(F().Doc());
    dialog.KeyList(criterion)->setCurrentText("Denomination");
    dialog.DescendingButton(criterion)->click();
    QVERIFY(!dialog.Ascending(criterion));
    dialog.accept();
    QCOMPARE(Series(), (std::vector<std::string>{"M100", "MM100", "MM50"}));
}

void ToolsDialogsTest::sortNeedsTheFirstCriterion()
{
    F().Add("MM", 50, "03/1995");
    CAdvancedSortDialog dialog(F().Doc());
    // With no first key, accept shows one message, the dialog result stays 0 instead of Accepted,
    // and no undo step is recorded.
    dialog.KeyList(0)->setCurrentIndex(-1);
    dialog.accept();
    QCOMPARE(F().Captions(), std::vector<std::string>{"Invalid Sort"});
    QCOMPARE(F().LastText(), std::string("Please choose a column to sort."));
    QCOMPARE(dialog.result(), 0);
    QVERIFY(F().Doc().GetUndoList().IsEmpty());
}

void ToolsDialogsTest::options_data()
{
    QTest::addColumn<QString>("startup");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("shownButton");
    // Buttons 0, 1 and 2 are the NEW, LAST and NONE choices, as the rows show.
    QTest::addColumn<int>("clickedButton"); // -1: none
    QTest::addColumn<bool>("toggleNotice");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("startupAfter");
    QTest::addColumn<QString>("noticeAfter");
    // Cancelling after both changes must leave LAST and YES as they were, so the dialog writes
    // only on accept.
    QTest::newRow("last, cancelled") << "LAST"
                                     << "YES" << 1 << 2 << true << false << "LAST"
                                     << "YES";
    QTest::newRow("last to none") << "LAST"
                                  << "YES" << 1 << 2 << true << true << "NONE"
                                  << "NO";
    QTest::newRow("new, notice turned on") << "NEW"
                                           << "NO" << 0 << -1 << true << true << "NEW"
                                           << "YES";
    // An unknown startup text checks none of the three buttons and is written back unchanged on
    // OK; any notice text other than YES shows the box unchecked and is saved as NO.
    QTest::newRow("unknown text kept") << "ODD"
                                       << "MAYBE" << -1 << -1 << false << true << "ODD"
                                       << "NO";
}

void ToolsDialogsTest::options()
{
    QFETCH(QString, startup);
    QFETCH(QString, notice);
    QFETCH(int, shownButton);
    QFETCH(int, clickedButton);
    QFETCH(bool, toggleNotice);
    QFETCH(bool, ok);
    QFETCH(QString, startupAfter);
    QFETCH(QString, noticeAfter);
    Settings().startupInventory = startup.toStdString();
    Settings().showCurrentDateNotice = notice.toStdString();
    COptionsDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString("Options"));
    // When shownButton is -1, i never equals it, so all three buttons must be unchecked.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(dialog.StartupButton(i)->isChecked(), i == shownButton);
    QCOMPARE(dialog.NoticeBox()->isChecked(), notice == "YES");
    if (clickedButton >= 0)
        dialog.StartupButton(clickedButton)->click();
    if (toggleNotice)
        dialog.NoticeBox()->click();
    if (ok)
        dialog.accept();
    else
        dialog.reject();
    QCOMPARE(QString::fromStdString(Settings().startupInventory), startupAfter);
    QCOMPARE(QString::fromStdString(Settings().showCurrentDateNotice), noticeAfter);
}

void ToolsDialogsTest::optionsArrowKeysMoveTheChoice_data()
{
    QTest::addColumn<QString>("startup");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("chosen");
    // The rows show the arrow order: Down goes NEW to LAST to NONE, and Up goes from NONE back to
    // LAST.
    QTest::newRow("down from New") << "NEW" << int(Qt::Key_Down) << "LAST";
    QTest::newRow("down from Last") << "LAST" << int(Qt::Key_Down) << "NONE";
    QTest::newRow("up from None") << "NONE" << int(Qt::Key_Up) << "LAST";
}

void ToolsDialogsTest::optionsArrowKeysMoveTheChoice()
{
    QFETCH(QString, startup);
    QFETCH(int, key);
    QFETCH(QString, chosen);
    Settings().startupInventory = startup.toStdString();
    COptionsDialog dialog;
    // Key events reach the button only when the dialog is shown and active and the button holds
    // the focus, so each step is awaited.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, tv::test::WaitBoundMs));
    // The radio buttons are looked up by object names equal to the setting texts.
    auto* from = dialog.findChild<QRadioButton*>(startup);
    from->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(from->hasFocus(), tv::test::WaitBoundMs);
    QTest::keyClick(from, static_cast<Qt::Key>(key));
    auto* to = dialog.findChild<QRadioButton*>(chosen);
    QVERIFY(to->isChecked());
    QVERIFY(!from->isChecked());
    dialog.accept();
    QCOMPARE(QString::fromStdString(Settings().startupInventory), chosen);
}

void ToolsDialogsTest::noticeBoxChangesTheSettingAtOnce()
{
    CCurrentDateDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString("Update Inventory?"));
    // The box starts checked, which the later clicks show to mean YES.
    QVERIFY(dialog.NoticeBox()->isChecked());
    // Each click writes the setting at once, before the dialog closes, and Escape then only
    // rejects the dialog.
    dialog.NoticeBox()->click();
    QCOMPARE(Settings().showCurrentDateNotice, std::string("NO"));
    dialog.NoticeBox()->click();
    QCOMPARE(Settings().showCurrentDateNotice, std::string("YES"));
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void ToolsDialogsTest::noticeWhileOpening()
{
    CQtCurrentDateNotice notice;
    // The Qt notice is installed for this scope, so opening a document can show the modal
    // CCurrentDateDialog.
    const tv::test::CScopedCurrentDateNotice useNotice(&notice);
    // Two inventory files priced for 01/2020, written by a document of their own.
    tv::CTallyvestDoc saved;
    QVERIFY(saved.OnNewDocument());
    std::string errorText;
    // Both files are saved by the same document, so each holds the 01/2020 pricing date.
    QVERIFY(saved.SetPricingDate(tv::MonthIndex(2020, 1), errorText) == tv::CTallyvestDoc::PricingChange::Repriced);
    const QString path = F().dir.filePath("old.tvx");
    const QString again = F().dir.filePath("again.tvx");
    QVERIFY(saved.OnSaveDocument(path.toStdString()) && saved.OnSaveDocument(again.toStdString()));
    bool shown = false;
    // WhenModal runs the callback once the dialog is modal: it turns the notice off, then answers
    // Yes to reprice. The shown flag proves the dialog appeared at all.
    WhenModal<CCurrentDateDialog>([&shown](CCurrentDateDialog& dialog) {
        shown = true;
        dialog.NoticeBox()->click();
        dialog.findChild<QPushButton*>("Yes")->click();
    });
    tv::CTallyvestDoc* opened = F().documents->OpenDocument(path);
    QVERIFY(opened && shown);
    // Answering Yes reprices the opened inventory to 12/2026, and the ticked-off box has already
    // stored NO.
    QCOMPARE(opened->GetPricingDate(), tv::MonthIndex(2026, 12));
    QCOMPARE(Settings().showCurrentDateNotice, std::string("NO"));
    // Turned off: the next inventory opens on its own month without asking.
    tv::CTallyvestDoc* second = F().documents->OpenDocument(again);
    QVERIFY(second);
    QCOMPARE(second->GetPricingDate(), tv::MonthIndex(2020, 1));
}

void ToolsDialogsTest::builderOpening()
{
    CEasyInventoryDialog dialog(F().frame.get(), F().view);
    QCOMPARE(dialog.SeriesList()->currentText(), QString("MM Bond"));
    // For the MM Bond, boxes 0 and 1 are disabled and box 2 is the first one offered.
    QVERIFY(!dialog.DenominationBox(0)->isEnabled() && !dialog.DenominationBox(1)->isEnabled());
    QVERIFY(dialog.DenominationBox(2)->isEnabled() && !dialog.DenominationBox(2)->isChecked());
    QVERIFY(dialog.FrequencyButton(2)->isChecked());
    // The checked frequency button 2 corresponds to Frequency() returning 1.
    QCOMPARE(dialog.Frequency(), 1);
    QVERIFY(dialog.AddToActiveButton()->isChecked());
    QVERIFY(!dialog.OkButton()->isEnabled());
    // Two clicks leave box 2 unchecked, yet OK becomes enabled. OK therefore depends on the boxes
    // having been touched, not on one being checked, and an empty choice is refused at accept
    // instead (the "no denomination" row).
    dialog.DenominationBox(2)->click();
    dialog.DenominationBox(2)->click();
    QVERIFY(dialog.OkButton()->isEnabled());
}

void ToolsDialogsTest::builderSeriesChoice()
{
    CEasyInventoryDialog dialog(F().frame.get(), F().view);
    dialog.DenominationBox(4)->click(); // $100
    Choose(dialog.SeriesList(), "R Bond");
    // Switching to R Bond unchecks box 4 and disables it; switching back re-enables it but does
    // not restore the check.
    QVERIFY(!dialog.DenominationBox(4)->isChecked() && !dialog.DenominationBox(4)->isEnabled());
    Choose(dialog.SeriesList(), "MM Bond");
    QVERIFY(!dialog.DenominationBox(4)->isChecked() && dialog.DenominationBox(4)->isEnabled());
    Choose(dialog.SeriesList(), "M Bond");
    QVERIFY(!dialog.DenominationBox(8)->isEnabled()); // $5,000
    QVERIFY(dialog.DenominationBox(0)->isEnabled());
    Choose(dialog.SeriesList(), "Thrift Note");
    QVERIFY(!dialog.DenominationBox(0)->isEnabled() && dialog.DenominationBox(1)->isEnabled());
    QVERIFY(!dialog.DenominationBox(5)->isEnabled());
}

void ToolsDialogsTest::builderWeeklyRun()
{
    WhenModal<CEasyInventoryDialog>([this](CEasyInventoryDialog& dialog) {
        Fill(dialog, "MM Bond", {2, 4}, "01/2005", "12/2005");
        dialog.FrequencyButton(0)->click();
        dialog.accept();
    });
    // The command opens the builder modally, and the WhenModal callback fills it. Frequency button
    // 0 over 01/2005 to 12/2005 with boxes 2 and 4 gives 96 = 12 months × 2 denominations × 4
    // bonds per month.
    F().frame->RunCommand(cmd::EasyInventory);
    QCOMPARE(F().Doc().GetBondList().GetCount(), 96);
    const std::vector<std::string> all = Series();
    QCOMPARE(std::vector<std::string>(all.begin(), all.begin() + 4),
             (std::vector<std::string>{"MM50", "MM100", "MM50", "MM100"}));
    // Eight bonds fall in each month (4 runs × 2 denominations), so indexes 0 to 7 are 01/2005 and
    // index 8 starts 02/2005.
    QCOMPARE(F().Bond(7).GetIssueDateText(), std::string("01/2005"));
    QCOMPARE(F().Bond(8).GetIssueDateText(), std::string("02/2005"));
    // Generated bonds carry no serial number, and the run ends with a reminder to check them.
    QCOMPARE(F().Bond(0).GetSerialNumber(), std::string());
    QCOMPARE(F().Captions(), std::vector<std::string>{"Check Results"});
    QCOMPARE(F().LastText(), std::string("Please be sure to verify your inventory and account for each bond that was "
                                         "generated through the Easy Inventory Builder."));
}

void ToolsDialogsTest::builderRefusals_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QList<int>>("boxes");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // An empty caption and text marks a row that must be accepted.
    QTest::newRow("no denomination") << "MM Bond" << QList<int>{} << "01/2005"
                                     << "02/2005"
                                     << "Invalid Denomination"
                                     << "Please choose a denomination.";
    QTest::newRow("no start") << "MM Bond" << QList<int>{2} << ""
                              << "02/2005"
                              << "Invalid Issue Date"
                              << "Please specify a beginning issue date.";
    QTest::newRow("no end") << "MM Bond" << QList<int>{2} << "01/2005"
                            << ""
                            << "Invalid Issue Date"
                            << "Please specify an ending issue date";
    QTest::newRow("start after end") << "MM Bond" << QList<int>{2} << "03/2005"
                                     << "02/2005"
                                     << "Invalid Issue Date"
                                     << "The starting issue date cannot be greater than the ending issue date.";
    // The pricing date is 12/2026, and 60 months after it is 12/2031; an end of 01/2032 is 61
    // months out and is refused, while the last row's 12/2031 is allowed.
    QTest::newRow("61 months ahead")
        << "MM Bond" << QList<int>{2} << "01/2031"
        << "01/2032"
        << "Invalid Issue Date Range"
        << "Issue date range cannot exceed five years beyond the inventory pricing date (12/2026)";
    // Only the heading of this message is checked here; builderListsEveryRefusedDenomination
    // checks the full list.
    QTest::newRow("V $10,000 ends too late") << "V Bond" << QList<int>{9} << "12/2007"
                                             << "02/2008"
                                             << "Invalid Combination"
                                             << "The following errors occurred:\n\n\n";
    QTest::newRow("60 months ahead, not yet issued") << "MM Bond" << QList<int>{2} << "12/2031"
                                                     << "12/2031"
                                                     << ""
                                                     << "";
}

void ToolsDialogsTest::builderRefusals()
{
    QFETCH(QString, series);
    QFETCH(QList<int>, boxes);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    CEasyInventoryDialog dialog(F().frame.get(), F().view);
    Choose(dialog.SeriesList(), series);
    for (int box : boxes)
        dialog.DenominationBox(box)->click();
    dialog.StartField()->SetText(start);
    dialog.EndField()->SetText(end);
    dialog.accept();
    // The accepted case yields one bond, and its note "NI" is what a bond dated after the pricing
    // date receives here.
    if (caption.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(F().Doc().GetBondList().GetCount(), 1);
        QCOMPARE(F().Bond(0).GetNote(), std::string("NI"));
        return;
    }
    // Every refusal leaves the result at 0, shows exactly one message and creates no bonds.
    // starts_with allows the combination row to match only the heading.
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(F().Captions(), std::vector<std::string>{caption.toStdString()});
    QVERIFY2(F().LastText().starts_with(text.toStdString()), F().LastText().c_str());
    QCOMPARE(F().Doc().GetBondList().GetCount(), 0);
}

void ToolsDialogsTest::builderWithoutInventory()
{
    // Clearing the modified flag lets FileClose close the inventory without asking to save it.
    F().Doc().SetModifiedFlag(false);
    F().frame->RunCommand(cmd::FileClose);
    // The child window may close only after the event loop runs, so the test waits for the frame
    // to have none.
    QTRY_VERIFY_WITH_TIMEOUT(F().frame->Children().isEmpty(), tv::test::WaitBoundMs);
    // With no view, the builder preselects a new inventory and disables adding to the active one.
    CEasyInventoryDialog dialog(F().frame.get(), nullptr);
    QVERIFY(dialog.NewInventoryButton()->isChecked());
    QVERIFY(!dialog.AddToActiveButton()->isEnabled());
    // Three months at the default frequency give 3 bonds, placed in the one new child window.
    Fill(dialog, "MM Bond", {2}, "01/2026", "03/2026");
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(F().frame->Children().size(), 1);
    QCOMPARE(F().frame->Context().view->GetDocument().GetBondList().GetCount(), 3);
}

void ToolsDialogsTest::builderListsEveryRefusedDenomination()
{
    // $200 and $10,000 Series V bonds were first sold in 05/1999; $50 ones in 09/1998.
    CEasyInventoryDialog dialog(F().frame.get(), F().view);
    Choose(dialog.SeriesList(), "V Bond");
    // Boxes 2, 5 and 9 are $50, $200 and $10,000, as the existing comment and the row names in
    // builderRefusals_data show. The $50 choice is valid in 01/1999 and gets no line.
    for (int box : {2, 5, 9})
        dialog.DenominationBox(box)->click();
    dialog.StartField()->SetText("01/1999");
    dialog.EndField()->SetText("02/1999");
    dialog.accept();
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(F().Captions(), std::vector<std::string>{"Invalid Combination"});
    // Each refused denomination gets its own line. The $10,000 line gives both ends of its valid
    // range, since that denomination's issue dates end.
    QCOMPARE(F().LastText(), std::string("The following errors occurred:\n\n\n"
                                         "Impossible series/denomination/issue date selection.  Valid issue dates for "
                                         "$200 Series V Bonds start on 05/1999.\n"
                                         "Impossible series/denomination/issue date selection.  Valid issue dates for "
                                         "$10,000 Series V Bonds are 05/1999 through 01/2008."));
    // One invalid denomination refuses the whole request, so even the valid $50 bonds are not
    // created.
    QCOMPARE(F().Doc().GetBondList().GetCount(), 0);
}

QTEST_MAIN(ToolsDialogsTest)
#include "ToolsDialogsTest.moc"
