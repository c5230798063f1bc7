#pragma once

#include "controls/WaitCursor.h"
#include "tables/TableInstall.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv::ui {
class COXSeparator;
} // namespace tv::ui

namespace tv::update {

// "Manual Update": installs tables from an update package the user already has (checked against
// its signature, started as a private copy) or from a folder holding a set, then unloads the
// tables. Shows the checked set: its range, rows per series and problems. Ends with Accepted only
// through "Close" after an installation that changed the tables.
class CManualUpdateDialog : public QDialog {
    Q_OBJECT
public:
    explicit CManualUpdateDialog(QWidget* parent = nullptr);

    QString updateFilePath() const;

    // Escape and the window's close box act as the Cancel button, and not at all while an
    // installation runs.
    void reject() override;

private:
    void OnBrowse();
    void OnUpdate();
    void OnCancel();
    void SetButtonsEnabled(bool enabled);
    void Invalid(const char* text);
    void Pause(int ms);
    void ShowReport(const tables::InstallResult& result);

    ui::COXSeparator* m_locationHeading;
    QLineEdit* m_path;
    QPushButton* m_browse;
    ui::COXSeparator* m_taskHeading;
    QLabel* m_task;
    QLabel* m_result; // the checked set: range, rows, problems
    QPushButton* m_update;
    QPushButton* m_cancel;
    bool m_busy = false;
    std::optional<ui::CWaitCursor> m_wait; // from the start of an update to its end
    bool m_changed = false;
    std::shared_ptr<std::atomic<bool>> m_cancelWait; // set while the package runs
};

} // namespace tv::update
