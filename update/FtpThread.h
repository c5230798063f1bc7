#pragma once

#include <QString>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <memory>
#include <utility>

namespace tv::update {

class CHttpSession;

// The automatic update's download worker: fetches the update package and its signature over HTTP
// into a private folder of the temporary directory (never more than the package limit), has the
// package checked, run and its set installed into the table folder, and the tables unloaded. It never touches a dialog:
// everything it shows goes out as signals, which reach the dialog through its event loop (and nowhere once the dialog
// has gone). It stops at its next look at the cancel flag, which the dialog shares, so setting the flag after the
// worker has ended is harmless. The object deletes itself when its thread has finished.
class CFtpThread : public QThread {
    Q_OBJECT
public:
    using CancelFlag = std::shared_ptr<std::atomic<bool>>;

    // The answer to a proxy's request for credentials: written on the dialog's thread while the worker
    // waits in the blocking signal, then read by the worker. Qt's own lock orders the two; the flag,
    // set last and read first, states that order where the thread sanitizer can see it.
    class ProxyAnswer {
    public:
        void Retry(QString user, QString password)
        {
            m_user = std::move(user);
            m_password = std::move(password);
            m_retry.store(true, std::memory_order_release);
        }
        // false: give up
        bool Retrying() const { return m_retry.load(std::memory_order_acquire); }
        const QString& User() const { return m_user; }
        const QString& Password() const { return m_password; }

    private:
        std::atomic<bool> m_retry{false};
        QString m_user;
        QString m_password;
    };

    // `tableFolder`: where the new set is installed. `inUseFolder`: the set in use now, to tell an
    // unchanged set. `tempDirectory`: where the private download folder is made.
    CFtpThread(QUrl url, QString tableFolder, QString inUseFolder, QString tempDirectory, QObject* parent = nullptr);
    ~CFtpThread() override;

    const CancelFlag& cancelRequested() const { return m_cancelRequested; }
    // 1 after a successful update, 0 after a failure or a cancellation.
    int ExitCode() const { return m_exitCode; }
    // How many workers are running their body right now.
    static int RunningCount();

signals:
    void TaskText(const QString& text);
    void PercentText(const QString& text);
    void ButtonText(const QString& text);
    void ButtonEnabled(bool enabled);
    void ProgressRange(int minimum, int maximum);
    void ProgressPosition(int position);
    // The package was refused, failed or wrote no valid set: report `reason`, then enable the button.
    void InstallFailed(const QString& reason);
    // The installation ended: `changed` is false when the set equals the one in use. Comes before
    // the last texts and the enabled button.
    void Installed(bool changed, const QString& message);
    // Connected blocking: choose the table folder again and unload the tables on the thread that prices.
    void UnloadTables();
    // Connected blocking: ask the user for the credentials `proxy` wants.
    void ProxyCredentialsNeeded(const QString& proxy, const QString& realm, CFtpThread::ProxyAnswer* answer);

protected:
    void run() override;

private:
    // The user cancelled, or the program was asked to end.
    bool Cancelled() const;
    // Sleeps `ms`; a cancellable pause ends early when the flag is set.
    void Pause(int ms, bool cancellable = true) const;
    // Shows the task text of a stage the user can still cancel.
    void Stage(const QString& text);
    int Body();
    int Fail(const QString& message);
    int Install(const QString& packagePath);
    // Fetches the signature at `url` into `path` through the package's session (and its proxy
    // credentials); an empty text, or why not.
    QString FetchSignature(CHttpSession& session, const QUrl& url, const QString& path);

    CancelFlag m_cancelRequested = std::make_shared<std::atomic<bool>>(false);
    QUrl m_url;
    QString m_tableFolder;
    QString m_inUseFolder;
    QString m_tempDirectory;
    int m_exitCode = 0;
};

} // namespace tv::update
