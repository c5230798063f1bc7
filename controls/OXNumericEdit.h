#pragma once

#include <QLineEdit>

namespace tv::ui {

// An edit field for amounts: digits, one decimal separator with at most two decimals, "-" toggles
// the sign, and the shown text groups the integer part in thousands. The value is kept in step
// with the text.
class COXNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit COXNumericEdit(QWidget* parent = nullptr);

    void SetMaxIntegerDigits(int digits) { m_maxIntegerDigits = digits; } // 0: unlimited
    // A format must contain "1.1" (the number), for example "-1.1" or "(1.1)".
    bool SetNegativeFormat(const QString& format);
    bool SetPositiveFormat(const QString& format);
    void SetValue(double value);
    double GetValue() const;
    // Types the clipboard's text at the caret, character by character, by the field's rules.
    void Paste();
    // Copies the selected text, then removes the selected digits.
    void Cut();
    // Removes the selected digits (all of them: the value becomes 0).
    void ClearSelection();

signals:
    void ValueChanged(double value);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Where the caret stands: in the integer digits (index from the left) or in the decimals.
    struct Caret {
        bool inDecimals = false;
        int index = 0;
    };
    Caret CaretFromText(int position) const;
    int TextPosition(const Caret& caret) const;
    void Render(const Caret& caret);
    void InsertDigit(QChar digit, Caret caret);
    void RemoveDigit(bool before);
    void ClearAll();
    void TypeCharacter(QChar ch);

    QString m_integer;  // digits without leading zeros
    QString m_decimals; // at most two digits
    bool m_hasDecimal = false;
    bool m_negative = false;
    int m_maxIntegerDigits = 0;
    QString m_negativeFormat = "-1.1";
    QString m_positiveFormat = "1.1";
};

} // namespace tv::ui
