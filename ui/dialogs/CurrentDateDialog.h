#pragma once

#include "platform/CurrentDateNotice.h"

#include <QDialog>

class QCheckBox;

namespace tv::ui {

// "Update Inventory?": asked while an inventory is opened whose pricing date is not the current
// month. Yes ends with OK (reprice), No and Escape with Cancel. The check box "Show this notice
// next time." changes the setting at once, whatever the answer.
class CCurrentDateDialog : public QDialog {
    Q_OBJECT
public:
    explicit CCurrentDateDialog(QWidget* parent = nullptr);

    QCheckBox* NoticeBox() const { return m_notice; }

private:
    QCheckBox* m_notice = nullptr;
};

// The notice the open operation shows, as this dialog.
class CQtCurrentDateNotice final : public ICurrentDateNotice {
public:
    Answer Show() override;
};

} // namespace tv::ui
