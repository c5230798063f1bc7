/*
 * Serves one canned HTTP answer per request on a loopback TCP port, so the update tests can drive
 * a downloader against good, slow, held, partial, endless, redirecting, failing and proxy-guarded
 * replies. Each accepted socket feeds OnData, which buffers bytes until the blank line that ends
 * the head, parses the request line and headers, records the request and passes it to Respond.
 * Respond chooses a writer by the current Answer, except that targets ending in ".sig" get the
 * signature unless the answer fails every request. Per-socket read buffers live in m_pending until
 * the socket is destroyed, and Held sockets wait in m_held until ReleaseHeld.
 */
#include "tests/update/LoopbackServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace tv::test {

namespace {

// Piece size shared by Slow, Held and Endless: Slow sends a 200000-byte package in four ticks,
// about 200 ms at the interval below.
constexpr qint64 SlowPiece = 64 * 1024;
constexpr int SlowIntervalMs = 50;
// Dripping sends 16 bytes every 10 ms, about 1600 bytes a second, so even a small package takes a
// long time.
constexpr qint64 Drop = 16;
constexpr int DropIntervalMs = 10;

} // namespace

CLoopbackServer::CLoopbackServer(QByteArray package, std::optional<QByteArray> signature, QObject* parent)
    : QObject(parent), m_package(std::move(package)), m_signature(std::move(signature))
{
    // Port 0 lets the system pick a free port; port() and address() report whichever one was
    // chosen.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &CLoopbackServer::OnConnection);
}

CLoopbackServer::~CLoopbackServer()
{
    // The open connections go first, while the table of their pending requests still exists.
    qDeleteAll(m_server.findChildren<QTcpSocket*>());
}

QString CLoopbackServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QByteArray CLoopbackServer::ScriptBody()
{
    return QByteArray("#!/bin/sh\ntouch ") + ScriptMark + "\n";
}

QByteArray CLoopbackServer::ProxyCredentials()
{
    return "Basic " + QByteArray("tester:secret").toBase64();
}

void CLoopbackServer::OnConnection()
{
    // Loops until nextPendingConnection returns null, since one newConnection signal can stand for
    // several queued connections. Each socket is a child of m_server, which is how the destructor
    // and ReleaseHeld find the live ones.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnData(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Drops the socket's read buffer when the socket goes, so a later socket at the same
        // address never inherits stale bytes.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
    }
}

void CLoopbackServer::OnData(QTcpSocket* socket)
{
    QByteArray& buffer = m_pending[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // Only the head up to the blank line is parsed and removed from the buffer. Splitting on '\n'
    // leaves a '\r' on each line, and trimmed() strips it.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    buffer.remove(0, end + 4);
    Request request;
    // "GET /a.sig HTTP/1.1" gives method "GET" and target "/a.sig". A malformed line yields empty
    // arrays through value() rather than failing.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines with no colon, or with one at the start, are skipped. A repeated header name keeps
        // its last value.
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    m_requests.append(request);
    Respond(socket, request);
}

void CLoopbackServer::Respond(QTcpSocket* socket, const Request& request)
{
    // ProxyAuth counts as failing only when the credentials are wrong, so a rejected proxy also
    // refuses the signature.
    const bool forSignature = request.target.endsWith(".sig");
    const bool failsAll =
        m_answer == Answer::NotFound || m_answer == Answer::ServerError || m_answer == Answer::Silent ||
        m_answer == Answer::Elsewhere || m_answer == Answer::Loop ||
        (m_answer == Answer::ProxyAuth && request.headers.value("proxy-authorization") != ProxyCredentials());
    if (forSignature && !failsAll) {
        if (m_signature)
            return Send(socket, 200, "OK", *m_signature);
        return Send(socket, 404, "Not Found", ScriptBody());
    }
    switch (m_answer) {
    case Answer::Package:
        return Send(socket, 200, "OK", m_package);
    case Answer::Slow:
        return SendSlowly(socket);
    case Answer::Truncated:
        // Promises a fixed length but sends only the first 1000 package bytes before hanging up,
        // so the client sees the connection end short of the announced size.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 275000\r\nConnection: close\r\n\r\n");
        socket->write(m_package.left(1000));
        socket->disconnectFromHost();
        return;
    case Answer::Held:
        // Announces the full length and sends only the first piece. The socket is then kept open
        // in m_held until ReleaseHeld sends the rest.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                      QByteArray::number(m_package.size()) + "\r\nConnection: close\r\n\r\n");
        socket->write(m_package.left(SlowPiece));
        m_held.append(socket);
        return;
    case Answer::Endless:
        return SendEndlessly(socket);
    case Answer::Dripping:
        return SendDripping(socket);
    case Answer::Unannounced:
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
        socket->write(m_package);
        socket->disconnectFromHost();
        return;
    case Answer::Silent:
        return;
    case Answer::Elsewhere:
        return Send(socket, 302, "Found", ScriptBody(),
                    "Location: http://elsewhere.invalid/indiv/tools/tvxcrv.exe\r\n");
    case Answer::Loop:
        // Points back at the request's own target, so a client that follows it gets the same 302
        // every time.
        return Send(socket, 302, "Found", ScriptBody(), "Location: " + request.target + "\r\n");
    case Answer::NotFound:
        return Send(socket, 404, "Not Found", ScriptBody());
    case Answer::ServerError:
        return Send(socket, 500, "Internal Server Error", ScriptBody());
    case Answer::ProxyAuth:
        if (request.headers.value("proxy-authorization") == ProxyCredentials())
            return Send(socket, 200, "OK", m_package);
        return Send(socket, 407, "Proxy Authentication Required", ScriptBody(),
                    "Proxy-Authenticate: Basic realm=\"loopback proxy\"\r\n");
    }
}

void CLoopbackServer::Send(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body,
                           const QByteArray& extraHeaders)
{
    // Builds a status line such as "HTTP/1.1 404 Not Found", then the fixed headers, any extra
    // lines the caller passes (each must end in CRLF), and the closing blank line.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    head += "Content-Type: application/octet-stream\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += extraHeaders;
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(body);
    socket->disconnectFromHost();
}

void CLoopbackServer::SendSlowly(QTcpSocket* socket)
{
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                  QByteArray::number(m_package.size()) + "\r\nConnection: close\r\n\r\n");
    // The timer is a child of the socket and dies with it. The QPointer catches a socket that is
    // deleted between ticks, and the shared counter keeps the offset from one tick to the next.
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qint64>(0);
    QPointer<QTcpSocket> guard(socket);
    connect(timer, &QTimer::timeout, socket, [this, guard, timer, sent] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        guard->write(m_package.mid(*sent, SlowPiece));
        *sent += SlowPiece;
        if (*sent >= m_package.size()) {
            timer->stop();
            guard->disconnectFromHost();
        }
    });
    timer->start(SlowIntervalMs);
}

void CLoopbackServer::SendDripping(QTcpSocket* socket)
{
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                  QByteArray::number(m_package.size()) + "\r\nConnection: close\r\n\r\n");
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qint64>(0);
    QPointer<QTcpSocket> guard(socket);
    connect(timer, &QTimer::timeout, socket, [this, guard, timer, sent] {
        // Unlike SendSlowly, this never hangs up: once every byte has gone out the timer stops,
        // and the client, which has the announced length, is left to close.
        if (!guard || guard->state() != QAbstractSocket::ConnectedState || *sent >= m_package.size()) {
            timer->stop();
            return;
        }
        guard->write(m_package.mid(*sent, Drop));
        *sent += Drop;
    });
    timer->start(DropIntervalMs);
}

} // namespace tv::test

namespace tv::test {

void CLoopbackServer::ReleaseHeld()
{
    // exchange empties m_held first, so a second call does nothing and no socket is released
    // twice.
    for (QTcpSocket* socket : std::exchange(m_held, {})) {
        // The pointer is checked against the server's live children before it is dereferenced,
        // because a held socket may have disconnected and been deleted meanwhile.
        if (!m_server.findChildren<QTcpSocket*>().contains(socket) ||
            socket->state() != QAbstractSocket::ConnectedState)
            continue;
        socket->write(m_package.mid(SlowPiece));
        socket->disconnectFromHost();
    }
}

void CLoopbackServer::SendEndlessly(QTcpSocket* socket)
{
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
    // A new piece whenever the last has gone out, for as long as the other side reads.
    const QByteArray piece(SlowPiece, 'x');
    // Refills only while fewer than two pieces wait unsent, so the queue stays bounded however
    // slowly the client reads.
    auto more = [this, socket, piece] {
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 2 * SlowPiece) {
            socket->write(piece);
            m_endlessBytes += piece.size();
        }
    };
    // bytesWritten fires as queued data drains and calls more again, while the direct call starts
    // the flow. The socket is the connection's context, so the refilling ends when the socket is
    // destroyed.
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

} // namespace tv::test
