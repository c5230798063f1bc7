#include "update/FtpThread.h"

#include "update/HttpSession.h"
#include "update/UpdateSettings.h"

#include "tables/Signature.h"
#include "tables/TableInstall.h"

#include "platform/OwnedFolder.h"
#include "platform/Termination.h"

#include <QAuthenticator>
#include <QDir>
#include <QFile>
#include <QNetworkProxy>

#include <algorithm>
#include <vector>

namespace tv::update {

namespace {

std::atomic<int> g_running{0};

constexpr int PauseSliceMs = 10;
// Blocks are read at the size the first answer offers, but never in pieces smaller than this.
constexpr qint64 MinimumBlock = 4096;
constexpr qint64 MaximumBlock = 64 * 1024;
// A signature is 64 bytes; nothing much longer is read.
constexpr qint64 MaxSignatureDownload = 4096;

QString DownloadPercent(qint64 total)
{
    return QStringLiteral("Download %1% complete.").arg(total * 100 / ExpectedSize);
}

// "Unable to connect to website." with the reason, and what to do instead.
QString NoConnection(const QUrl& url, const QString& reason)
{
    QString text = QStringLiteral("Unable to connect to website.");
    text += QStringLiteral(" (%1%2)").arg(url.host(), reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
    text += QStringLiteral(" Check the update server, or install a table set from a folder with Manual Update.");
    return text;
}

QString TooLarge(qint64 limit)
{
    const QString size =
        limit % (1 << 20) == 0 ? QStringLiteral("%1 MiB").arg(limit >> 20) : QStringLiteral("%1 bytes").arg(limit);
    return QStringLiteral("Unable to read redemption values file. (The file is larger than %1.)").arg(size);
}

QString Unreadable(const CHttpSession& session)
{
    QString text = QStringLiteral("Unable to read redemption values file.");
    if (!session.Overrun().isEmpty())
        text += QStringLiteral(" (%1)").arg(session.Overrun());
    return text;
}

// The private folders of the downloads; a folder's name tells which process made it.
constexpr const char* DownloadFolderPrefix = "tallyvest-update";

} // namespace

CFtpThread::CFtpThread(QUrl url, QString tableFolder, QString inUseFolder, QString tempDirectory, QObject* parent)
    : QThread(parent), m_url(std::move(url)), m_tableFolder(std::move(tableFolder)),
      m_inUseFolder(std::move(inUseFolder)), m_tempDirectory(std::move(tempDirectory))
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

CFtpThread::~CFtpThread() = default;

int CFtpThread::RunningCount()
{
    return g_running.load();
}

void CFtpThread::run()
{
    ++g_running;
    m_exitCode = Body();
    --g_running;
}

void CFtpThread::Pause(int ms, bool cancellable) const
{
    for (int slept = 0; slept < ms; slept += PauseSliceMs) {
        if (cancellable && Cancelled())
            return;
        QThread::msleep(static_cast<unsigned long>(std::min(PauseSliceMs, ms - slept)));
    }
}

void CFtpThread::Stage(const QString& text)
{
    emit TaskText(text);
    // A test holds the worker here until it cancels, so the cancel meets this stage and no other.
    if (!Timing().holdAtTask.isEmpty() && text == Timing().holdAtTask)
        while (!Cancelled())
            QThread::msleep(PauseSliceMs);
}

int CFtpThread::Fail(const QString& message)
{
    emit TaskText(message);
    emit PercentText(QStringLiteral("Download Failed."));
    emit ButtonEnabled(true);
    return 0;
}

QString CFtpThread::FetchSignature(CHttpSession& session, const QUrl& url, const QString& path)
{
    if (!session.Open(url, Timing().transferTimeoutMs) || session.Status() != 200)
        return session.Reason().isEmpty() ? QStringLiteral("no answer") : session.Reason();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file.errorString();
    char buffer[1024];
    qint64 total = 0;
    qint64 read;
    while ((read = session.Read(buffer, sizeof buffer)) > 0) {
        total += read;
        if (total > MaxSignatureDownload)
            return QStringLiteral("the signature is too long");
        if (file.write(buffer, read) != read)
            return file.errorString();
    }
    return read < 0 ? QStringLiteral("the signature could not be read") : QString();
}

bool CFtpThread::Cancelled() const
{
    return m_cancelRequested->load() || CDeferredTermination::Requested();
}

int CFtpThread::Body()
{
    // Asked to end meanwhile, the program first stops the download or the package and removes
    // the private folder (declared below, so it goes first).
    const CDeferredTermination termination;
    const UpdateTiming& timing = Timing();
    if (Cancelled())
        return 0;
    // What runs that were killed outright left behind; another running update's folder stays.
    RemoveAbandonedFolders(m_tempDirectory.toStdString(), DownloadFolderPrefix);

    Stage(QStringLiteral("Opening Internet connection..."));
    // Each request for proxy credentials is one pass of the authentication loop: ask the user,
    // then send the request again, or give up, which fails the request.
    auto askCredentials = [this, &timing](const QNetworkProxy& proxy, QAuthenticator* authenticator) {
        if (Cancelled())
            return false;
        Stage(QStringLiteral("Gathering required information..."));
        ProxyAnswer answer;
        emit ProxyCredentialsNeeded(proxy.hostName() + QLatin1Char(':') + QString::number(proxy.port()),
                                    authenticator->realm(), &answer);
        if (!answer.Retrying() || Cancelled())
            return false;
        authenticator->setUser(answer.User());
        authenticator->setPassword(answer.Password());
        Pause(timing.pauseMs);
        return !Cancelled();
    };
    CHttpSession::Bounds bounds;
    bounds.deadlineMs = timing.downloadDeadlineMs;
    bounds.minimumBytesPerSecond = timing.minimumBytesPerSecond;
    bounds.rateSpanMs = timing.rateSpanMs;
    CHttpSession session([this] { return Cancelled(); }, askCredentials, bounds);
    if (Cancelled())
        return 0;

    Stage(QStringLiteral("Connecting to website..."));
    const bool answered = session.Open(m_url, timing.transferTimeoutMs);
    if (Cancelled())
        return 0;
    if (!answered)
        return Fail(NoConnection(m_url, session.Reason()));

    Pause(timing.pauseMs);
    if (Cancelled())
        return 0;
    Stage(QStringLiteral("Gathering required information..."));
    // Only the package itself is ever saved: an error page, a proxy's refusal, a redirection to
    // another server or anything but a plain 200 answer fails here.
    if (session.Status() != 200)
        return Fail(NoConnection(m_url, session.Reason()));
    if (session.AnnouncedLength() > timing.packageLimit)
        return Fail(TooLarge(timing.packageLimit));

    Pause(timing.pauseMs);
    if (Cancelled())
        return 0;

    Stage(QStringLiteral("Creating local file..."));
    // A folder only this user can enter, so nobody else can swap the file before it is checked.
    const COwnedFolder folder(m_tempDirectory.toStdString(), DownloadFolderPrefix);
    if (!folder.Valid())
        return Fail(QStringLiteral("Unable to create local file."));
    const QString localPath =
        QDir(QString::fromStdString(folder.Path().string())).filePath(QString::fromLatin1(PackageName));
    QFile file(localPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(QStringLiteral("Unable to create local file. (%1)").arg(file.errorString()));

    Pause(timing.pauseMs);
    if (Cancelled())
        return 0;
    Stage(QStringLiteral("Gathering required information..."));
    const qint64 available = session.DataAvailable();
    if (Cancelled())
        return 0;
    if (available < 0)
        return Fail(QStringLiteral("Unable to query data available."));

    // The body streams through one block of bounded size into the file.
    std::vector<char> buffer(static_cast<size_t>(std::clamp(available, MinimumBlock, MaximumBlock)));
    emit ProgressRange(0, ExpectedSize);
    qint64 total = 0;
    Pause(timing.pauseMs);
    if (Cancelled())
        return 0;

    Stage(QStringLiteral("Downloading update file..."));
    qint64 read = session.Read(buffer.data(), static_cast<qint64>(buffer.size()));
    while (read > 0) {
        if (total + read > timing.packageLimit) {
            file.close();
            file.remove();
            return Fail(TooLarge(timing.packageLimit));
        }
        if (file.write(buffer.data(), read) != read) {
            const QString reason = file.errorString();
            file.close();
            file.remove();
            return Fail(QStringLiteral("Unable to write data to local file. (%1)").arg(reason));
        }
        total += read;
        emit PercentText(DownloadPercent(total));
        emit ProgressPosition(static_cast<int>(std::min<qint64>(total, ExpectedSize)));
        if (Cancelled())
            return 0;
        read = session.Read(buffer.data(), static_cast<qint64>(buffer.size()));
    }
    if (Cancelled())
        return 0;
    if (read < 0) {
        file.close();
        file.remove();
        return Fail(Unreadable(session));
    }

    // The bar stands full however much arrived.
    emit ProgressPosition(ExpectedSize);
    emit PercentText(QStringLiteral("Download 100% complete."));
    Stage(QStringLiteral("Download complete, preparing to update the Tallyvest..."));
    Pause(timing.pauseMs);
    if (Cancelled())
        return 0;

    const bool flushed = file.flush();
    file.close();
    buffer.clear();
    if (!flushed)
        return Fail(QStringLiteral("Unable to write data to local file. (%1)").arg(file.errorString()));
    // The signature comes from the same server, beside the package.
    QUrl signatureUrl = m_url;
    signatureUrl.setPath(m_url.path() + QString::fromLatin1(tables::SignatureSuffix));
    const QString signatureProblem =
        FetchSignature(session, signatureUrl, localPath + QString::fromLatin1(tables::SignatureSuffix));
    if (Cancelled())
        return 0;
    if (!session.Overrun().isEmpty())
        return Fail(Unreadable(session));
    // Whatever arrived is checked below: nothing (no signature), or a file of the wrong size.
    if (!signatureProblem.isEmpty())
        qWarning("tvxcrv.exe.sig: %s", qPrintable(signatureProblem));
    session.Close();
    Pause(timing.shortPauseMs);

    emit ProgressRange(0, 3);
    emit ProgressPosition(1);
    emit PercentText(QStringLiteral("Update 33% complete."));
    if (Cancelled())
        return 0;
    return Install(localPath);
}

int CFtpThread::Install(const QString& packagePath)
{
    const UpdateTiming& timing = Timing();
    Pause(timing.pauseMs);
    if (Cancelled())
        return 0;
    Stage(QStringLiteral("Expanding values update file..."));
    // The package runs in a private folder of its own while the button still cancels; a cancel
    // ends it and everything it started.
    tables::InstallOptions options;
    options.tableFolder = m_tableFolder.toStdString();
    options.inUse = m_inUseFolder.toStdString();
    options.source = "server " + m_url.toString().toStdString();
    options.packageTimeoutMs = timing.packageTimeoutMs;
    options.cancelled = [this] { return Cancelled(); };
    options.temporaryRoot = m_tempDirectory.toStdString();
    const tables::InstallResult result = tables::InstallPackage(packagePath.toStdString(), options);
    if (result.status == tables::InstallStatus::Cancelled || Cancelled())
        return 0;
    if (!result.Succeeded()) {
        // The reason reaches the user once, through whoever shows the failure.
        emit ButtonEnabled(false);
        emit InstallFailed(QString::fromStdString(result.message));
        return 0;
    }
    // From here on the update runs to its end.
    emit ButtonEnabled(false);
    const bool changed = result.status == tables::InstallStatus::Installed;
    emit ProgressPosition(2);
    emit PercentText(QStringLiteral("Update 66% complete."));
    Pause(timing.pauseMs, false);
    if (changed) {
        emit TaskText(QStringLiteral("Unloading old redemption values..."));
        emit UnloadTables();
        Pause(timing.pauseMs, false);
    }

    // The button is ready before the last text announces the end, so whoever reacts to that text
    // finds it enabled.
    emit Installed(changed, QString::fromStdString(result.message));
    emit ProgressPosition(3);
    emit PercentText(QStringLiteral("Update 100% complete."));
    emit ButtonText(QStringLiteral("Close"));
    emit ButtonEnabled(true);
    emit TaskText(changed ? QStringLiteral("Update Complete!") : QString::fromLatin1(UnchangedText));
    return changed ? 1 : 0;
}

} // namespace tv::update
