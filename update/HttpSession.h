#pragma once

#include <QByteArray>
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
    using Cancelled = std::function<bool()>;
    // Asked when a proxy wants credentials: fill in `authenticator` and return true to send the
    // request again, or return false to give up (the request then fails).
    using ProxyCredentials = std::function<bool(const QNetworkProxy& proxy, QAuthenticator* authenticator)>;

    CHttpSession(Cancelled cancelled, ProxyCredentials credentials);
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
    // Why the answer is no good, for the user: the HTTP status or the network's reason.
    QString Reason() const;
    void Close();

private:
    bool WaitUntil(const std::function<bool()>& done); // false when cancelled first

    Cancelled m_cancelled;
    ProxyCredentials m_credentials;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QNetworkReply* m_reply = nullptr; // owned; deleted by Close
    qint64 m_received = 0;            // body bytes read so far
};

} // namespace tv::update
