#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tv::ui {

class CCommandTable;
class CTallyvestView;

// What changed for an inventory's held bonds between a month and its pricing date: one window,
// shown again for each inventory that asks. It does not block the inventory; Escape or Close
// closes it. The month can be changed to look further back.
class CSinceSummaryWindow final : public QDialog {
    Q_OBJECT
public:
    // Shows the window over `view`'s inventory, from `from` to its pricing date. With `activate`
    // false (after a reprice) it appears without taking the keyboard from the inventory.
    static CSinceSummaryWindow* Show(CTallyvestView& view, int from, bool activate);
    // After a reprice or an open: when the inventory's pricing date moved to a later month since
    // it was last looked at, and the setting allows it, shows that move's summary once.
    static void ShowIfDue(CTallyvestView& view);

    ~CSinceSummaryWindow() override;

    QLineEdit* SinceField() const { return m_since; }
    QPlainTextEdit* SummaryText() const { return m_text; }

private:
    explicit CSinceSummaryWindow(QWidget* parent);
    void Recompute();

    QPointer<CTallyvestView> m_view;
    QLineEdit* m_since = nullptr;
    QLabel* m_to = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_close = nullptr;
    QString m_shown; // the month text the summary shows
};

// View > Since You Last Looked: the summary of the active inventory's last move to a later month
// (or of the past year when it has not moved).
void RegisterSinceSummaryCommand(CCommandTable& table);

} // namespace tv::ui
