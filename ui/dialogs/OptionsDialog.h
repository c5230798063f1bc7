#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QRadioButton;

namespace tv::ui {

// Options: what start-up opens and whether opening an inventory offers the current month. OK
// changes the two settings held in memory; they are written at shutdown.
class COptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit COptionsDialog(QWidget* parent = nullptr);

    QRadioButton* StartupButton(int index) const { return m_startup[index]; } // NEW, LAST, NONE
    QCheckBox* NoticeBox() const { return m_notice; }
    QCheckBox* SinceSummaryBox() const { return m_since; }
    const std::string& PendingStartup() const { return m_pendingStartup; }

public slots:
    void accept() override;

private:
    QRadioButton* m_startup[3] = {};
    QCheckBox* m_notice = nullptr;
    QCheckBox* m_since = nullptr;
    std::string m_pendingStartup;
};

} // namespace tv::ui
