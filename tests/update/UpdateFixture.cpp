/*
 * Helpers for the update tests: they read the built package and its signature, sign bytes with the
 * development key or with a freshly made key, write sample table sets through an external tool,
 * check whether a process is alive and wait on a condition while events run. The fixture points
 * TMPDIR and XDG_DATA_HOME at its own temporary folders and installs its `timing` by address, so
 * it must outlive any update work that reads that timing. It then writes and loads old tables. The
 * destructor clears the timing, server and proxy and puts the environment back.
 */
#include "tests/update/UpdateFixture.h"

#include "tests/support/ModalWatch.h"

#include "engine/CRVManager.h"
#include "tables/Signature.h"

#include <sodium.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace tv::test {

QString PackagePath()
{
    return QStringLiteral(TALLYVEST_PACKAGE);
}

QByteArray PackageBytes()
{
    QFile file(PackagePath());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray PackageSignature()
{
    QFile file(PackagePath() + ".sig");
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

namespace {

// Uses libsodium's multi-part signing, so the result is a crypto_sign_BYTES prehashed signature
// that only the multi-part verification accepts, not the single-shot detached check.
QByteArray Sign(const QByteArray& bytes, const unsigned char* secret)
{
    crypto_sign_state state;
    crypto_sign_init(&state);
    crypto_sign_update(&state, reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()));
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_final_create(&state, reinterpret_cast<unsigned char*>(signature.data()), nullptr, secret);
    return signature;
}

} // namespace

QByteArray SignWithDevelopmentKey(const QByteArray& bytes)
{
    QFile file(QStringLiteral(TALLYVEST_SIGNING_DIR "/development.secret"));
    file.open(QIODevice::ReadOnly);
    // Only the first line of the secret file is read, as hex; if it does not decode to exactly
    // this many bytes the caller gets an empty signature.
    std::array<unsigned char, tables::SecretKeySize> secret{};
    if (!tables::FromHex(file.readLine().trimmed().toStdString(), secret.data(), secret.size()))
        return {};
    return Sign(bytes, secret.data());
}

QByteArray SignWithOtherKey(const QByteArray& bytes)
{
    // Each call makes a new random key pair and drops its public key, so the signature is well
    // formed but never matches the development key.
    if (sodium_init() < 0)
        return {};
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secret[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secret);
    return Sign(bytes, secret);
}

bool WriteSampleSet(const QString& folder)
{
    QDir().mkpath(folder);
    // QProcess::execute blocks until the tool ends and returns negative values when it cannot
    // start or crashes, so only a clean zero exit counts as success.
    return QProcess::execute(QStringLiteral(TALLYVEST_TVXCRV), {"--dir", folder}) == 0;
}

bool ProcessAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The process name in /proc/<pid>/stat is wrapped in parentheses and may itself hold ')' or
    // spaces, so the state letter is read two bytes after the last ')', e.g. "42 (tv) Z ..." gives
    // "Z", which means ended.
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) != "Z";
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    // Runs events for up to 10 ms, then sleeps 2 ms, so queued signals and timers keep firing
    // while this polls.
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    // Checked once more after the loop, so a state reached just as the deadline passes still
    // counts.
    return done();
}

// The old values are captured before the body overrides them; an empty value is later taken to
// mean the variable was unset.
CUpdateFixture::CUpdateFixture() : m_oldTmpdir(qgetenv("TMPDIR")), m_oldDataHome(qgetenv("XDG_DATA_HOME"))
{
    timing.packageLimit = PackageLimit;
    // No pauses: a case that must meet the worker at a stage holds it there (holdAtTask).
    timing.pauseMs = 0;
    timing.shortPauseMs = 0;
    // Generous, so that no download or package of a passing case runs out of time on a loaded
    // machine; a case about the timeout itself shortens it.
    timing.transferTimeoutMs = WaitBoundMs;
    timing.packageTimeoutMs = 300000;
    // The update code keeps this pointer to the member, which is why the destructor sets it back
    // to nullptr.
    update::SetTiming(&timing);
    update::SetUpdateProxy(std::nullopt);
    // The temporary directories already exist here, since members are built before the body runs,
    // so anything created through TMPDIR lands in m_temp where TempFolderEmpty can see it.
    qputenv("TMPDIR", m_temp.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    CCRVManager::SetDirectory({});

    tables.WriteRange(OldFirst, OldLast);
    tables.WriteEmptySeries();
    tables.Write("crvx_mm.txt", TableLine(764, 717, 20.00, 3.10, 3.00, 770) + "\n" +
                                    TableLine(765, 717, 20.00, 3.10, 3.00, 770) + "\n" +
                                    TableLine(766, 717, 20.00, 3.10, 3.00, 770) + "\n" +
                                    TableLine(767, 717, 21.00, 3.20, 3.00, 770) + "\n");
    // The reload must follow every Write so the manager sees the new files before PriceMM reads
    // the MM table.
    tables.Reload();
    PriceMM();
}

CUpdateFixture::~CUpdateFixture()
{
    CModalOnce::FailUnseen();
    update::SetTiming(nullptr);
    update::SetUpdateServer(QString());
    update::SetUpdateProxy(std::nullopt);
    // A variable that was set but empty before the fixture ends up unset afterwards.
    if (m_oldTmpdir.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTmpdir);
    if (m_oldDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", m_oldDataHome);
    CCRVManager::SetDirectory({});
}

double CUpdateFixture::PriceMM()
{
    double issuePrice = 0, value = 0, interest = 0, rate = -1, yield = -1, ytd = 0;
    CCRVManager::Instance().Price("MM", 717, 100, 767, issuePrice, value, interest, rate, yield, ytd, 0, -1);
    // Only the value output is returned; the other outputs are filled by Price and then discarded.
    return value;
}

QString CUpdateFixture::ProgramFolder() const
{
    return QString::fromStdString(tables.directory().string());
}

bool CUpdateFixture::TempFolderEmpty() const
{
    // Hidden is included so dot-files, such as hidden temporaries, also make the folder count as
    // not empty.
    return QDir(m_temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace tv::test
