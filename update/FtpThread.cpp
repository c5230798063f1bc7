#include "update/FtpThread.h"

#include "update/HttpSession.h"
#include "update/PackageRunner.h"
#include "update/UpdateSettings.h"

#include <QAuthenticator>
#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace tv::update {

namespace {

std::atomic<int> g_running{0};

constexpr int PauseSliceMs = 10;
// Blocks are read at the size the first answer offers, but never in pieces smaller than this.
constexpr qint64 MinimumBlock = 4096;

QString DownloadPercent(qint64 total)
{
    return QStringLiteral("Download %1% complete.").arg(total * 100 / ExpectedSize);
}

} // namespace

CFtpThread::CFtpThread(QUrl url, QString programDirectory, QString tempDirectory, QObject* parent)
    : QThread(parent), m_url(std::move(url)), m_programDirectory(std::move(programDirectory)),
      m_tempDirectory(std::move(tempDirectory))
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

int CFtpThread::Fail(const QString& message)
{
    emit TaskText(message);
    emit PercentText(QStringLiteral("Download Failed."));
    emit ButtonEnabled(true);
    return 0;
}

int CFtpThread::Body()
{
    const UpdateTiming& timing = Timing();
    if (Cancelled())
        return 0;

    emit TaskText(QStringLiteral("Opening Internet connection..."));
    // Each request for proxy credentials is one pass of the authentication loop: ask the user,
    // then send the request again, or give up, which fails the request.
    auto askCredentials = [this, &timing](const QNetworkProxy& proxy, QAuthenticator* authenticator) {
        if (Cancelled())
            return false;
        emit TaskText(QStringLiteral("Gathering required information..."));
        ProxyAnswer answer;
        emit ProxyCredentialsNeeded(proxy.hostName() + QLatin1Char(':') + QString::number(proxy.port()),
                                    authenticator->realm(), &answer);
        if (!answer.retry || Cancelled())
            return false;
        authenticator->setUser(answer.user);
        authenticator->setPassword(answer.password);
        Pause(timing.pauseMs);
        return !Cancelled();
    };
    CHttpSession session([this] { return Cancelled(); }, askCredentials);
    if (Cancelled())
        return 0;

    emit TaskText(QStringLiteral("Connecting to website..."));
    const bool answered = session.Open(m_url, timing.transferTimeoutMs);
    if (Cancelled())
        return 0;
    if (!answered)
        return Fail(QStringLiteral("Unable to connect to website."));

    Pause(timing.pauseMs);
    if (Cancelled())
        return 0;
    emit TaskText(QStringLiteral("Gathering required information..."));
    // Only the package itself is ever saved and started: an error page, a proxy's refusal or
    // anything but a plain 200 answer fails here.
    if (session.Status() != 200)
        return Fail(QStringLiteral("Unable to connect to website."));

    Pause(timing.pauseMs);
    if (Cancelled())
        return 0;

    emit TaskText(QStringLiteral("Creating local file..."));
    // A folder only this user can enter, so nobody else can swap the file before it is started.
    QTemporaryDir folder(QDir(m_tempDirectory).filePath(QStringLiteral("tallyvest-update-XXXXXX")));
    if (!folder.isValid())
        return Fail(QStringLiteral("Unable to create local file."));
    const QString localPath = folder.filePath(QString::fromLatin1(PackageName));
    QFile file(localPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(QStringLiteral("Unable to create local file."));

    Pause(timing.pauseMs);
    if (Cancelled())
        return 0;
    emit TaskText(QStringLiteral("Gathering required information..."));
    const qint64 available = session.DataAvailable();
    if (Cancelled())
        return 0;
    if (available < 0)
        return Fail(QStringLiteral("Unable to query data available."));

    std::vector<char> buffer(static_cast<size_t>(std::max(available, MinimumBlock)));
    emit ProgressRange(0, ExpectedSize);
    qint64 total = 0;
    Pause(timing.pauseMs);
    if (Cancelled())
        return 0;

    emit TaskText(QStringLiteral("Downloading update file..."));
    qint64 read = session.Read(buffer.data(), static_cast<qint64>(buffer.size()));
    while (read > 0) {
        if (file.write(buffer.data(), read) != read) {
            file.close();
            return Fail(QStringLiteral("Unable to write data to local file."));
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
        return Fail(QStringLiteral("Unable to read redemption values file."));
    }

    // The bar stands full however much arrived.
    emit ProgressPosition(ExpectedSize);
    emit PercentText(QStringLiteral("Download 100% complete."));
    emit TaskText(QStringLiteral("Download complete, preparing to update the Tallyvest..."));
    Pause(timing.pauseMs);
    if (Cancelled())
        return 0;

    const bool flushed = file.flush();
    file.close();
    buffer.clear();
    session.Close();
    if (flushed)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Pause(timing.shortPauseMs);

    emit ProgressRange(0, 3);
    emit ProgressPosition(1);
    emit PercentText(QStringLiteral("Update 33% complete."));
    if (Cancelled())
        return 0;
    // From here on the update runs to its end.
    return Install(localPath);
}

int CFtpThread::Install(const QString& packagePath)
{
    const UpdateTiming& timing = Timing();
    emit ButtonEnabled(false);
    Pause(timing.pauseMs, false);
    emit TaskText(QStringLiteral("Expanding values update file..."));
    const PackageRun run = RunPackage(packagePath, m_programDirectory, timing.packageTimeoutMs);
    if (!run.Succeeded()) {
        qWarning("tvxcrv.exe: %s", qPrintable(run.detail));
        emit StartFailed();
        return 0;
    }

    emit ProgressPosition(2);
    emit PercentText(QStringLiteral("Update 66% complete."));
    Pause(timing.pauseMs, false);
    emit TaskText(QStringLiteral("Unloading old redemption values..."));
    emit UnloadTables();
    Pause(timing.pauseMs, false);

    emit ProgressPosition(3);
    emit PercentText(QStringLiteral("Update 100% complete."));
    emit TaskText(QStringLiteral("Update Complete!"));
    emit ButtonText(QStringLiteral("Close"));
    emit ButtonEnabled(true);
    return 1;
}

} // namespace tv::update
