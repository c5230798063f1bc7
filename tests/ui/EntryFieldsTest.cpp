/*
 * Tests the masked entry field and the numeric amount field with real key, mouse and clipboard
 * events. Most cases build a bare field with mask ##/####, type through QTest and compare GetText,
 * which gives the month with a slash even where text() shows the locale's separator. Focus cases
 * use MonthForm, so Tab, auto-tab and the LosingFocus signal have neighbours to move to. Amount
 * cases check the integer digit limit, two decimals, thousands separators and sign toggling; init
 * clears the clipboard before each case so a paste only sees text the case put there.
 */
#include "controls/OXMaskedEdit.h"
#include "controls/OXNumericEdit.h"
#include "tests/support/ModalWatch.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

using tv::ui::COXMaskedEdit;
using tv::ui::COXNumericEdit;
using tv::ui::KillFocusNotice;

// A form with a month field between two plain fields, shown so that focus moves for real.
class MonthForm : public QWidget {
public:
    // Auto-tab is on, and focus is given with TabFocusReason after showing, so the month field
    // starts focused as if tabbed into.
    MonthForm()
    {
        auto* layout = new QVBoxLayout(this);
        before = new QLineEdit(this);
        month = new COXMaskedEdit(this);
        after = new QLineEdit(this);
        layout->addWidget(before);
        layout->addWidget(month);
        layout->addWidget(after);
        month->SetMask("##/####");
        month->SetAutoTab(true);
        show();
        activateWindow();
        month->setFocus(Qt::TabFocusReason);
    }
    QLineEdit* before;
    COXMaskedEdit* month;
    QLineEdit* after;
};

class EntryFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::clipboard()->clear(); }

    void typing_data();
    void typing();
    void sixthDigitMovesFocusOn();
    void clickIntoEmptyFieldStartsAtFirstDigit_data();
    void clickIntoEmptyFieldStartsAtFirstDigit();
    void movingPastTheLastPositionMovesFocusOn_data();
    void movingPastTheLastPositionMovesFocusOn();
    void backspaceShiftsLeft();
    void insertAndOvertype();
    void pasteSpreadsOverInputPositions();
    void setTextSkipsLiterals();
    void monthsInEveryLocale_data();
    void monthsInEveryLocale();
    void losingFocusTellsReceiver();
    void invalidNoticeKeepsFocus();
    void readOnlyAcceptsNothing();
    void unmaskedUpperCase();

    void numericTyping_data();
    void numericTyping();
    void numericValueRoundTrip();
};

// Each row gives keys typed into an empty field, the expected masked text and caret; letters and a
// typed slash are skipped, and the caret jumps the slash after the second digit, so "03" leaves it
// at 3 and "03/2" at 4.
void EntryFieldsTest::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("caret");
    QTest::newRow("empty") << ""
                           << "  /    " << 0;
    QTest::newRow("month") << "03"
                           << "03/    " << 3;
    QTest::newRow("month and year") << "032004"
                                    << "03/2004" << 7;
    QTest::newRow("letter refused") << "x"
                                    << "  /    " << 0;
    QTest::newRow("letter among digits") << "0x3"
                                         << "03/    " << 3;
    QTest::newRow("slash typed is refused") << "03/2"
                                            << "03/2   " << 4;
}

void EntryFieldsTest::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, caret);
    COXMaskedEdit field;
    field.SetMask("##/####");
    field.show();
    QTest::keyClicks(&field, keys);
    QCOMPARE(field.GetText(), shown);
    QCOMPARE(field.cursorPosition(), caret);
}

void EntryFieldsTest::sixthDigitMovesFocusOn()
{
    MonthForm form;
    // Focus checks need the window active, or hasFocus stays false whatever the keys do.
    QVERIFY(QTest::qWaitForWindowActive(&form, tv::test::WaitBoundMs));
    QTest::keyClicks(form.month, "03200");
    QVERIFY(form.month->hasFocus());
    // The sixth digit fills the last input position, and auto-tab then moves focus to the next
    // field.
    QTest::keyClick(form.month, '4');
    QCOMPARE(form.month->GetText(), QString("03/2004"));
    QVERIFY(form.after->hasFocus());
}

void EntryFieldsTest::clickIntoEmptyFieldStartsAtFirstDigit_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("middle, past the shown text") << "middle";
    QTest::newRow("on the separator") << "separator";
    QTest::newRow("right edge") << "right";
}

// A click into an empty month field that does not have the focus puts the caret on the first
// digit wherever it lands, so the six digits typed next make the month.
void EntryFieldsTest::clickIntoEmptyFieldStartsAtFirstDigit()
{
    QFETCH(QString, where);
    MonthForm form;
    QVERIFY(QTest::qWaitForWindowActive(&form, tv::test::WaitBoundMs));
    COXMaskedEdit* month = form.month;
    // The caret rectangles at positions 2 and 3 bracket the slash, and the midpoint of their x
    // values is the click point for the separator row.
    month->setCursorPosition(2);
    const int beforeSeparator = month->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    month->setCursorPosition(3);
    const int afterSeparator = month->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    month->setCursorPosition(0);
    // Moving focus away first makes the click a focusing click on an empty field.
    form.before->setFocus(Qt::TabFocusReason);
    QVERIFY(!month->hasFocus());
    const int y = month->height() / 2;
    const QPoint at = where == "middle"      ? QPoint(month->width() / 2, y)
                      : where == "separator" ? QPoint((beforeSeparator + afterSeparator) / 2, y)
                                             : QPoint(month->width() - 4, y);
    QTest::mouseClick(month, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(month->hasFocus());
    QCOMPARE(month->cursorPosition(), 0);
    QTest::keyClicks(month, "032003");
    QCOMPARE(month->GetText(), QString("03/2003"));
    QVERIFY(form.after->hasFocus());
}

// Right or Down at the last digit (6) moves the caret to 7 and focus on, while from 1 the caret
// skips the slash to 3 and stays; Shift+Right only extends a selection, and Home goes to the first
// input position, 1 for the mask (##)## past its bracket.
void EntryFieldsTest::movingPastTheLastPositionMovesFocusOn_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("movedOn");
    const int none = Qt::NoModifier;
    QTest::newRow("Right at the last digit") << "##/####" << 6 << int(Qt::Key_Right) << none << 7 << true;
    QTest::newRow("Down at the last digit") << "##/####" << 6 << int(Qt::Key_Down) << none << 7 << true;
    QTest::newRow("Right over the slash") << "##/####" << 1 << int(Qt::Key_Right) << none << 3 << false;
    QTest::newRow("Down over the slash") << "##/####" << 1 << int(Qt::Key_Down) << none << 3 << false;
    QTest::newRow("Shift+Right selects") << "##/####" << 6 << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 7
                                         << false;
    QTest::newRow("Home") << "##/####" << 5 << int(Qt::Key_Home) << none << 0 << false;
    QTest::newRow("Home skips a leading literal") << "(##)##" << 4 << int(Qt::Key_Home) << none << 1 << false;
}

void EntryFieldsTest::movingPastTheLastPositionMovesFocusOn()
{
    QFETCH(QString, mask);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, caret);
    QFETCH(bool, movedOn);
    MonthForm form;
    QVERIFY(QTest::qWaitForWindowActive(&form, tv::test::WaitBoundMs));
    // The mask is replaced here so the (##)## row runs in a focused field.
    form.month->SetMask(mask);
    form.month->setCursorPosition(from);
    QVERIFY(form.month->hasFocus());
    QTest::keyClick(form.month, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form.month->cursorPosition(), caret);
    QCOMPARE(form.after->hasFocus(), movedOn);
    QCOMPARE(form.month->hasFocus(), !movedOn);
}

void EntryFieldsTest::backspaceShiftsLeft()
{
    COXMaskedEdit field;
    field.SetMask("##/####");
    field.show();
    QTest::keyClicks(&field, "0320");
    QCOMPARE(field.GetText(), QString("03/20  "));
    // Backspace removes the digit before the caret, and later digits shift left into its place.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(field.GetText(), QString("03/2   "));
    QCOMPARE(field.cursorPosition(), 4);
    // Backspace over the literal removes the month digit before it.
    field.setCursorPosition(3);
    QTest::keyClick(&field, Qt::Key_Backspace);
    // Digits 0, 3, 2 lose the 3 and the 2 moves back into the month, giving 02.
    QCOMPARE(field.GetText(), QString("02/    "));
}

void EntryFieldsTest::insertAndOvertype()
{
    COXMaskedEdit field;
    field.SetMask("##/####");
    field.show();
    field.SetText("12/2004");
    field.setCursorPosition(0);
    // Typing is in insert mode at first: '0' at position 0 pushes digits 1,2,2,0,0,4 one place
    // right, and only six fit, so 0,1,2,2,0,0 remain.
    QTest::keyClick(&field, '0');
    QCOMPARE(field.GetText(), QString("01/2200")); // inserted, the last digit dropped
    // Insert switches to overtype; the caret sits at 1 after the typed 0, so '9' replaces the 1.
    QTest::keyClick(&field, Qt::Key_Insert);
    QVERIFY(!field.GetInsertMode());
    QTest::keyClick(&field, '9');
    QCOMPARE(field.GetText(), QString("09/2200")); // replaced
}

void EntryFieldsTest::pasteSpreadsOverInputPositions()
{
    COXMaskedEdit field;
    field.SetMask("##/####");
    field.show();
    QApplication::clipboard()->setText("12/1999");
    field.setCursorPosition(0);
    // Paste lays the clipboard's digits into input positions, skipping its other characters:
    // "12/1999" fills all six and leaves the caret at 7, while "ab7" yields a single digit.
    field.Paste();
    QCOMPARE(field.GetText(), QString("12/1999"));
    QCOMPARE(field.cursorPosition(), 7);

    field.SetText("");
    QApplication::clipboard()->setText("ab7");
    field.Paste();
    QCOMPARE(field.GetText(), QString("7 /    "));
}

void EntryFieldsTest::setTextSkipsLiterals()
{
    COXMaskedEdit field;
    field.SetMask("##/####");
    // The empty text keeps the mask's literals with a blank in each input position.
    QCOMPARE(field.EmptyText(), QString("  /    "));
    field.SetText("05/1997");
    QCOMPARE(field.GetText(), QString("05/1997"));
    field.SetText("  /    ");
    QVERIFY(field.IsInputEmpty());
    // Bare digits spread over the input positions just as text containing the slash does.
    field.SetText("051997");
    QCOMPARE(field.GetText(), QString("05/1997"));
}

void EntryFieldsTest::monthsInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown"); // 05/1997 as the field shows it
    QTest::newRow("C") << "C"
                       << "05/1997";
    QTest::newRow("de_DE") << "de_DE"
                           << "05.1997";
    QTest::newRow("nl_NL") << "nl_NL"
                           << "05-1997";
}

void EntryFieldsTest::monthsInEveryLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    // The default locale is set only while the form is built and reset to C right after, so the
    // field keeps the separator it took at construction and later cases start from C.
    QLocale::setDefault(QLocale(locale));
    MonthForm form;
    QLocale::setDefault(QLocale::c());
    COXMaskedEdit* field = form.month;
    QCOMPARE(field->EmptyText(), QString("  /    "));
    QCOMPARE(field->GetText(), QString("  /    "));
    field->SetText("05/1997");
    QCOMPARE(field->text(), shown);
    QCOMPARE(field->GetText(), QString("05/1997"));
    field->SetText(shown);
    QCOMPARE(field->GetText(), QString("05/1997"));
    field->SetText(QString());
    QTest::keyClicks(field, "1220");
    QCOMPARE(field->GetText(), QString("12/20  "));
    // The expected display swaps in 12, the locale's separator taken from shown, 20 and two blanks
    // for the first seven characters.
    QCOMPARE(field->text(), QString(shown).replace(0, 7, "12" + shown.mid(2, 1) + "20  "));
}

void EntryFieldsTest::losingFocusTellsReceiver()
{
    MonthForm form;
    QVERIFY(QTest::qWaitForWindowActive(&form, tv::test::WaitBoundMs));
    QWidget* receiver = nullptr;
    // LosingFocus carries a notice naming the widget about to take the focus: Tab names the field
    // after and Backtab the one before.
    QObject::connect(form.month, &COXMaskedEdit::LosingFocus,
                     [&](KillFocusNotice* notice) { receiver = notice->receiver; });
    QTest::keyClick(form.month, Qt::Key_Tab);
    QCOMPARE(receiver, form.after);
    form.month->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.month, Qt::Key_Backtab);
    QCOMPARE(receiver, form.before);
}

void EntryFieldsTest::invalidNoticeKeepsFocus()
{
    MonthForm form;
    QVERIFY(QTest::qWaitForWindowActive(&form, tv::test::WaitBoundMs));
    // A handler that marks the notice invalid keeps focus in the field and puts the caret where
    // the notice says.
    QObject::connect(form.month, &COXMaskedEdit::LosingFocus, [](KillFocusNotice* notice) {
        notice->valid = false;
        notice->caretPosition = 3;
    });
    QTest::keyClick(form.month, Qt::Key_Tab);
    QVERIFY(form.month->hasFocus());
    QCOMPARE(form.month->cursorPosition(), 3);
}

void EntryFieldsTest::readOnlyAcceptsNothing()
{
    COXMaskedEdit field;
    field.SetMask("##/####");
    field.setReadOnly(true);
    field.show();
    QTest::keyClicks(&field, "0320");
    QCOMPARE(field.GetText(), QString("  /    "));
    // Read-only holds for the amount field too: the typed digits leave its value 0.
    COXNumericEdit amount;
    amount.setReadOnly(true);
    amount.show();
    QTest::keyClicks(&amount, "12");
    QCOMPARE(amount.GetValue(), 0.0);
}

void EntryFieldsTest::unmaskedUpperCase()
{
    COXMaskedEdit field;
    // Without a mask, upper-case folds typed letters, and the 13-character limit drops the
    // trailing "rr".
    field.SetUpperCase(true);
    field.setMaxLength(13);
    field.show();
    QTest::keyClicks(&field, "q1234567890mmrr");
    QCOMPARE(field.text(), QString("Q1234567890MM"));
}

// With five integer digits allowed, a sixth replaces the last one ("123456" shows 12,346); a third
// decimal is dropped, a minus anywhere toggles the sign, and letters are skipped.
void EntryFieldsTest::numericTyping_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");
    QTest::newRow("digits") << "125"
                            << "125" << 125.0;
    QTest::newRow("thousands") << "12345"
                               << "12,345" << 12345.0;
    QTest::newRow("decimals") << "12.5"
                              << "12.5" << 12.5;
    QTest::newRow("two decimals at most") << "1.257"
                                          << "1.25" << 1.25;
    QTest::newRow("sixth integer digit replaces") << "123456"
                                                  << "12,346" << 12346.0;
    QTest::newRow("five digits and two decimals") << "12345.67"
                                                  << "12,345.67" << 12345.67;
    QTest::newRow("minus toggles") << "12-"
                                   << "-12" << -12.0;
    QTest::newRow("minus twice") << "12--"
                                 << "12" << 12.0;
    QTest::newRow("letters refused") << "1a2"
                                     << "12" << 12.0;
}

void EntryFieldsTest::numericTyping()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(double, value);
    COXNumericEdit amount;
    amount.SetMaxIntegerDigits(5);
    amount.show();
    // With all text selected, the first key replaces it.
    amount.selectAll(); // as tabbing in does
    QTest::keyClicks(&amount, keys);
    QCOMPARE(amount.text(), shown);
    QCOMPARE(amount.GetValue(), value);
}

void EntryFieldsTest::numericValueRoundTrip()
{
    COXNumericEdit amount;
    // SetValue always writes two decimals and thousands separators, unlike typed text, which shows
    // only what was typed.
    amount.SetValue(0);
    QCOMPARE(amount.text(), QString("0.00"));
    amount.SetValue(1234.5);
    QCOMPARE(amount.text(), QString("1,234.50"));
    QCOMPARE(amount.GetValue(), 1234.5);
    amount.SetValue(-3);
    QCOMPARE(amount.text(), QString("-3.00"));
}

QTEST_MAIN(EntryFieldsTest)
#include "EntryFieldsTest.moc"
