/*
 * Builds the manual-update dialog and runs one installation each time Update is clicked. OnUpdate
 * checks the typed path, runs tables::InstallFrom on a worker thread while a local event loop
 * keeps the dialog alive, reports the checked set and then switches to the chosen tables. m_busy,
 * m_wait and m_cancelWait describe an update in progress. reject and OnCancel read them to decide
 * whether Escape is ignored, whether Cancel stops the package, and how the dialog ends. The dialog
 * is accepted only through Close after an installation that changed the tables (m_changed); every
 * other ending is a reject.
 */
#include "update/ManualUpdateDialog.h"

#include "controls/FileDialogs.h"
#include "controls/OXSeparator.h"
#include "update/UpdateSettings.h"

#include "engine/CRVManager.h"
#include "platform/Prompt.h"
#include "tables/TablesFolder.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace tv::update {

CManualUpdateDialog::CManualUpdateDialog(QWidget* parent)
    : QDialog(parent), m_locationHeading(new ui::COXSeparator(QStringLiteral("Specify update file location"), this)),
      m_path(new QLineEdit(this)), m_browse(new QPushButton(QStringLiteral("Browse"), this)),
      m_taskHeading(new ui::COXSeparator(QStringLiteral("Current Task"), this)), m_task(new QLabel(this)),
      m_result(new QLabel(this)), m_update(new QPushButton(QStringLiteral("Update"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("ManualUpdateDialog"));
    setWindowTitle(QStringLiteral("Manual Update"));
    m_path->setObjectName(QStringLiteral("updateFilePath"));
    m_browse->setObjectName(QStringLiteral("browse"));
    m_task->setObjectName(QStringLiteral("taskText"));
    m_result->setObjectName(QStringLiteral("resultText"));
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_update->setObjectName(QStringLiteral("update"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_locationHeading->setObjectName(QStringLiteral("locationHeading"));
    m_taskHeading->setObjectName(QStringLiteral("currentTaskHeading"));

    m_task->setWordWrap(true);
    m_task->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two lines are kept for the task text, so the dialog does not jump in height as messages come
    // and go.
    m_task->setMinimumHeight(2 * fontMetrics().lineSpacing());
    // Enter presses Update; Browse and Cancel never take the default role when they have focus.
    m_update->setDefault(true);
    m_browse->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_locationHeading);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_browse);
    layout->addLayout(pathRow);
    layout->addWidget(m_taskHeading);
    layout->addWidget(m_task);
    layout->addWidget(m_result);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_update);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    setMinimumWidth(380);
    // The window keeps to the layout's minimum and maximum size, so it grows as the result text
    // wraps onto more lines.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);

    // Dialog start: coloured headings, an empty task text.
    m_locationHeading->SetTextColor(ui::COXSeparator::ActiveCaptionColor());
    m_taskHeading->SetTextColor(ui::COXSeparator::ActiveCaptionColor());
    // The heading over the path field is its label.
    m_path->setAccessibleName(m_locationHeading->GetCaption());
    m_locationHeading->Heads({m_browse});
    m_taskHeading->Heads({m_task, m_result});
    m_task->clear();

    connect(m_browse, &QPushButton::clicked, this, &CManualUpdateDialog::OnBrowse);
    connect(m_update, &QPushButton::clicked, this, &CManualUpdateDialog::OnUpdate);
    connect(m_cancel, &QPushButton::clicked, this, &CManualUpdateDialog::OnCancel);
}

QString CManualUpdateDialog::updateFilePath() const
{
    return m_path->text();
}

void CManualUpdateDialog::OnBrowse()
{
    // An open dialog with the default extension "exe", the file name "tvxcrv.exe" and no filter.
    const QString chosen = ui::FileDialogs().GetPackageFileName(this, m_path->text(), QString::fromLatin1(PackageName),
                                                                QStringLiteral("exe"));
    // Cancelling the file dialog leaves the typed path as it was.
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

void CManualUpdateDialog::SetButtonsEnabled(bool enabled)
{
    m_browse->setEnabled(enabled);
    m_update->setEnabled(enabled);
    m_cancel->setEnabled(enabled);
}

// Ends an update that failed its checks. The wait cursor is dropped before the message, so the box
// shows the normal cursor, and busy is cleared last.
void CManualUpdateDialog::Invalid(const char* text)
{
    m_wait.reset();
    Prompt().MessageBox("Invalid File", text, MsgStyle::Ok | MsgStyle::IconExclamation);
    SetButtonsEnabled(true);
    m_busy = false;
}

// A local loop rather than a sleep, so the dialog repaints and shows the new task text during the
// pause.
void CManualUpdateDialog::Pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void CManualUpdateDialog::OnUpdate()
{
    // The busy flag and the wait cursor are set first; every way out below (Invalid, cancelled,
    // failed, done) clears both.
    m_busy = true;
    m_wait.emplace();
    const QString path = m_path->text();
    SetButtonsEnabled(false);
    m_result->clear();
    if (path.isEmpty())
        return Invalid("Please enter a file location and name.");
    const QFileInfo source(path);
    // A folder holding a set of tables is taken as it is; a file must be the update package. The
    // name test ignores case; the file itself is looked for exactly as typed, since file names
    // here are case-sensitive.
    if (!source.isDir()) {
        // The lower-cased path only has to contain the package name somewhere, so a matching
        // folder name also passes this test.
        if (!path.toLower().contains(QLatin1String(PackageName)))
            return Invalid("Please specify location and name for the file 'tvxcrv.exe'");
        if (!source.isFile())
            return Invalid("The file location and name specified does not exist.");
    }

    m_task->setText(QStringLiteral("Extracting update files..."));
    // The package runs on a thread of its own while this dialog stays responsive: Cancel stops the
    // wait and ends the package with everything it started.
    const UpdateTiming& timing = Timing();
    tables::InstallOptions options;
    options.tableFolder = tables::InstallFolder();
    options.inUse = CCRVManager::Directory();
    options.packageTimeoutMs = timing.packageTimeoutMs;
    // The flag is shared by the dialog and the worker's options, so it lives as long as either
    // needs it; OnCancel sets it through m_cancelWait.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    options.cancelled = [cancel] { return cancel->load(); };
    m_cancelWait = cancel;
    // Cancel alone is enabled during the run, so the package can be stopped.
    m_cancel->setEnabled(true);
    tables::InstallResult result;
    QEventLoop loop;
    // The worker writes `result` by reference; it is read here only after worker->wait(), and the
    // source path is handed over as its own std::string copy.
    QThread* worker = QThread::create([&result, options, source = source.absoluteFilePath().toStdString()] {
        result = tables::InstallFrom(source, options);
    });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // Runs until the thread's finished signal; clicks, Cancel among them, are handled meanwhile.
    loop.exec();
    // Makes sure the thread has fully ended before it is deleted and its result is read.
    worker->wait();
    delete worker;
    m_cancelWait.reset();
    m_cancel->setEnabled(false);

    // A cancel that came too late to stop the package still closes the dialog as a reject, even
    // when the installation went through.
    if (result.status == tables::InstallStatus::Cancelled || cancel->load()) {
        m_wait.reset();
        m_busy = false;
        QDialog::reject();
        return;
    }
    if (!result.Succeeded()) {
        // The full reason goes to the log with the source path; the user gets it in the message
        // below.
        qWarning("%s: %s", qPrintable(source.absoluteFilePath()), result.message.c_str());
        m_task->clear();
        ShowReport(result);
        m_wait.reset();
        Prompt().MessageBox("Update Failed", "The redemption values could not be updated.\n\n" + result.message,
                            MsgStyle::Ok | MsgStyle::IconStop);
        SetButtonsEnabled(true);
        m_busy = false;
        return;
    }

    ShowReport(result);
    // An unchanged set shows only its message and leaves m_changed as it was, so Close then ends
    // as a reject.
    if (result.status == tables::InstallStatus::Unchanged) {
        m_task->setText(QString::fromStdString(result.message));
    } else {
        m_changed = true;
        // Each step's text stays visible for a pause; UseChosenTablesFolder is called under the
        // "Unloading" text, between the two pauses.
        Pause(timing.pauseMs);
        m_task->setText(QStringLiteral("Unloading old redemption values..."));
        tables::UseChosenTablesFolder();
        Pause(timing.pauseMs);
        m_cancel->setText(QStringLiteral("Close"));
        SetButtonsEnabled(true);
        m_task->setText(QStringLiteral("Update Complete !"));
    }
    m_cancel->setText(QStringLiteral("Close"));
    SetButtonsEnabled(true);
    m_wait.reset();
    m_busy = false;
}

void CManualUpdateDialog::ShowReport(const tables::InstallResult& result)
{
    const tables::TableSetReport& report = result.report;
    QString text;
    // A negative first month means no range was read, so only problems are listed. Example: no
    // range and two problems gives the two problems on two lines.
    if (report.firstMonth >= 0)
        text = QString::fromStdString(tables::Summary(report));
    for (const std::string& problem : report.problems)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(problem);
    m_result->setText(text);
}

void CManualUpdateDialog::OnCancel()
{
    if (m_cancelWait) {
        // The installation is waiting for the package: stop it; the dialog closes when it has.
        m_cancelWait->store(true);
        return;
    }
    // Only new tables count as an update; an unchanged set closes like a cancel.
    if (m_cancel->text() == QLatin1String("Close") && m_changed)
        accept();
    else
        QDialog::reject();
}

void CManualUpdateDialog::reject()
{
    // Before the worker starts and during the pauses, m_busy is set and m_cancelWait empty, so
    // Escape is ignored. While the package runs, Escape stops it like Cancel.
    if ((!m_busy || m_cancelWait) && m_cancel->isEnabled())
        OnCancel();
}

} // namespace tv::update
