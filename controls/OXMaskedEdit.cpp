/*
 * Keeps a masked field's content in m_text and uses the line edit only to show it: each edit
 * changes m_text first, then Show copies m_text.Text() into the widget and places the caret. With
 * a mask set, keys, clipboard commands and the context menu go through the field's own handlers,
 * and input methods and drops are turned off; without one, everything falls to QLineEdit, with
 * letters upper-cased when asked. Losing the focus emits LosingFocus with a notice on the stack,
 * which the form may mark invalid so that the field takes the focus back.
 */
#include "controls/OXMaskedEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

namespace tv::ui {

namespace {

// Upper-cases the input in place and accepts any content; SetUpperCase installs it only as a
// switch for unmasked text.
class CUpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

COXMaskedEdit::COXMaskedEdit(QWidget* parent) : QLineEdit(parent)
{
    // Dragging the selection out would move text without passing through the mask's rules.
    setDragEnabled(false);
}

void COXMaskedEdit::SetUpperCase(bool on)
{
    m_upperCase = on;
    setValidator(on ? new CUpperCaseValidator(this) : nullptr);
}

void COXMaskedEdit::SetMask(const QString& mask)
{
    m_mask = mask;
    m_text.SetMask(mask, MaskSeparators::FromLocale());
    // Input-method text and drops reach the widget without a key press, so keyPressEvent could not
    // check them against the mask.
    setAttribute(Qt::WA_InputMethodEnabled, !HasMask());
    setAcceptDrops(!HasMask());
    if (HasMask()) {
        // A length limit set earlier on the widget could cut off the shown mask text, so the limit
        // is raised to QLineEdit's largest.
        setMaxLength(32767);
        QLineEdit::setText(m_text.Text());
        setCursorPosition(m_text.FirstInput());
    }
}

QString COXMaskedEdit::GetText() const
{
    // A masked field reports MaskText, not the widget's shown text.
    return HasMask() ? m_text.MaskText() : text();
}

QString COXMaskedEdit::EmptyText() const
{
    if (!HasMask())
        return {};
    // Works on a copy, so the field's own content is left untouched.
    CMaskedText empty = m_text;
    empty.Clear();
    return empty.MaskText();
}

bool COXMaskedEdit::IsInputEmpty() const
{
    return HasMask() ? m_text.IsEmpty() : text().isEmpty();
}

void COXMaskedEdit::SetText(const QString& newText)
{
    if (!HasMask()) {
        QLineEdit::setText(m_upperCase ? newText.toUpper() : newText);
        return;
    }
    m_text.SetText(newText);
    Show(m_text.FirstInput());
}

void COXMaskedEdit::Show(int caret)
{
    QLineEdit::setText(m_text.Text());
    // The clamp keeps a caret past the end, for example from NextInput at the last position,
    // inside the shown text.
    setCursorPosition(std::clamp(caret, 0, m_text.Length()));
}

void COXMaskedEdit::Refuse()
{
    QApplication::beep();
}

void COXMaskedEdit::AdvanceFocus()
{
    focusNextChild();
}

void COXMaskedEdit::RemoveSelection()
{
    const int start = selectionStart();
    // The end is exclusive: a selection of 3 characters starting at 2 removes [2, 5).
    const int end = start + selectedText().size();
    m_text.Remove(start, end);
    Show(m_text.NextInput(start));
}

void COXMaskedEdit::TypeCharacter(QChar ch)
{
    if (hasSelectedText()) {
        // A refused character leaves the selection as it was.
        const int start = m_text.NextInput(selectionStart());
        // The character is tested at the selection's first input position before anything is
        // removed; a null result from Fit counts as a refusal.
        if (m_text.Fit(start, ch).isNull()) {
            Refuse();
            return;
        }
        RemoveSelection();
    }
    const int caret = cursorPosition();
    // A caret on a literal refuses the character and only moves on to the next input position.
    if (!m_text.IsInput(caret)) {
        Refuse();
        setCursorPosition(m_text.NextInput(caret));
        return;
    }
    if (!m_text.Put(caret, ch, m_insertMode)) {
        Refuse();
        return;
    }
    const int next = m_text.NextInput(caret + 1);
    Show(next);
    // Auto-tab fires once no input position is left after the one just filled, that is when
    // NextInput gives Length() or more.
    if (next >= m_text.Length() && m_autoTab)
        AdvanceFocus();
}

void COXMaskedEdit::AfterMoveForward()
{
    const int next = m_text.NextInput(cursorPosition());
    setCursorPosition(next);
    if (next >= m_text.Length() && m_autoTab)
        AdvanceFocus();
}

void COXMaskedEdit::MoveCaret(int key, bool shift)
{
    const int caret = cursorPosition();
    switch (key) {
    case Qt::Key_Home:
        if (shift)
            home(true);
        else {
            setCursorPosition(0);
            // Home goes to 0 and then on to the first input position, with the same auto-tab check
            // as any forward move.
            AfterMoveForward();
        }
        break;
    case Qt::Key_End:
        end(shift);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (shift)
            cursorForward(true);
        else {
            // Without Shift, a selection collapses to its end; otherwise the caret steps one
            // right, and AfterMoveForward skips literals.
            setCursorPosition(hasSelectedText() ? selectionStart() + selectedText().size() : caret + 1);
            AfterMoveForward();
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (shift)
            cursorBackward(true);
        else {
            const int moved = hasSelectedText() ? selectionStart() : std::max(caret - 1, 0);
            // Stepping left onto a literal goes on to the previous input position; when there is
            // none (a negative result), the first input position is used.
            const int before = m_text.IsInput(moved) ? moved : m_text.PrevInput(moved);
            setCursorPosition(before >= 0 ? before : m_text.FirstInput());
        }
        break;
    default:
        break;
    }
}

bool COXMaskedEdit::event(QEvent* event)
{
    // Undo belongs to the inventory, as the window's accelerators say, not to the field.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning false without calling QLineEdit::event leaves the override unaccepted, so the
        // shortcut goes on to the window instead of the field's own undo.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            return false;
    }
    return QLineEdit::event(event);
}

void COXMaskedEdit::keyPressEvent(QKeyEvent* event)
{
    if (!HasMask()) {
        // A lower-case key is passed on as a new event carrying the upper-cased text, with the
        // same key, modifiers, repeat and count.
        if (m_upperCase && !event->text().isEmpty() && event->text().at(0).isLower()) {
            QKeyEvent upper(event->type(), event->key(), event->modifiers(), event->text().toUpper(),
                            event->isAutoRepeat(), event->count());
            QLineEdit::keyPressEvent(&upper);
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The clipboard commands are matched before the key switch so that the mask's versions run
    // instead of QLineEdit's.
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        Cut();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAllText();
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Insert:
        // With a modifier (for example Shift), Insert falls through to the text test below, which
        // passes it on.
        if (event->modifiers() == Qt::NoModifier) {
            m_insertMode = !m_insertMode;
            return;
        }
        break;
    case Qt::Key_Backspace:
        if (isReadOnly())
            return;
        if (hasSelectedText()) {
            RemoveSelection();
        } else {
            // Backspace removes the input position before the caret, skipping literals, and leaves
            // the caret there; at the first input position nothing happens.
            const int before = m_text.PrevInput(cursorPosition());
            if (before >= 0) {
                m_text.Remove(before, before + 1);
                Show(before);
            }
        }
        return;
    case Qt::Key_Delete:
        if (isReadOnly())
            return;
        if (hasSelectedText()) {
            RemoveSelection();
        } else {
            // Delete removes the input position at or after the caret; past the last one nothing
            // happens.
            const int at = m_text.NextInput(cursorPosition());
            if (at < m_text.Length()) {
                m_text.Remove(at, at + 1);
                Show(at);
            }
        }
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        MoveCaret(event->key(), shift);
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // Only one printable character without Control, Alt or Meta counts as typing.
    const bool printable = typed.size() == 1 && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable) {
        if (!isReadOnly())
            TypeCharacter(typed.at(0));
        return;
    }
    // Tab, Escape, Enter and shortcuts go on to the form.
    event->ignore();
    // QWidget's handler is called instead of QLineEdit's, so the line edit never acts on these
    // keys and they propagate to the parent.
    QWidget::keyPressEvent(event);
}

void COXMaskedEdit::focusInEvent(QFocusEvent* event)
{
    // A click gives the focus before the press itself arrives here.
    m_focusByClick = event->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(event);
    if (!HasMask())
        return;
    // Tab focus usually selects the whole text; that selection, or a caret at 0, is replaced by
    // the caret at the first input position.
    const bool wholeSelected = hasSelectedText() && selectedText().size() == text().size();
    if (cursorPosition() == 0 || wholeSelected) {
        deselect();
        setCursorPosition(m_text.FirstInput());
    }
}

void COXMaskedEdit::focusOutEvent(QFocusEvent* event)
{
    m_focusByClick = false;
    QLineEdit::focusOutEvent(event);
    // A menu opening (the menu bar, a context menu) leaves the focus where it is: no other
    // control receives it, so the field does not report losing it.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason ||
        QApplication::focusWidget() == this)
        return;
    // The notice lives on this stack frame, so the form must read and change it during the emit.
    KillFocusNotice notice;
    notice.receiver = QApplication::focusWidget();
    emit LosingFocus(&notice);
    // The default validation accepts every content.
    if (!notice.valid) {
        // Taking the focus back runs focusInEvent again with OtherFocusReason, before the caret is
        // set from the notice.
        setFocus(Qt::OtherFocusReason);
        Refuse();
        setCursorPosition(notice.caretPosition);
    }
}

void COXMaskedEdit::mousePressEvent(QMouseEvent* event)
{
    // The click that brings the focus into an empty field starts typing at the first input
    // position, wherever it lands (past the shown text, on a literal).
    const bool focusedByThisClick = !hasFocus() || m_focusByClick;
    m_focusByClick = false;
    QLineEdit::mousePressEvent(event);
    // The base handler places the caret where the click landed; only an empty field has it moved.
    if (HasMask() && focusedByThisClick && m_text.IsEmpty())
        setCursorPosition(m_text.FirstInput());
}

void COXMaskedEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (!HasMask()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    const bool editable = !isReadOnly();
    // Cut and Delete need both an editable field and a selection; Copy needs only the selection.
    menu.addAction(tr("Cu&t"), this, &COXMaskedEdit::Cut)->setEnabled(editable && hasSelectedText());
    menu.addAction(tr("&Copy"), this, &COXMaskedEdit::Copy)->setEnabled(hasSelectedText());
    // Paste is enabled only while the clipboard holds text, which Paste itself also requires.
    menu.addAction(tr("&Paste"), this, &COXMaskedEdit::Paste)
        ->setEnabled(editable && !QApplication::clipboard()->text().isEmpty());
    menu.addAction(tr("&Delete"), this, &COXMaskedEdit::ClearSelection)->setEnabled(editable && hasSelectedText());
    menu.addSeparator();
    menu.addAction(tr("Select &All"), this, &COXMaskedEdit::SelectAllText);
    menu.exec(event->globalPos());
}

void COXMaskedEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (HasMask()) {
        // Ignoring the event keeps composed text out of a masked field.
        event->ignore();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void COXMaskedEdit::Cut()
{
    if (!HasMask()) {
        cut();
        return;
    }
    if (!hasSelectedText() || isReadOnly())
        return;
    // Copy comes first because RemoveSelection clears the selection it reads.
    Copy();
    RemoveSelection();
}

void COXMaskedEdit::Copy() const
{
    // Outside Normal echo mode (password fields) nothing is copied.
    if (hasSelectedText() && echoMode() == Normal)
        QApplication::clipboard()->setText(selectedText());
}

void COXMaskedEdit::ClearSelection()
{
    if (isReadOnly())
        return;
    if (!HasMask()) {
        del();
        return;
    }
    if (hasSelectedText())
        RemoveSelection();
}

void COXMaskedEdit::SelectAllText()
{
    selectAll();
}

void COXMaskedEdit::Paste()
{
    if (isReadOnly())
        return;
    if (!HasMask()) {
        paste();
        // The whole text is upper-cased again after pasting, since paste() does not pass through
        // the validator's upper-casing here.
        if (m_upperCase)
            QLineEdit::setText(text().toUpper());
        return;
    }
    const QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty())
        return;
    // Without a selection, the clipboard text is inserted at the caret and nothing is replaced.
    int start = cursorPosition();
    int end = start;
    if (hasSelectedText()) {
        start = selectionStart();
        end = start + selectedText().size();
    }
    const QString current = m_text.Text();
    // The shown text is spliced: the part before the selection, the clipboard text, then the rest;
    // Spread then takes that whole string.
    m_text.Spread(current.left(start) + clip + current.mid(end));
    // The caret ends on the first empty input position at or after where the paste began.
    Show(m_text.FirstEmptyAtOrAfter(start));
}

} // namespace tv::ui
