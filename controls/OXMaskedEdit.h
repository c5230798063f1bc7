#pragma once

#include "controls/MaskedText.h"

#include <QLineEdit>

namespace tv::ui {

// What a masked field tells its form when it loses the focus. The form may clear `valid` or
// change the other two; a field whose content is then judged invalid takes the focus back.
struct KillFocusNotice {
    QWidget* receiver = nullptr; // the widget that receives the focus, null when none
    bool valid = true;
    bool useDefaultValidation = true;
    int caretPosition = 0;
};

// An edit field that accepts only input fitting its mask ("##/####" for every month field).
// Without a mask it is an ordinary edit field. The mask logic is our own: insert and overtype,
// literals skipped, auto-tab to the next tab stop after the last input position.
class COXMaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit COXMaskedEdit(QWidget* parent = nullptr);

    void SetMask(const QString& mask);
    QString GetMask() const { return m_mask; }
    void SetAutoTab(bool on) { m_autoTab = on; }
    bool GetAutoTab() const { return m_autoTab; }
    bool GetInsertMode() const { return m_insertMode; }
    // Every letter that reaches an unmasked field (typed, pasted by any key or menu, set) is
    // shown in upper case.
    void SetUpperCase(bool on);

    // The text with prompts and the mask's own literals ("  /    " when an empty month field,
    // "05/1990" also where the locale shows "05.1990").
    QString GetText() const;
    // Spreads `text` over the input positions (matching literals skipped).
    void SetText(const QString& text);
    // GetText() of this field when nothing is typed.
    QString EmptyText() const;
    bool IsInputEmpty() const;

    // The edit commands, with the mask's rules (the base class's are not virtual).
    void Cut();
    void Copy() const;
    void Paste();
    void ClearSelection(); // Clear: removes the selected characters
    void SelectAllText();

signals:
    // Sent while the focus leaves the field; connect directly.
    void LosingFocus(tv::ui::KillFocusNotice* notice);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool HasMask() const { return m_text.HasMask(); }
    void Show(int caret);
    void TypeCharacter(QChar ch);
    void RemoveSelection();
    void MoveCaret(int key, bool shift);
    void AfterMoveForward();
    void Refuse();
    void AdvanceFocus();

    QString m_mask;
    CMaskedText m_text;
    bool m_insertMode = true;
    bool m_autoTab = false;
    bool m_upperCase = false;
    bool m_focusByClick = false; // the focus came with a click whose press is still to come
};

} // namespace tv::ui
