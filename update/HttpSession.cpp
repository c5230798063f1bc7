/*
 * Runs one blocking-style HTTP GET at a time over a QNetworkAccessManager that the session owns.
 * Open sends the request and spins a local event loop until a non-redirect status or the end of
 * the reply arrives; DataAvailable and Read then pull the body in pieces. Every wait goes through
 * WaitUntil, which wakes on reply signals or a 20 ms tick and checks the cancel callback and,
 * through WithinBounds, the deadline and the minimum rate. A broken bound is kept in m_overrun and
 * aborts the reply. Reason turns that bound, the status or the network error into text for the
 * user.
 */
#include "update/HttpSession.h"

#include "update/UpdateSettings.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace tv::update {

namespace {

// The proxy the system is configured with, asked per request.
class CSystemProxyFactory final : public QNetworkProxyFactory {
public:
    // Qt asks this for each request, so the system's proxy setting is looked up per query rather
    // than once.
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};

// The tick that quits WaitUntil's loop even when the network is silent, so cancellation and the
// bounds are checked at least every 20 ms.
constexpr int PollMs = 20;
constexpr qint64 ReadBufferBytes = 256 * 1024;

// "10 minutes", "2 s", "300 ms".
QString Duration(qint64 ms)
{
    // Whole minutes win over seconds: 120000 gives "2 minutes", 60000 gives "1 minute", 90000
    // falls through to "90 s", and 1500 to "1500 ms".
    if (ms % 60000 == 0)
        return ms == 60000 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(ms / 60000);
    if (ms % 1000 == 0)
        return QStringLiteral("%1 s").arg(ms / 1000);
    return QStringLiteral("%1 ms").arg(ms);
}

// "1 KiB/s", "100 bytes/s".
QString Rate(qint64 bytesPerSecond)
{
    // 2048 gives "2 KiB/s" and 1500 gives "1500 bytes/s"; a rate is only reported when its bound
    // is above zero.
    if (bytesPerSecond % 1024 == 0)
        return QStringLiteral("%1 KiB/s").arg(bytesPerSecond / 1024);
    return QStringLiteral("%1 bytes/s").arg(bytesPerSecond);
}

} // namespace

CHttpSession::CHttpSession(Cancelled cancelled, ProxyCredentials credentials, Bounds bounds)
    : m_cancelled(std::move(cancelled)), m_credentials(std::move(credentials)),
      m_manager(std::make_unique<QNetworkAccessManager>()), m_bounds(bounds)
{
    // The session clock starts at construction, so deadlineMs counts across every Open of this
    // session, not per request.
    m_session.start();
    // A proxy from the update settings wins; otherwise each request asks the system through the
    // factory, which the manager takes ownership of.
    if (const std::optional<QNetworkProxy> proxy = UpdateProxy())
        m_manager->setProxy(*proxy);
    else
        m_manager->setProxyFactory(new CSystemProxyFactory);
    // Qt waits for this handler to fill in the authenticator before it retries; with no callback
    // set, nothing is filled in and the request fails.
    QObject::connect(m_manager.get(), &QNetworkAccessManager::proxyAuthenticationRequired,
                     [this](const QNetworkProxy& proxy, QAuthenticator* authenticator) {
                         if (m_credentials)
                             m_credentials(proxy, authenticator);
                     });
}

CHttpSession::~CHttpSession()
{
    // Runs before the members are destroyed, so the reply is aborted and deleted while its manager
    // still exists.
    Close();
}

// Each pass checks cancel and bounds before `done`, so a cancel or a broken bound wins even when
// the awaited data is already there. The reply's signals are connected only for the reply present
// on entry.
bool CHttpSession::WaitUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (m_reply) {
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, &loop, &QEventLoop::quit);
        QObject::connect(m_reply, &QNetworkReply::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(m_reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    }
    // The timer repeats, so each loop.exec returns within PollMs even if no reply signal comes.
    tick.start(PollMs);
    for (;;) {
        if ((m_cancelled && m_cancelled()) || !WithinBounds())
            return false;
        if (done())
            return true;
        loop.exec();
    }
}

bool CHttpSession::WithinBounds()
{
    // Once set, m_overrun is never cleared in this session, so every later wait fails at once and
    // Reason keeps naming the first breach.
    if (!m_overrun.isEmpty())
        return false;
    const qint64 now = m_session.elapsed();
    // Example: with deadlineMs 600000, the first check at or after 600000 ms since construction
    // fails with "The download did not finish within 10 minutes."
    if (m_bounds.deadlineMs > 0 && now >= m_bounds.deadlineMs) {
        m_overrun = QStringLiteral("The download did not finish within %1.").arg(Duration(m_bounds.deadlineMs));
    } else if (m_inBody && m_reply && !m_reply->isFinished() && m_bounds.minimumBytesPerSecond > 0 &&
               m_bounds.rateSpanMs > 0 && now - m_spanStartMs >= m_bounds.rateSpanMs) {
        // What has come from the network, read or waiting in Qt's buffer.
        const qint64 arrived = m_received + m_reply->bytesAvailable();
        // Checked only while a body is arriving and a whole span has passed. Example: 1024 bytes/s
        // over 10000 ms needs 10240 bytes since the span began; 9000 fails with "slower than 1
        // KiB/s over 10 s".
        if (arrived - m_spanStartBytes < m_bounds.minimumBytesPerSecond * m_bounds.rateSpanMs / 1000) {
            m_overrun = QStringLiteral("The download was slower than %1 over %2.")
                            .arg(Rate(m_bounds.minimumBytesPerSecond), Duration(m_bounds.rateSpanMs));
        } else {
            // A met span starts the next one here, so each span is judged on its own and a fast
            // start cannot cover a later stall.
            m_spanStartMs = now;
            m_spanStartBytes = arrived;
        }
    }
    if (m_overrun.isEmpty())
        return true;
    // Aborting ends the reply with an error, so nothing more arrives and a finished-signal wakes
    // any waiter.
    if (m_reply)
        m_reply->abort();
    return false;
}

bool CHttpSession::Open(const QUrl& url, int transferTimeoutMs)
{
    // A session can fetch several URLs in turn; the earlier reply goes first, but the deadline
    // keeps counting from construction.
    Close();
    if (!url.isValid())
        return false;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(AgentName));
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // The package as it is stored, so its announced length is the length read.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A reply that shows no progress for this long is aborted by Qt and surfaces as a network
    // error in Open or in a read.
    request.setTransferTimeout(transferTimeoutMs);
    // A redirection may stay on the same server only: the package and its signature come from
    // the server the user chose.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Owned by the session from here until Close deletes it.
    m_reply = m_manager->get(request);
    // Qt keeps at most this much of the body in memory; the rest waits in the connection.
    m_reply->setReadBufferSize(ReadBufferBytes);
    // The counters belong to the new body; the rate check stays off while only the status is
    // awaited.
    m_received = 0;
    m_inBody = false;
    // A 3xx status is a redirect Qt may still be following, so the wait goes on. Example: 301 then
    // 200 returns at 200. A refused or over-long redirect finishes the reply with its 3xx status
    // kept.
    const bool answered = WaitUntil([this] {
        if (m_reply->isFinished())
            return true;
        const int status = Status();
        return status != 0 && (status < 300 || status >= 400);
    });
    // The body's rate is measured from here.
    m_inBody = true;
    m_spanStartMs = m_session.elapsed();
    m_spanStartBytes = 0;
    // A reply that finished without any HTTP status (no connection, proxy given up) is false; a
    // 404 is true and left to Status and Reason.
    return answered && Status() != 0;
}

int CHttpSession::Status() const
{
    // Also 0 while the status line has not arrived.
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

qint64 CHttpSession::DataAvailable()
{
    if (!m_reply)
        return -1;
    // Waits until a byte is buffered or the reply has ended; a cancel or a broken bound gives -1.
    if (!WaitUntil([this] { return m_reply->bytesAvailable() > 0 || m_reply->isFinished(); }))
        return -1;
    if (m_reply->bytesAvailable() > 0)
        return m_reply->bytesAvailable();
    if (m_reply->error() != QNetworkReply::NoError)
        return -1;
    // The connection may close early without an error being reported.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // A clean close is told from a cut one by the read total. Example: Content-Length 1000 and 800
    // read gives -1; 1000 read gives 0, and so does any total when no length was announced.
    if (length.isValid() && length.toLongLong() != m_received)
        return -1;
    return 0;
}

qint64 CHttpSession::Read(char* buffer, qint64 size)
{
    const qint64 available = DataAvailable();
    if (available <= 0)
        return available;
    // Reads only what Qt has buffered, up to `size`; m_received feeds both the length check and
    // the rate check.
    const qint64 read = m_reply->read(buffer, size);
    if (read > 0)
        m_received += read;
    return read;
}

qint64 CHttpSession::AnnouncedLength() const
{
    if (!m_reply)
        return -1;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

QString CHttpSession::Reason() const
{
    // The order sets the priority: a broken bound, then an unsuitable status, then the network's
    // reason.
    if (!m_overrun.isEmpty())
        return m_overrun;
    if (!m_reply)
        return {};
    if (const int status = Status(); status >= 300 && status < 400) {
        // Redirections on the same server are followed, up to a limit; one to another server is not.
        if (m_reply->error() == QNetworkReply::TooManyRedirectsError)
            return QStringLiteral("HTTP status %1: sent on in a loop, or too many times").arg(status);
        // The redirect target is resolved against the current URL, so a relative Location compares
        // as the same server; any change of scheme, host or port counts as another server.
        const QUrl target =
            m_reply->url().resolved(m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
        if (m_reply->error() == QNetworkReply::InsecureRedirectError ||
            (target.isValid() && (target.scheme() != m_reply->url().scheme() ||
                                  target.host() != m_reply->url().host() || target.port() != m_reply->url().port())))
            return QStringLiteral("HTTP status %1: sent to another server, which is not followed").arg(status);
        return QStringLiteral("HTTP status %1").arg(status);
    } else if (status != 0 && status != 200)
        return QStringLiteral("HTTP status %1").arg(status);
    // With status 200 or none, only a network error remains to report; the result is empty when
    // everything went well.
    if (m_reply->error() != QNetworkReply::NoError)
        return m_reply->errorString();
    return {};
}

void CHttpSession::Close()
{
    if (!m_reply)
        return;
    // The abort comes before the delete, so the reply stops delivering data before it goes;
    // m_overrun is left untouched.
    m_reply->abort();
    delete m_reply;
    m_reply = nullptr;
}

} // namespace tv::update
