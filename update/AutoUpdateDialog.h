#pragma once

#include "update/FtpThread.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tv::ui {
class COXSeparator;
} // namespace tv::ui

namespace tv::update {

// "Automatic Update": downloads the update package with a CFtpThread, shows its progress, and
// ends with Accepted only when the user presses "Close" after an update that installed new
// tables; otherwise with Rejected. The worker starts when the dialog is first shown.
class CAutoUpdateDialog : public QDialog {
    Q_OBJECT
public:
    explicit CAutoUpdateDialog(QWidget* parent = nullptr);
    ~CAutoUpdateDialog() override;

    // Escape and the window's close box act as the button, and not at all while it is disabled.
    void reject() override;

signals:
    // The texts as the dialog shows them, one signal per change.
    void TaskTextChanged(const QString& text);
    void PercentTextChanged(const QString& text);
    // The worker has ended; every text and button change it sent has arrived.
    void WorkerEnded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void StartWorker();
    void OnButton();
    void Detach(); // the worker's later signals go nowhere
    void SetTaskText(const QString& text);
    void SetPercentText(const QString& text);
    void ShowInstallFailure(const QString& reason);
    void AskProxyCredentials(const QString& proxy, const QString& realm, CFtpThread::ProxyAnswer* answer);

    ui::COXSeparator* m_taskHeading;
    QLabel* m_task;
    ui::COXSeparator* m_progressHeading;
    QLabel* m_percent;
    QProgressBar* m_progress;
    QPushButton* m_button;
    QPointer<CFtpThread> m_worker;
    CFtpThread::CancelFlag m_cancel;
    bool m_started = false;
    bool m_closed = false;
    bool m_changed = false; // the worker installed a new set
};

} // namespace tv::update
