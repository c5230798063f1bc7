/*
 * Lets the first start own a per-user local socket name, while later starts pass their file names
 * to it and end. A request is UTF-8 file names, each followed by a newline, then one empty line.
 * Listen gathers each connection's bytes until that end and then emits FilesReceived from the
 * event loop. If Listen finds the name taken, it probes it and reclaims a socket nobody answers
 * on.
 */
#include "ui/app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace tv::ui {

namespace {

// A request is a few file names; anything longer is cut off there.
constexpr qint64 MaxRequestBytes = 64 * 1024;
// Used for connecting, for writing, and for probing a possibly stale socket.
constexpr int ConnectMilliseconds = 2000;

} // namespace

CSingleInstance::CSingleInstance(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {}

CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::DefaultName()
{
    // Hashing the home path gives the same name on every start for one user. Keeping 16 hex digits
    // limits the name's length.
    const QByteArray home = QDir::homePath().toUtf8();
    return QStringLiteral("tallyvest-") +
           QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16));
}

bool CSingleInstance::SendToRunning(const QStringList& files) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(ConnectMilliseconds))
        return false;
    QByteArray request;
    for (const QString& file : files)
        request += file.toUtf8() + '\n';
    // An empty list is sent as a lone "\n", which Listen accepts as a request with no files.
    request += '\n'; // the end of the request
    socket.write(request);
    if (!socket.waitForBytesWritten(ConnectMilliseconds))
        return false;
    socket.disconnectFromServer();
    return true;
}

bool CSingleInstance::Listen()
{
    m_server = new QLocalServer(this);
    // Only the same user may connect to the socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // listen fails while the name is in use, by a live program or by a leftover socket.
    if (!m_server->listen(m_name)) {
        // A socket left by a program that ended abnormally: nobody answers on it.
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(ConnectMilliseconds))
            return false;
        // The probe got no answer, so the leftover socket is removed and the name can be taken.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // A request may arrive in several readyRead calls, so the partial bytes are kept
                // on the socket between them.
                QByteArray buffer = socket->property("request").toByteArray();
                // Reads no more than what is left below the cap.
                buffer += socket->read(MaxRequestBytes - buffer.size());
                socket->setProperty("request", buffer);
                // For example, "a\nb\n\n" is complete, while "a\n" waits for more bytes.
                if (!buffer.endsWith("\n\n") && buffer != "\n") {
                    // Reaching the cap without the end drops the connection and its request.
                    if (buffer.size() >= MaxRequestBytes)
                        socket->abort();
                    return;
                }
                QStringList files;
                for (const QByteArray& line : buffer.split('\n'))
                    if (!line.isEmpty())
                        files.append(QString::fromUtf8(line));
                // Clears the buffer so another request on the same connection starts empty.
                socket->setProperty("request", QByteArray());
                // After this handler has returned: opening a file may run a dialog's own loop,
                // in which the socket goes away.
                QMetaObject::invokeMethod(
                    this, [this, files] { emit FilesReceived(files); }, Qt::QueuedConnection);
            });
        }
    });
    return true;
}

} // namespace tv::ui
