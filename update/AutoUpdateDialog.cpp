/*
 * Runs the automatic update in a dialog. The first show starts a CFtpThread, and the worker's
 * signals update the task text, the percent text, the progress bar and the single button through
 * queued connections. Once m_closed is set, any signal that still arrives changes nothing, and
 * Detach cuts the worker's connections so later signals do not arrive at all. A cancel sets the
 * flag that the worker and the dialog share; the dialog does not wait for the worker to end. Two
 * worker signals are blocking, so the worker stands still while tables unload or proxy credentials
 * are asked for.
 */
#include "update/AutoUpdateDialog.h"

#include "controls/OXSeparator.h"
#include "update/ProxyCredentialsDialog.h"
#include "update/UpdateSettings.h"

#include "engine/CRVManager.h"
#include "platform/Prompt.h"
#include "tables/TablesFolder.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv::update {

CAutoUpdateDialog::CAutoUpdateDialog(QWidget* parent)
    : QDialog(parent), m_taskHeading(new ui::COXSeparator(QStringLiteral("Current task"), this)),
      m_task(new QLabel(this)), m_progressHeading(new ui::COXSeparator(QStringLiteral("Update Progress"), this)),
      m_percent(new QLabel(this)), m_progress(new QProgressBar(this)),
      m_button(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("AutoUpdateDialog"));
    setWindowTitle(QStringLiteral("Automatic Update"));
    m_taskHeading->setObjectName(QStringLiteral("currentTaskHeading"));
    m_task->setObjectName(QStringLiteral("taskText"));
    m_progressHeading->setObjectName(QStringLiteral("updateProgressHeading"));
    m_percent->setObjectName(QStringLiteral("percentText"));
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_button->setObjectName(QStringLiteral("button"));

    // The task text is two lines high, so a long failure text wraps instead of widening the dialog.
    m_task->setWordWrap(true);
    m_task->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_task->setMinimumHeight(2 * fontMetrics().lineSpacing());
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    // Not auto-default, so a focused Enter does not turn the single button into the dialog's
    // default and press it.
    m_button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_taskHeading);
    layout->addWidget(m_task);
    layout->addWidget(m_progressHeading);
    layout->addWidget(m_percent);
    layout->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_button);
    buttons->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(340);
    // The height is fixed from the layout's hint at construction, so later text changes cannot
    // grow the dialog; the two-line minimum of the task text leaves room for a wrapped failure.
    setFixedHeight(sizeHint().height());

    connect(m_button, &QPushButton::clicked, this, &CAutoUpdateDialog::OnButton);
}

CAutoUpdateDialog::~CAutoUpdateDialog()
{
    // A dialog destroyed while the worker runs asks it to stop. The worker deletes itself when its
    // thread finishes, so the dialog never frees it.
    if (m_cancel)
        m_cancel->store(true);
    Detach();
}

void CAutoUpdateDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show starts the worker; hiding and showing the dialog again keeps the same
    // worker.
    if (!m_started) {
        m_started = true;
        StartWorker();
    }
}

void CAutoUpdateDialog::StartWorker()
{
    m_taskHeading->SetTextColor(ui::COXSeparator::ActiveCaptionColor());
    m_progressHeading->SetTextColor(ui::COXSeparator::ActiveCaptionColor());
    m_progress->setAccessibleName(m_progressHeading->GetCaption());
    m_taskHeading->Heads({m_task});
    m_progressHeading->Heads({m_percent});
    SetTaskText(QString());
    SetPercentText(QStringLiteral("0% completed"));

    auto* worker = new CFtpThread(PackageUrl(UpdateServer()), QString::fromStdString(tables::InstallFolder().string()),
                                  QString::fromStdString(CCRVManager::Directory().string()), QDir::tempPath());
    m_worker = worker;
    // The flag is shared, so it outlives the worker and can still be set after the worker has
    // deleted itself, when the QPointer m_worker has become null.
    m_cancel = worker->cancelRequested();
    connect(worker, &CFtpThread::TaskText, this, &CAutoUpdateDialog::SetTaskText);
    connect(worker, &CFtpThread::PercentText, this, &CAutoUpdateDialog::SetPercentText);
    connect(worker, &CFtpThread::ButtonText, this, [this](const QString& text) {
        if (!m_closed)
            m_button->setText(text);
    });
    connect(worker, &CFtpThread::ButtonEnabled, this, [this](bool enabled) {
        if (!m_closed)
            m_button->setEnabled(enabled);
    });
    connect(worker, &CFtpThread::ProgressRange, this, [this](int minimum, int maximum) {
        if (!m_closed)
            m_progress->setRange(minimum, maximum);
    });
    connect(worker, &CFtpThread::ProgressPosition, this, [this](int position) {
        if (!m_closed)
            m_progress->setValue(position);
    });
    connect(worker, &CFtpThread::InstallFailed, this, &CAutoUpdateDialog::ShowInstallFailure);
    connect(worker, &CFtpThread::Installed, this, [this](bool changed, const QString&) { m_changed = changed; });
    // The tables are unloaded on this thread, which is the only one that prices.
    connect(
        worker, &CFtpThread::UnloadTables, this, [] { tables::UseChosenTablesFolder(); }, Qt::BlockingQueuedConnection);
    // Comes after every other signal of the worker.
    connect(worker, &QThread::finished, this, [this] {
        if (!m_closed)
            emit WorkerEnded();
    });
    connect(worker, &CFtpThread::ProxyCredentialsNeeded, this, &CAutoUpdateDialog::AskProxyCredentials,
            Qt::BlockingQueuedConnection);
    worker->start();
}

void CAutoUpdateDialog::OnButton()
{
    // The worker sends the text "Close" only after a finished installation, so the button's text
    // tells a finished update from a cancel.
    if (m_button->text() == QLatin1String("Close")) {
        m_closed = true;
        Detach();
        // Only new tables count as an update; an unchanged set closes like a cancel.
        if (m_changed)
            accept();
        else
            QDialog::reject();
        return;
    }
    // The flag is set before detaching, so the worker stops at its next check while nothing it
    // sends afterwards reaches the dialog.
    if (m_cancel)
        m_cancel->store(true);
    m_closed = true;
    Detach();
    QDialog::reject();
}

void CAutoUpdateDialog::reject()
{
    if (m_button->isEnabled())
        OnButton();
}

void CAutoUpdateDialog::Detach()
{
    if (m_worker)
        disconnect(m_worker, nullptr, this, nullptr);
}

void CAutoUpdateDialog::SetTaskText(const QString& text)
{
    if (m_closed)
        return;
    m_task->setText(text);
    emit TaskTextChanged(text);
}

void CAutoUpdateDialog::SetPercentText(const QString& text)
{
    if (m_closed)
        return;
    m_percent->setText(text);
    emit PercentTextChanged(text);
}

void CAutoUpdateDialog::ShowInstallFailure(const QString& reason)
{
    if (m_closed)
        return;
    // Nothing runs any more: the step that failed no longer shows as the current task.
    SetTaskText(QStringLiteral("The redemption values could not be updated."));
    SetPercentText(QStringLiteral("Update Failed."));
    Prompt().MessageBox("Update Failed", "The redemption values could not be updated.\n\n" + reason.toStdString(),
                        MsgStyle::Ok | MsgStyle::IconStop);
    // The worker disabled the button before reporting the failure, and it is enabled again only
    // after the message box is closed.
    m_button->setEnabled(true);
}

void CAutoUpdateDialog::AskProxyCredentials(const QString& proxy, const QString& realm, CFtpThread::ProxyAnswer* answer)
{
    // A closed dialog, or a credentials dialog that is refused, leaves the answer untouched, so
    // Retrying stays false and the worker gives up on the proxy.
    if (m_closed)
        return;
    CProxyCredentialsDialog dialog(proxy, realm, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    answer->Retry(dialog.UserName(), dialog.Password());
}

} // namespace tv::update
