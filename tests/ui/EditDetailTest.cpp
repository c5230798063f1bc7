/*
 * Drives the Edit Detail dialog through a DialogFixture that init rebuilds and cleanup drops, so
 * each test starts from an empty document priced 12/2026. A test adds bonds through the document,
 * selects a row and constructs CEditDialog on the view, which reads the selected bond; it then
 * sets fields, clicks boxes or buttons, or calls Save. It checks the dialog's fields, the stored
 * bond, the undo list, and the captions and texts of prompts the fixture recorded. NoteDescription
 * is checked on its own, and the last test runs the dialog through the frame's EditDetail command
 * with a WhenModal handler.
 */
#include "DialogFixture.h"

#include "controls/OXMaskedEdit.h"
#include "controls/OXNumericEdit.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/inventory/NoteDescription.h"
#include "ui/shell/CommandIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

using namespace tv::ui;
using tv::BondStatus;

class EditDetailTest : public QObject {
    Q_OBJECT
private slots:
    // A fresh fixture per test keeps bonds, recorded prompts and undo entries from one test out of
    // the next; its destructor fails a test whose awaited modal dialog never came up.
    void init() { m_fixture = std::make_unique<DialogFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void noteDescriptions_data();
    void noteDescriptions();
    void opensWithTheBond();
    void seriesChoiceSetsDeferredRule();
    void reselectingChangesNothing_data();
    void reselectingChangesNothing();
    void markBoxes();
    void holdingPeriod_data();
    void holdingPeriod();
    void saveRefusals_data();
    void saveRefusals();
    void refusedByTheBondRecord();
    void applyThenUndo();
    void notYetEligibleCannotBeCashed();
    void noBondToEdit();
    void commandRunsTheDialog();

private:
    DialogFixture& F() { return *m_fixture; }
    // Selects just the given row before constructing, since the dialog takes its bond from the
    // view's selection.
    std::unique_ptr<CEditDialog> Open(int row)
    {
        F().Select({row});
        return std::make_unique<CEditDialog>(F().view);
    }
    std::unique_ptr<DialogFixture> m_fixture;
};

// Each row gives a note code, an issue month, the text the description must begin with, and
// whether the tax-exemption sentence appears; the starred rows show a trailing star adding a "* -
// bond" paragraph, and an empty or unknown code gives empty text.
void EditDetailTest::noteDescriptions_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("starts");
    QTest::addColumn<bool>("taxText");
    QTest::newRow("cashed") << "CI"
                            << "01/1990"
                            << "CI - bond was Cashed In" << false;
    QTest::newRow("cashed later") << "(CI)"
                                  << "01/1990"
                                  << "(CI) - bond was Cashed In but" << false;
    QTest::newRow("exchanged") << "EX"
                               << "01/1990"
                               << "EX - bond was EXchanged" << false;
    QTest::newRow("exchanged later") << "(EX)"
                                     << "01/1990"
                                     << "(EX) - bond was EXchanged" << false;
    QTest::newRow("matured exchangeable") << "ME"
                                          << "01/1960"
                                          << "ME - bond is Matured and Exchangeable" << false;
    QTest::newRow("matured not exchangeable") << "MN"
                                              << "01/1960"
                                              << "MN - bond is Matured and Not" << false;
    // The NE wording turns on the issue month: 01/2003 falls before February 2003 and gets one
    // wording, while 05/2004 falls after it and gets the 12-month wording.
    QTest::newRow("too new, 6 months") << "NE"
                                       << "01/2003"
                                       << "NE - bond is Not yet Eligible for payment (it was "
                                          "issued before February 2003"
                                       << false;
    QTest::newRow("too new, 12 months, starred") << "NE*"
                                                 << "05/2004"
                                                 << "NE - bond is Not yet Eligible for payment (it was issued in or "
                                                    "after February 2003 and is less than 12 months old)\n\n* - bond"
                                                 << true;
    QTest::newRow("not issued") << "NI"
                                << "01/2030"
                                << "NI - bond has Not yet been Issued" << false;
    QTest::newRow("penalty, starred") << "P5*"
                                      << "05/2000"
                                      << "P5 - bond is a Series V or MM" << true;
    QTest::newRow("matured") << "MA"
                             << "01/1960"
                             << "MA - bond is MAtured" << false;
    QTest::newRow("star alone") << "*"
                                << "05/1995"
                                << "* - bond is a Series V or MM" << true;
    QTest::newRow("no note") << ""
                             << "05/1995"
                             << "" << false;
    QTest::newRow("unknown") << "XY"
                             << "05/1995"
                             << "" << false;
}

void EditDetailTest::noteDescriptions()
{
    QFETCH(QString, note);
    QFETCH(QString, issue);
    QFETCH(QString, starts);
    QFETCH(bool, taxText);
    const QString text =
        QString::fromStdString(NoteDescription(note.toStdString(), tv::TextToMonth(issue.toStdString())));
    // The actual description is printed on failure so it can be read beside the expected start.
    QVERIFY2(text.startsWith(starts), qPrintable(text));
    QCOMPARE(text.contains("may be tax exempt"), taxText);
    // An empty expected start would match any text, so this line ties empty text to exactly the
    // rows that expect it, the no-note and unknown codes.
    QVERIFY(starts.isEmpty() == text.isEmpty());
}

void EditDetailTest::opensWithTheBond()
{
    // Add returns the document's refusal text, so an empty string means the bond was stored and is
    // row 0.
    QCOMPARE(F().Add("RR", 1000, "05/1990", BondStatus::Active, "", 234.5, "Q123"), std::string());
    auto dialog = Open(0);
    QCOMPARE(dialog->windowTitle(), QString("Edit Detail"));
    QCOMPARE(dialog->SeriesBox()->currentText(), QString("RR Bond"));
    // The denomination shows a thousands separator and the deferred amount always two decimals.
    QCOMPARE(dialog->DenominationBox()->currentText(), QString("1,000"));
    QCOMPARE(dialog->SerialField()->text(), QString("Q123"));
    QCOMPARE(dialog->IssueDateField()->text(), QString("05/1990"));
    QVERIFY(!dialog->DeferredField()->isReadOnly());
    QCOMPARE(dialog->DeferredField()->text(), QString("234.50"));
    // DetailField(5) shows the fixture's pricing month.
    QCOMPARE(dialog->DetailField(5)->text(), QString("12/2026"));
    QCOMPARE(dialog->RetiredLabel()->text(), QString("Date"));
    // An Active bond has no retire month, so the masked field shows only its literal slash among
    // blanks.
    QCOMPARE(dialog->RetiredDateField()->text(), QString("  /    "));
    // Loading the bond's values into the fields must not count as an edit.
    QVERIFY(!dialog->IsChanged());
}

void EditDetailTest::seriesChoiceSetsDeferredRule()
{
    F().Add("RR", 500, "05/1990", BondStatus::Active, "", 12.5);
    auto dialog = Open(0);
    QCOMPARE(dialog->DeferredField()->text(), QString("12.50"));
    dialog->SeriesBox()->setCurrentText("MM Bond");
    // setCurrentText alone does not emit activated, so the signal is sent by hand as a user's pick
    // would; choosing MM zeroes and locks the deferred field and resets the denomination to 50.
    emit dialog->SeriesBox()->activated(dialog->SeriesBox()->currentIndex());
    QCOMPARE(dialog->DeferredField()->text(), QString("0.00"));
    QVERIFY(dialog->DeferredField()->isReadOnly());
    QCOMPARE(dialog->DenominationBox()->currentText(), QString("50"));
    QVERIFY(dialog->IsChanged());
}

void EditDetailTest::reselectingChangesNothing_data()
{
    QTest::addColumn<QString>("act"); // "pick series", "pick denomination", "wheel series", "wheel denomination"
    QTest::newRow("the shown series picked again") << "pick series";
    QTest::newRow("the shown denomination picked again") << "pick denomination";
    QTest::newRow("wheel over the series box") << "wheel series";
    QTest::newRow("wheel over the denomination box") << "wheel denomination";
}

void EditDetailTest::reselectingChangesNothing()
{
    QFETCH(QString, act);
    F().Add("MM", 1000, "05/1990");
    auto dialog = Open(0);
    // The dialog is shown and active, with focus on the serial field, so neither combo box holds
    // the focus when the pick or wheel arrives.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get(), tv::test::WaitBoundMs));
    dialog->SerialField()->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->SerialField()->hasFocus(), tv::test::WaitBoundMs);
    QComboBox* box = act.endsWith("series") ? dialog->SeriesBox() : dialog->DenominationBox();
    if (act.startsWith("pick")) {
        emit box->activated(box->currentIndex());
    } else {
        const QPointF at = box->rect().center();
        // A single downward notch (angle delta -120) sent straight to the box; the shown texts
        // staying "MM Bond" and "1,000" prove the box ignored it.
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    }
    QCOMPARE(dialog->SeriesBox()->currentText(), QString("MM Bond"));
    QCOMPARE(dialog->DenominationBox()->currentText(), QString("1,000"));
    QVERIFY(!dialog->IsChanged());
    // Accepting runs the dialog's save path, and the stored denomination must still be 1000.
    dialog->accept();
    QCOMPARE(F().Bond(0).denomination, 1000);
}

void EditDetailTest::markBoxes()
{
    // A table row for 06/2004, so the bond is not matured then; exchanges end with 08/2004.
    F().tables.Write("crvx_mm.txt", tv::test::TableLine(tv::MonthIndex(2004, 6), tv::MonthIndex(1995, 3), 20, 4, 4,
                                                        tv::MonthIndex(2004, 7)) +
                                        "\n");
    // Reload reads the table just written, so pricing at 06/2004 uses that row.
    F().tables.Reload();
    F().Add("MM", 100, "03/1995");
    // The pricing month 06/2004 is what ticking a box copies into the retire date field.
    F().SetPricingDate("06/2004");
    auto dialog = Open(0);
    QVERIFY(dialog->CashedBox()->isEnabled() && dialog->ExchangedBox()->isEnabled());
    dialog->CashedBox()->click();
    QCOMPARE(dialog->RetiredDateField()->text(), QString("06/2004"));
    QCOMPARE(dialog->RetiredLabel()->text(), QString("Cashed Date"));
    // Unticking clears the date back to the empty mask, restores the plain label and locks the
    // field again.
    dialog->CashedBox()->click();
    QCOMPARE(dialog->RetiredDateField()->text(), QString("  /    "));
    QCOMPARE(dialog->RetiredLabel()->text(), QString("Date"));
    QVERIFY(dialog->RetiredDateField()->isReadOnly());
    dialog->CashedBox()->click();
    // Cashed and Exchanged exclude each other: ticking Exchanged unticks Cashed, relabels the date
    // and keeps the pricing month.
    dialog->ExchangedBox()->click();
    QVERIFY(!dialog->CashedBox()->isChecked());
    QCOMPARE(dialog->RetiredLabel()->text(), QString("Exchanged Date"));
    QCOMPARE(dialog->RetiredDateField()->text(), QString("06/2004"));
    QCOMPARE(dialog->Save(), CEditDialog::SaveResult::Saved);
    QCOMPARE(F().Bond(0).GetStatus(), BondStatus::Exchanged);
    QCOMPARE(F().Bond(0).GetRetireDateText(), std::string("06/2004"));
}

// MM issued 03/2003 and cashed 02/2004 is 11 months old and refused, while 03/2004 makes 12 and
// saves; MM from 01/2003 saves after 6 months, V from 01/2003 is refused at 5, and M saves one
// month after issue.
void EditDetailTest::holdingPeriod_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("retired");
    QTest::addColumn<bool>("saved");
    QTest::newRow("MM from 2003, 11 months") << "MM"
                                             << "03/2003"
                                             << "02/2004" << false;
    QTest::newRow("MM from 2003, 12 months") << "MM"
                                             << "03/2003"
                                             << "03/2004" << true;
    QTest::newRow("MM before 2003, 6 months") << "MM"
                                              << "01/2003"
                                              << "07/2003" << true;
    QTest::newRow("V before 2003, 5 months") << "V"
                                             << "01/2003"
                                             << "06/2003" << false;
    QTest::newRow("M is not held") << "M"
                                   << "01/1975"
                                   << "02/1975" << true;
}

void EditDetailTest::holdingPeriod()
{
    QFETCH(QString, series);
    QFETCH(QString, issue);
    QFETCH(QString, retired);
    QFETCH(bool, saved);
    QCOMPARE(F().Add(series.toStdString(), 100, issue.toLatin1().constData()), std::string());
    auto dialog = Open(0);
    dialog->CashedBox()->click();
    // SetText replaces the pricing month that the tick filled in.
    dialog->RetiredDateField()->SetText(retired);
    QCOMPARE(dialog->Save() == CEditDialog::SaveResult::Saved, saved);
    // A refused save leaves the stored bond Active.
    QCOMPARE(F().Bond(0).GetStatus(), saved ? BondStatus::Cashed : BondStatus::Active);
    if (!saved) {
        QCOMPARE(F().Captions(), std::vector<std::string>{"Invalid Cash Date"});
        QCOMPARE(F().LastText(),
                 std::string("One or more of the bonds selected are not eligible to be cashed on the date entered."));
    }
}

void EditDetailTest::saveRefusals_data()
{
    QTest::addColumn<QString>("issue");
    QTest::addColumn<bool>("cash");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("no issue date") << "" << false << "Invalid Issue Date"
                                   << "Please enter an issue date.";
    QTest::newRow("no cash date") << "05/1995" << true << "Invalid Cash Date"
                                  << "Please enter a cashed date.";
}

void EditDetailTest::saveRefusals()
{
    QFETCH(QString, issue);
    QFETCH(bool, cash);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    F().Add("MM", 100, "05/1995");
    auto dialog = Open(0);
    dialog->IssueDateField()->SetText(issue);
    if (cash) {
        dialog->CashedBox()->click();
        // Clearing the month the tick filled in leaves the cash date empty for Save to refuse.
        dialog->RetiredDateField()->SetText("");
    }
    QCOMPARE(dialog->Save(), CEditDialog::SaveResult::Refused);
    QCOMPARE(F().Captions(), std::vector<std::string>{caption.toStdString()});
    QCOMPARE(F().LastText(), text.toStdString());
    QVERIFY(F().Doc().GetUndoList().IsEmpty()); // refused before anything was copied
}

void EditDetailTest::refusedByTheBondRecord()
{
    F().Add("MM", 100, "05/1995", BondStatus::Active, "", 0, "KEEP");
    auto dialog = Open(0);
    // The dialog passes this issue month on to the document, which refuses it with an Edit Failed
    // prompt whose text is the fixed prefix followed by a non-empty reason.
    dialog->IssueDateField()->SetText("01/1970");
    dialog->ApplyButton()->click();
    QCOMPARE(F().Captions(), std::vector<std::string>{"Edit Failed"});
    QVERIFY2(F().LastText().starts_with("Unable to complete edit operation - "), F().LastText().c_str());
    QVERIFY(F().LastText().size() > std::string("Unable to complete edit operation - ").size());
    QVERIFY(dialog->IsChanged());
    dialog->reject();
    // After reject the stored bond keeps its first issue month, so a refused Apply changed
    // nothing.
    QCOMPARE(F().Bond(0).GetIssueDateText(), std::string("05/1995"));
}

void EditDetailTest::applyThenUndo()
{
    F().Add("MM", 100, "05/1995", BondStatus::Active, "", 0, "OLD");
    F().Add("MM", 50, "06/1995");
    auto dialog = Open(0);
    dialog->SerialField()->SetText("NEW1");
    dialog->IssueDateField()->SetText("07/1996");
    // Apply stores both edits without closing, shows no prompt and clears the changed flag.
    dialog->ApplyButton()->click();
    QVERIFY(F().tables.prompt.shown().empty());
    QCOMPARE(F().Bond(0).GetSerialNumber(), std::string("NEW1"));
    QCOMPARE(F().Bond(0).GetIssueDateText(), std::string("07/1996"));
    QVERIFY(!dialog->IsChanged());
    // reject only closes the dialog; it does not roll back an Apply already made.
    dialog->reject(); // earlier Apply results stay
    QCOMPARE(F().Bond(0).GetSerialNumber(), std::string("NEW1"));
    // One undo step restores serial and issue month together and leaves both bonds in place.
    F().Doc().UndoLastChange(tv::ui::ParentOf(F().view));
    QCOMPARE(F().Bond(0).GetSerialNumber(), std::string("OLD"));
    QCOMPARE(F().Bond(0).GetIssueDateText(), std::string("05/1995"));
    QCOMPARE(F().Doc().GetBondList().GetCount(), 2);
}

void EditDetailTest::notYetEligibleCannotBeCashed()
{
    F().Add("MM", 100, "05/2026"); // priced 12/2026: 7 months old, issued after 01/2003
    QCOMPARE(F().Bond(0).GetNote().substr(0, 2), std::string("NE"));
    auto dialog = Open(0);
    // A bond not yet eligible can be neither cashed nor exchanged: both boxes are off, the date
    // stays locked and the notes give the 12-month reason.
    QVERIFY(!dialog->CashedBox()->isEnabled());
    QVERIFY(!dialog->ExchangedBox()->isEnabled());
    QVERIFY(dialog->RetiredDateField()->isReadOnly());
    QVERIFY(dialog->NotesText()->text().contains("less than 12 months old"));
}

void EditDetailTest::noBondToEdit()
{
    CEditDialog dialog(F().view); // nothing selected
    QCOMPARE(F().Captions(), std::vector<std::string>{"Edit Failed"});
    QCOMPARE(F().LastText(), std::string("Unable to retrieve bond information."));
    // With no selected bond the constructor shows the Edit Failed prompt and fills no series
    // choices.
    QCOMPARE(dialog.SeriesBox()->count(), 0);
}

void EditDetailTest::commandRunsTheDialog()
{
    F().Add("MM", 100, "05/1995");
    F().Add("MM", 100, "05/1996");
    F().Select({0, 1});
    F().view->List()->setFocus();
    // OK with a refused save keeps the dialog open; Cancel then closes it.
    WhenModal<CEditDialog>([](CEditDialog& dialog) {
        QCOMPARE(dialog.Row(), 1); // the selection was reduced to the focused row
        dialog.IssueDateField()->SetText("");
        dialog.findChild<QPushButton*>("OK")->click();
        QVERIFY(dialog.isVisible());
        dialog.findChild<QPushButton*>("Cancel")->click();
    });
    // The modal loop ends when the handler's Cancel click closes the dialog, so the prompt check
    // below sees only the refusal from OK.
    F().frame->RunCommand(tv::ui::cmd::EditDetail);
    QCOMPARE(F().Captions(), std::vector<std::string>{"Invalid Issue Date"});
    // The reduction to one selected row outlasts the cancelled dialog.
    QCOMPARE(F().view->List()->SelectedCount(), 1);
}

QTEST_MAIN(EditDetailTest)
#include "EditDetailTest.moc"
