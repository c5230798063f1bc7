/*
 * Keeps the update settings in file-scope state: the server text, an optional proxy and a borrowed
 * pointer to timing values. Each getter falls back to a default when its value is unset, and
 * PackageUrl turns a server text into the package address without reading that state.
 */
#include "update/UpdateSettings.h"

#include <QRegularExpression>

namespace tv::update {

namespace {

QString g_server;
std::optional<QNetworkProxy> g_proxy;
const UpdateTiming g_defaultTiming;
const UpdateTiming* g_timing = nullptr;

} // namespace

QString UpdateServer()
{
    return g_server.isEmpty() ? QString::fromLatin1(DefaultUpdateServer) : g_server;
}

void SetUpdateServer(const QString& server)
{
    // Trimming means a blank text such as "  " is stored as empty, so UpdateServer returns the
    // default again.
    g_server = server.trimmed();
}

QUrl PackageUrl(const QString& server)
{
    // A host name or an IPv4 address, optionally ":port"; nothing that could add a user, a path
    // or another scheme to the address.
    static const QRegularExpression form(
        QStringLiteral("^(https://)?([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?)(?::([0-9]{1,5}))?/?$"));
    const QRegularExpressionMatch match = form.match(server.trimmed());
    if (!match.hasMatch())
        return {};
    QUrl url;
    url.setScheme(match.hasCaptured(1) ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(match.captured(2));
    if (match.hasCaptured(3)) {
        const int port = match.captured(3).toInt();
        // The pattern accepts up to five digits, so "host:99999" and "host:0" match and are
        // refused here.
        if (port < 1 || port > 65535)
            return {};
        url.setPort(port);
    }
    url.setPath(QString::fromLatin1(RemotePath));
    return url.isValid() ? url : QUrl();
}

std::optional<QNetworkProxy> UpdateProxy()
{
    return g_proxy;
}

void SetUpdateProxy(std::optional<QNetworkProxy> proxy)
{
    g_proxy = std::move(proxy);
}

const UpdateTiming& Timing()
{
    // The pointed-to timing is not copied, so the caller's object must outlive every read until
    // SetTiming(nullptr).
    return g_timing ? *g_timing : g_defaultTiming;
}

void SetTiming(const UpdateTiming* timing)
{
    g_timing = timing;
}

} // namespace tv::update
