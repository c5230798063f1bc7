// Table-set figures: checking and installing the generated set (about 15 MB in seven files), and
// the automatic update's download, whose peak memory must not grow with the body.
// Run from the build's program directory so the generated tables are found:
//   build/bin/bench_tables
#include "tables/TableInstall.h"
#include "tables/TableSet.h"
#include "update/FtpThread.h"
#include "update/UpdateSettings.h"

#include "platform/ProgramDirectory.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool HaveTables(benchmark::State& state)
{
    int first = -1, last = -1;
    if (tv::tables::LooksComplete(tv::ProgramDirectory(), first, last))
        return true;
    state.SkipWithError("no generated tables beside the benchmark");
    return false;
}

void BM_ValidateGeneratedSet(benchmark::State& state)
{
    if (!HaveTables(state))
        return;
    for (auto _ : state) {
        const tv::tables::TableSetReport report = tv::tables::ValidateTableSet(tv::ProgramDirectory());
        if (!report.Valid())
            state.SkipWithError(report.problems.front().c_str());
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_ValidateGeneratedSet)->Unit(benchmark::kMillisecond);

// Check, copy, check the copy, checksum, record, read back and switch in: one whole installation of
// the generated set into a fresh tables folder each time.
void BM_ValidateAndInstallGeneratedSet(benchmark::State& state)
{
    if (!HaveTables(state))
        return;
    std::string pattern = (fs::temp_directory_path() / "bench-tables-XXXXXX").string();
    const fs::path root = ::mkdtemp(pattern.data());
    tv::tables::InstallOptions options;
    int round = 0;
    for (auto _ : state) {
        options.tableFolder = root / ("tables" + std::to_string(++round));
        const tv::tables::InstallResult result = tv::tables::InstallFolderSet(tv::ProgramDirectory(), options);
        if (result.status != tv::tables::InstallStatus::Installed)
            state.SkipWithError(result.message.c_str());
    }
    // Installed sets are read-only: their folders are opened up before they go.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_directory() && !entry.is_symlink())
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
}
BENCHMARK(BM_ValidateAndInstallGeneratedSet)->Unit(benchmark::kMillisecond);

long PeakRssKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

void ResetPeakRss()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Downloads a body of state.range(0) MiB from a loopback server through the update worker and
// reports how far the process's peak memory rose meanwhile.
void BM_DownloadPeakMemory(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_tables";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    const qint64 bytes = state.range(0) << 20;
    tv::update::UpdateTiming timing;
    timing.pauseMs = 0;
    timing.shortPauseMs = 0;
    timing.packageLimit = 1LL << 30;
    tv::update::SetTiming(&timing);
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const QByteArray piece(1 << 20, 'x');
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, bytes, &piece] {
            socket->readAll();
            if (socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(bytes) +
                          "\r\nConnection: close\r\n\r\n");
            auto sent = std::make_shared<qint64>(0);
            auto more = [socket, sent, bytes, &piece] {
                while (*sent < bytes && socket->bytesToWrite() < 2 * piece.size()) {
                    socket->write(piece.left(static_cast<qsizetype>(std::min<qint64>(piece.size(), bytes - *sent))));
                    *sent += std::min<qint64>(piece.size(), bytes - *sent);
                }
                if (*sent >= bytes && socket->bytesToWrite() == 0)
                    socket->disconnectFromHost();
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
        });
    });
    std::string pattern = (fs::temp_directory_path() / "bench-download-XXXXXX").string();
    const fs::path root = ::mkdtemp(pattern.data());
    long rise = 0;
    for (auto _ : state) {
        ResetPeakRss();
        const long before = PeakRssKb();
        auto* worker = new tv::update::CFtpThread(
            tv::update::PackageUrl(QStringLiteral("127.0.0.1:%1").arg(server.serverPort())),
            QString::fromStdString((root / "tables").string()), QString(), QString::fromStdString(root.string()));
        QObject::connect(worker, &QThread::finished, application, &QCoreApplication::quit);
        worker->start();
        QCoreApplication::exec();
        rise = PeakRssKb() - before;
    }
    state.counters["peak_rise_MiB"] = static_cast<double>(rise) / 1024.0;
    tv::update::SetTiming(nullptr);
    fs::remove_all(root);
}
BENCHMARK(BM_DownloadPeakMemory)->Arg(16)->Arg(256)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
