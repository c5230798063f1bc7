#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace tv::test {

// An HTTP server on 127.0.0.1 for the update tests, answering every request the same way.
class CLoopbackServer : public QObject {
    Q_OBJECT
public:
    enum class Answer {
        Package,     // 200 with the package
        Slow,        // 200 with the package in small pieces over about a second
        Truncated,   // 200 that promises the expected size, sends a little and hangs up
        NotFound,    // 404 whose body is a script
        ServerError, // 500 whose body is a script
        ProxyAuth,   // a proxy that wants "tester"/"secret" before it hands out the package
    };
    struct Request {
        QByteArray method;
        QByteArray target;
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit CLoopbackServer(QByteArray package, QObject* parent = nullptr);
    ~CLoopbackServer() override;
    quint16 port() const { return m_server.serverPort(); }
    QString address() const; // "127.0.0.1:port"

    void SetAnswer(Answer answer) { m_answer = answer; }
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

    QTcpServer m_server;
    QByteArray m_package;
    Answer m_answer = Answer::Package;
    QList<Request> m_requests;
    QMap<QTcpSocket*, QByteArray> m_pending;
};

} // namespace tv::test
