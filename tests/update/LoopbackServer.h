#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>

#include <optional>

class QTcpSocket;

namespace tv::test {

// An HTTP server on 127.0.0.1 for the update tests, answering every request for the package the
// same way; the signature beside it ("....sig") is served plainly unless the answer is one that
// fails every request.
class CLoopbackServer : public QObject {
    Q_OBJECT
public:
    enum class Answer {
        Package,     // 200 with the package
        Slow,        // 200 with the package in small pieces over about a second
        Held,        // 200 with the first piece of the package; the rest waits for ReleaseHeld()
        Dripping,    // 200 with the package's length and then 16 bytes of it every 10 ms
        Unannounced, // 200 with the package and no length: the end of the connection ends it
        Endless,     // 200 with no length and a body that never ends
        Truncated,   // 200 that promises the expected size, sends a little and hangs up
        Silent,      // takes the request and never answers
        Elsewhere,   // 302 to another server
        Loop,        // 302 to the same address, again and again
        NotFound,    // 404 whose body is a script
        ServerError, // 500 whose body is a script
        ProxyAuth,   // a proxy that wants "tester"/"secret" before it hands out the package
    };
    struct Request {
        QByteArray method;
        QByteArray target;
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    // `signature`: what "....sig" answers; unset: 404.
    explicit CLoopbackServer(QByteArray package, std::optional<QByteArray> signature = std::nullopt,
                             QObject* parent = nullptr);
    ~CLoopbackServer() override;
    quint16 port() const { return m_server.serverPort(); }
    QString address() const; // "127.0.0.1:port"

    void SetAnswer(Answer answer) { m_answer = answer; }
    void SetSignature(std::optional<QByteArray> signature) { m_signature = std::move(signature); }
    // Sends the rest of every held answer and ends it.
    void ReleaseHeld();
    // How many bytes of endless bodies were sent.
    qint64 endlessBytes() const { return m_endlessBytes; }
    const QList<Request>& requests() const { return m_requests; }

    static QByteArray ScriptBody(); // what the error answers carry: a script that leaves a mark
    static constexpr const char* ScriptMark = "error-body-was-run";
    static QByteArray ProxyCredentials(); // the Proxy-Authorization value the proxy accepts

private:
    void OnConnection();
    void OnData(QTcpSocket* socket);
    void Respond(QTcpSocket* socket, const Request& request);
    void Send(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body,
              const QByteArray& extraHeaders = {});
    void SendSlowly(QTcpSocket* socket);
    void SendEndlessly(QTcpSocket* socket);
    void SendDripping(QTcpSocket* socket);

    QTcpServer m_server;
    QByteArray m_package;
    std::optional<QByteArray> m_signature;
    Answer m_answer = Answer::Package;
    QList<QTcpSocket*> m_held;
    qint64 m_endlessBytes = 0;
    QList<Request> m_requests;
    QMap<QTcpSocket*, QByteArray> m_pending;
};

} // namespace tv::test
