#pragma once

#include <QToolBar>

class QLabel;

namespace tv {
class CBond;
}
class QToolButton;

namespace tv::ui {

// The note legend bar: "<" and ">" step through the thirteen note descriptions, the text shows
// the current one.
class CLegendBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int LastEntry = 12;

    explicit CLegendBar(QWidget* parent = nullptr);

    int Entry() const { return m_entry; }
    void SetEntry(int entry); // clamped to 0 .. 12; shows the entry
    QString Text() const;     // the whole text of the entry shown
    static QString EntryText(int entry);
    // The entry that explains a bond's note (0 when it has none).
    static int EntryOf(const CBond& bond);

    QToolButton* PreviousButton() const { return m_previous; }
    QToolButton* NextButton() const { return m_next; }

private:
    int m_entry = 0;
    QToolButton* m_previous;
    QToolButton* m_next;
    QLabel* m_text;
};

} // namespace tv::ui
