#pragma once

#include <QNetworkProxy>
#include <QString>
#include <QUrl>

#include <optional>

namespace tv::update {

// Where the update package lives and what it is called.
constexpr const char* PackageName = "tvxcrv.exe";
constexpr const char* RemotePath = "/indiv/tools/tvxcrv.exe";
constexpr const char* AgentName = "Tallyvest";
// The size the download's progress is measured against; larger packages go past 100%.
constexpr int ExpectedSize = 275000;
// The task text of an update whose tables equal the ones in use.
constexpr const char* UnchangedText = "The redemption values are unchanged: the server's tables are the ones in use.";

// The update server: the value "UpdateServer" of section "Settings", a host with an optional
// ":port", or "https://" and such a host. The default is a reserved name that never resolves, so
// an installation that has not been given a server fails cleanly with "Unable to connect to
// website." and the advice to install tables from a folder; the Redemption Values dialog changes it.
constexpr const char* UpdateServerSection = "Settings";
constexpr const char* UpdateServerName = "UpdateServer";
constexpr const char* DefaultUpdateServer = "updates.tallyvest.example";

// The server the automatic update asks. The program sets it from its settings at start-up;
// an empty text restores the default.
QString UpdateServer();
void SetUpdateServer(const QString& server);

// "http://" + server + RemotePath (a server given as "https://host" keeps https); an invalid URL
// when the server is not a host with an optional port from 1 to 65535.
QUrl PackageUrl(const QString& server);

// The proxy the download goes through. Unset (the default): the system's configured proxy.
std::optional<QNetworkProxy> UpdateProxy();
void SetUpdateProxy(std::optional<QNetworkProxy> proxy);

// How long the update paths wait. The defaults are the program's; tests shorten them.
struct UpdateTiming {
    int pauseMs = 2000;             // between most steps
    int shortPauseMs = 100;         // after the connection is closed
    int transferTimeoutMs = 60000;  // no byte from the server for this long fails the download
    int packageTimeoutMs = 300000;  // the package must have finished by then
    qint64 packageLimit = 64 << 20; // a longer package is refused
    // The whole download (package and signature, from the first request) must be over by then.
    int downloadDeadlineMs = 600000;
    // Each body must keep arriving at this rate at least, measured over every span of this length.
    qint64 minimumBytesPerSecond = 1024;
    int rateSpanMs = 60000;
    // A test's hold: once the worker has shown this task text it waits there until it is cancelled.
    // Empty (the program's): never.
    QString holdAtTask;
};
const UpdateTiming& Timing();
void SetTiming(const UpdateTiming* timing); // nullptr restores the defaults; the caller keeps ownership

} // namespace tv::update
