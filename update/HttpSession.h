#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;

namespace tv::update {

// One HTTP download, read in the blocking style the download worker follows: open, ask the
// status, wait for data, read blocks until the end. Every wait returns early (as a failure) once
// `cancelled` answers true. Lives in the thread that uses it; that thread's events are processed
// while it waits.
class CHttpSession {
public:
    // What the session's transfers must keep to; a transfer that breaks a bound fails (Overrun()
    // says which). Zero switches a bound off.
    struct Bounds {
        int deadlineMs = 0;               // every transfer is over this long after the session began
        qint64 minimumBytesPerSecond = 0; // a body arrives at least this fast...
        int rateSpanMs = 0;               // ...over every span of this length
    };
    using Cancelled = std::function<bool()>;
    // Asked when a proxy wants credentials: fill in `authenticator` and return true to send the
    // request again, or return false to give up (the request then fails).
    using ProxyCredentials = std::function<bool(const QNetworkProxy& proxy, QAuthenticator* authenticator)>;

    CHttpSession(Cancelled cancelled, ProxyCredentials credentials, Bounds bounds);
    ~CHttpSession();
    CHttpSession(const CHttpSession&) = delete;
    CHttpSession& operator=(const CHttpSession&) = delete;

    // Sends a GET for `url` with the agent name, bypassing caches, and waits for the status
    // line of the final answer. False when no answer came (no connection, a proxy given up,
    // a timeout) or the wait was cancelled.
    bool Open(const QUrl& url, int transferTimeoutMs);
    // The HTTP status of the answer (0 when there is none).
    int Status() const;
    // Waits for body bytes: how many are ready (> 0), 0 at the end of the body, -1 on failure.
    // A body shorter than the length its answer announced is a failure.
    qint64 DataAvailable();
    // Reads at most `size` bytes, waiting for some: the count, 0 at the end, -1 on failure.
    qint64 Read(char* buffer, qint64 size);
    // The body length the answer announced, -1 when it announced none.
    qint64 AnnouncedLength() const;
    // Why the answer is no good, for the user: the bound it broke, the HTTP status or the
    // network's reason.
    QString Reason() const;
    // Which bound ended a transfer, for the user ("The download ..."); empty while none has.
    QString Overrun() const { return m_overrun; }
    void Close();

private:
    bool WaitUntil(const std::function<bool()>& done); // false when cancelled or a bound broken first
    bool WithinBounds();                               // false, with m_overrun set, once a bound is broken

    Cancelled m_cancelled;
    ProxyCredentials m_credentials;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QNetworkReply* m_reply = nullptr; // owned; deleted by Close
    qint64 m_received = 0;            // body bytes read so far
    Bounds m_bounds;
    QElapsedTimer m_session;  // since the session began
    bool m_inBody = false;    // a body is arriving: its rate counts
    qint64 m_spanStartMs = 0; // the span the rate is measured over, since the session began
    qint64 m_spanStartBytes = 0;
    QString m_overrun;
};

} // namespace tv::update
