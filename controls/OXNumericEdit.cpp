/*
 * Edits an amount held as digit strings (m_integer, m_decimals) plus the decimal and sign flags,
 * never as the shown text. Render rebuilds the text by putting the grouped number in place of
 * "1.1" in the sign's format, sets the caret and emits ValueChanged on every call. A caret is kept
 * as a Caret (integer or decimal digit index); CaretFromText and TextPosition convert between it
 * and the widget's cursor position, skipping the separators and format characters. Typing, pasting
 * and removal all change the strings first and then call Render.
 */
#include "controls/OXNumericEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <cmath>

namespace tv::ui {

namespace {

// Fixed separators, not taken from the locale.
constexpr int MaxDecimals = 2;
const QChar DecimalSeparator('.');
const QChar ThousandsSeparator(',');

// Inserts a comma every three digits from the right: "1234567" gets one at index 4, then at 1,
// giving "1,234,567"; empty digits show as "0".
QString Grouped(const QString& digits)
{
    QString shown = digits.isEmpty() ? QStringLiteral("0") : digits;
    for (int i = shown.size() - 3; i > 0; i -= 3)
        shown.insert(i, ThousandsSeparator);
    return shown;
}

} // namespace

COXNumericEdit::COXNumericEdit(QWidget* parent) : QLineEdit(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setDragEnabled(false);
    setAcceptDrops(false);
    // Shows "0.00" with the caret after the "0".
    SetValue(0.0);
}

bool COXNumericEdit::SetNegativeFormat(const QString& format)
{
    // A format without "1.1" is refused and the current format stays.
    if (!format.contains("1.1"))
        return false;
    m_negativeFormat = format;
    Render(CaretFromText(cursorPosition()));
    return true;
}

bool COXNumericEdit::SetPositiveFormat(const QString& format)
{
    if (!format.contains("1.1"))
        return false;
    m_positiveFormat = format;
    Render(CaretFromText(cursorPosition()));
    return true;
}

void COXNumericEdit::SetValue(double value)
{
    m_negative = value < 0;
    // Rounds to whole cents: -1234.567 gives 123457, so "1234" and "57" with the sign flag set;
    // 0.05 gives an empty integer part and "05".
    const double rounded = std::round(std::fabs(value) * 100.0);
    const long long cents = static_cast<long long>(rounded);
    m_integer = cents / 100 == 0 ? QString() : QString::number(cents / 100);
    m_decimals = QString::number(cents % 100).rightJustified(MaxDecimals, '0');
    m_hasDecimal = true;
    Render(Caret{false, static_cast<int>(m_integer.size())});
}

double COXNumericEdit::GetValue() const
{
    // Empty parts read as 0, and the decimals follow the dot as written: "12" with "5" gives 12.5.
    const QString number = (m_integer.isEmpty() ? QStringLiteral("0") : m_integer) + "." +
                           (m_decimals.isEmpty() ? QStringLiteral("0") : m_decimals);
    const double magnitude = number.toDouble();
    return m_negative ? -magnitude : magnitude;
}

int COXNumericEdit::TextPosition(const Caret& caret) const
{
    const QString format = m_negative ? m_negativeFormat : m_positiveFormat;
    // The number's offset in the format: 0 for "-1.1"... no, 1 for "-1.1" and for "(1.1)", 0 for
    // "1.1".
    const int numberStart = static_cast<int>(format.indexOf("1.1"));
    const QString grouped = Grouped(m_integer);
    if (caret.inDecimals)
        return numberStart + static_cast<int>(grouped.size()) + 1 + caret.index;
    // The shown integer part keeps a "0" when it is empty; the caret stands after it.
    if (m_integer.isEmpty())
        return numberStart + 1;
    int digits = 0;
    int position = 0;
    // Counts digits and skips commas: for "1,234" and index 2 the walk stops at position 3, just
    // after "1,2".
    while (digits < caret.index && position < grouped.size()) {
        if (grouped.at(position) != ThousandsSeparator)
            ++digits;
        ++position;
    }
    return numberStart + position;
}

COXNumericEdit::Caret COXNumericEdit::CaretFromText(int position) const
{
    const QString format = m_negative ? m_negativeFormat : m_positiveFormat;
    const int numberStart = static_cast<int>(format.indexOf("1.1"));
    const QString grouped = Grouped(m_integer);
    int offset = position - numberStart;
    // A position on the format's prefix, such as "(" or "-", maps to the start of the integer
    // digits.
    if (offset <= 0)
        return Caret{false, 0};
    if (offset <= grouped.size()) {
        // The shown "0" of an empty integer part holds no digit, so any position on it is index 0.
        if (m_integer.isEmpty())
            return Caret{false, 0};
        int digits = 0;
        for (int i = 0; i < offset; ++i)
            if (grouped.at(i) != ThousandsSeparator)
                ++digits;
        return Caret{false, digits};
    }
    if (!m_hasDecimal)
        return Caret{false, static_cast<int>(m_integer.size())};
    // Past the integer part the grouped digits and the separator are subtracted: in "1,234.56",
    // position 7 gives decimal index 1.
    offset -= static_cast<int>(grouped.size()) + 1;
    return Caret{true, std::clamp(offset, 0, static_cast<int>(m_decimals.size()))};
}

void COXNumericEdit::Render(const Caret& caret)
{
    QString number = Grouped(m_integer);
    if (m_hasDecimal)
        number += DecimalSeparator + m_decimals;
    QString shown = m_negative ? m_negativeFormat : m_positiveFormat;
    // Only the first "1.1" of the format is replaced.
    shown.replace(shown.indexOf("1.1"), 3, number);
    setText(shown);
    setCursorPosition(TextPosition(caret));
    emit ValueChanged(GetValue());
}

void COXNumericEdit::InsertDigit(QChar digit, Caret caret)
{
    if (caret.inDecimals) {
        // At index 2 there is no decimal place left, so the digit is refused.
        if (caret.index >= MaxDecimals)
            return QApplication::beep();
        // With fewer than two decimals the digit is inserted; with two it overwrites: "50" with 7
        // at index 0 becomes "70".
        if (m_decimals.size() < MaxDecimals)
            m_decimals.insert(caret.index, digit);
        else
            m_decimals[caret.index] = digit;
        Render(Caret{true, caret.index + 1});
        return;
    }
    // A zero typed into an empty integer part would be a leading zero; the field is only
    // re-rendered.
    if (m_integer.isEmpty() && digit == '0')
        return Render(caret); // no leading zeros
    const bool atLimit = m_maxIntegerDigits > 0 && m_integer.size() >= m_maxIntegerDigits;
    if (!atLimit) {
        m_integer.insert(caret.index, digit);
        Render(Caret{false, caret.index + 1});
        return;
    }
    // At the limit a digit replaces the one at the caret (the last one when the caret is at the end).
    const int at = std::min(caret.index, static_cast<int>(m_integer.size()) - 1);
    m_integer[at] = digit;
    // Overwriting the first digit with 0 strips the leading zeros: a limit of 3, "123" and 0 at
    // index 0 give "23", caret at the start.
    if (m_integer.startsWith('0')) {
        while (m_integer.startsWith('0'))
            m_integer.remove(0, 1);
        return Render(Caret{false, 0});
    }
    Render(Caret{false, at + 1});
}

void COXNumericEdit::RemoveDigit(bool before)
{
    Caret caret = CaretFromText(cursorPosition());
    if (caret.inDecimals) {
        // Backspace at the first decimal gives -1, which only moves the caret to the end of the
        // integer digits.
        const int at = before ? caret.index - 1 : caret.index;
        if (at >= 0 && at < m_decimals.size()) {
            m_decimals.remove(at, 1);
            Render(Caret{true, at});
        } else if (at < 0) {
            Render(Caret{false, static_cast<int>(m_integer.size())});
        }
        return;
    }
    const int at = before ? caret.index - 1 : caret.index;
    if (at >= 0 && at < m_integer.size()) {
        m_integer.remove(at, 1);
        // Removing a digit can expose zeros: removing the "1" of "105" leaves "5".
        while (m_integer.startsWith('0'))
            m_integer.remove(0, 1);
        Render(Caret{false, std::min(at, static_cast<int>(m_integer.size()))});
    } else if (!before && at >= m_integer.size() && m_hasDecimal) {
        Render(Caret{true, 0});
    }
}

// Leaves the field unrendered; each caller renders afterwards.
void COXNumericEdit::ClearAll()
{
    m_integer.clear();
    m_decimals.clear();
    m_hasDecimal = false;
    m_negative = false;
}

void COXNumericEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Keys that are not one plain printable character go through this branch; Backspace and Delete
    // are handled first.
    if (isReadOnly() || command || typed.size() != 1 || !typed.at(0).isPrint()) {
        if (!isReadOnly() && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
            // With the whole text selected, both keys clear to zero, shown as "0" without
            // decimals.
            if (hasSelectedText() && selectedText().size() == text().size()) {
                ClearAll();
                Render(Caret{});
            } else {
                RemoveDigit(event->key() == Qt::Key_Backspace);
            }
            return;
        }
        // Text longer than one printable character fails this test and falls to TypeCharacter,
        // which then types only its first character.
        if (isReadOnly() || command || typed.isEmpty() || !typed.at(0).isPrint()) {
            // Navigation, Tab and shortcuts as in any edit field; no pasting of free text.
            if (event->matches(QKeySequence::Paste)) {
                Paste();
                return;
            }
            if (event->matches(QKeySequence::Cut)) {
                Cut();
                return;
            }
            // Undo and Redo are swallowed, since the field has no history of its own.
            if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
                return;
            QLineEdit::keyPressEvent(event);
            return;
        }
    }
    TypeCharacter(typed.at(0));
}

void COXNumericEdit::TypeCharacter(QChar ch)
{
    Caret caret = CaretFromText(cursorPosition());
    // Replacing a whole selection starts from zero, except for "-", which toggles the sign and
    // keeps the digits.
    if (hasSelectedText() && selectedText().size() == text().size() && ch != '-') {
        ClearAll();
        caret = Caret{};
    }
    // Only ASCII digits count; other Unicode digits are refused.
    if (ch.isDigit() && ch.unicode() < 128) {
        InsertDigit(ch, caret);
    } else if (ch == DecimalSeparator) {
        // A second decimal separator only moves the caret to the first decimal.
        m_hasDecimal = true;
        Render(Caret{true, 0});
    } else if (ch == '-') {
        m_negative = !m_negative;
        Render(caret);
    } else if (ch != ThousandsSeparator) {
        QApplication::beep();
    }
}

void COXNumericEdit::Paste()
{
    if (isReadOnly())
        return;
    // Each character passes the same rules as typing, so every letter in the clipboard text beeps
    // once.
    for (QChar ch : QApplication::clipboard()->text().trimmed())
        TypeCharacter(ch);
}

void COXNumericEdit::Cut()
{
    if (!hasSelectedText())
        return;
    if (echoMode() == Normal)
        QApplication::clipboard()->setText(selectedText());
    ClearSelection();
}

void COXNumericEdit::ClearSelection()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    // The digits outside the selection stay, read again by the field's rules.
    const int start = selectionStart();
    const QString shown = text();
    const QString kept = shown.left(start) + shown.mid(start + selectedText().size());
    // The sign survives only if its mark, "-" or "(", is not in the selection.
    const bool negative = m_negative && (kept.contains('-') || kept.contains('('));
    ClearAll();
    m_negative = negative;
    // The kept text is read again: digits before the separator form the integer part, and at most
    // two after it form the decimals. From "1,234.56" without its "2" this gives "134" and "56".
    for (QChar ch : kept) {
        if (ch == DecimalSeparator) {
            m_hasDecimal = true;
        } else if (ch.isDigit() && ch.unicode() < 128) {
            if (!m_hasDecimal)
                m_integer.append(ch);
            else if (m_decimals.size() < MaxDecimals)
                m_decimals.append(ch);
        }
    }
    // The "0" shown for an empty integer part comes back as a digit here and is stripped.
    while (m_integer.startsWith('0'))
        m_integer.remove(0, 1);
    Render(CaretFromText(start));
}

bool COXNumericEdit::event(QEvent* event)
{
    // Undo belongs to the inventory, as the window's accelerators say, not to the field.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            return false;
    }
    return QLineEdit::event(event);
}

void COXNumericEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed text is ignored, as input methods are also turned off in the constructor.
    event->ignore();
}

} // namespace tv::ui
