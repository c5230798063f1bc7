// tvx tables: the redemption-value tables in use, checking a set, installing one from a folder,
// a package or the update server, and bringing back the previous set.
#include "cli/CliSupport.h"

#include "engine/Month.h"
#include "tables/Manifest.h"
#include "tables/TableInstall.h"
#include "tables/TablesFolder.h"
#ifndef TVX_WITHOUT_UPDATE
#include "update/FtpThread.h"
#include "update/UpdateSettings.h"
#endif

#include "platform/FileSwap.h"

#ifndef TVX_WITHOUT_UPDATE
#include <QCoreApplication>
#include <QDir>
#endif

#include <nlohmann/json.hpp>

#include <iostream>

namespace tv::cli {

namespace {

namespace fs = std::filesystem;

// A separate code lets callers tell a folder that cannot be written from a refusal (ExitRefused)
// or success (ExitOk).
constexpr int ExitNotWritable = 2;

// All five tables subcommands share this one object; source holds DIR for check and SOURCE for
// install.
struct TablesOptions {
    std::string tables; // the table folder; empty: the one the program chooses
    std::string source;
    std::string server;
    bool json = false;
};

nlohmann::json Rows(const tables::TableSetReport& report)
{
    // An object keyed by series code, each value being that series' row count taken from
    // report.rows at the series id.
    nlohmann::json rows = nlohmann::json::object();
    for (const SeriesInfo& series : AllSeries())
        rows[series.code] = report.rows[static_cast<size_t>(series.id)];
    return rows;
}

std::string MonthOrEmpty(int month)
{
    // A negative month means none, so the JSON field becomes an empty string rather than null.
    return month >= 0 ? MonthToText(month) : std::string();
}

int ExitFor(const tables::InstallResult& result)
{
    // Installed and Unchanged report on stdout; every other status reports on stderr.
    switch (result.status) {
    case tables::InstallStatus::Installed:
    case tables::InstallStatus::Unchanged:
        std::cout << result.message << '\n';
        return ExitOk;
    case tables::InstallStatus::NotWritable:
        std::cerr << "tvx: " << result.message << '\n';
        return ExitNotWritable;
    case tables::InstallStatus::Refused:
    case tables::InstallStatus::Cancelled:
        // Refused, Cancelled and any status not listed fall through to ExitRefused.
        break;
    }
    std::cerr << "tvx: " << result.message << '\n';
    return ExitRefused;
}

// The folder a command works on, and the set in use to compare with.
fs::path InstallTarget(const TablesOptions& options)
{
    // Installations write here, whereas InUse gives the folder the tables are read from; the two
    // can differ when --tables is empty.
    return options.tables.empty() ? tables::InstallFolder() : fs::path(options.tables);
}

// The folder the tables are read from: given, or the one the program chooses; for a managed
// folder, the set in use there.
fs::path InUse(const TablesOptions& options)
{
    return options.tables.empty() ? tables::ChooseTablesFolder() : tables::ReadFolder(options.tables);
}

int Info(const TablesOptions& options)
{
    const fs::path folder = InUse(options);
    const tables::TableSetReport report = tables::ValidateTableSet(folder);
    const std::optional<tables::Manifest> manifest = tables::ReadManifest(folder);
    // When there is no manifest, the fields of a default-constructed Manifest are printed in its
    // place.
    const tables::Manifest shown = manifest.value_or(tables::Manifest{});
    if (options.json) {
        nlohmann::json out = {{"folder", folder.string()},
                              {"firstMonth", MonthOrEmpty(report.firstMonth)},
                              {"lastMonth", MonthOrEmpty(report.lastMonth)},
                              {"rows", Rows(report)},
                              {"source", shown.source},
                              {"keyId", shown.keyId},
                              {"installed", shown.installed},
                              {"sample", shown.sample},
                              {"problems", report.problems}};
        // Indent of 2; invalid UTF-8 in paths or texts is replaced instead of making dump throw.
        std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } else {
        std::cout << "Folder: " << folder.string() << '\n'
                  << "First month: " << MonthOrEmpty(report.firstMonth) << '\n'
                  << "Last month: " << MonthOrEmpty(report.lastMonth) << '\n';
        for (const SeriesInfo& series : AllSeries())
            std::cout << "Rows " << series.code << ": " << report.rows[static_cast<size_t>(series.id)] << '\n';
        std::cout << "Source: " << shown.source << '\n';
        if (!shown.keyId.empty())
            std::cout << "Signed by key: " << shown.keyId << '\n';
        std::cout << "Installed: " << shown.installed << '\n'
                  << "Sample data: " << (shown.sample ? "yes (illustrative, not official redemption values)" : "no")
                  << '\n';
        // In text mode the problems go to stderr, while JSON mode puts them in the output object.
        for (const std::string& problem : report.problems)
            std::cerr << problem << '\n';
    }
    // Everything is printed first, but the exit code is ExitTables whenever no first month was
    // found.
    return report.firstMonth < 0 ? ExitTables : ExitOk;
}

int Check(const TablesOptions& options)
{
    // A managed folder: its set in use, which must also still be as it was installed.
    const fs::path folder = tables::ReadFolder(options.source);
    tables::TableSetReport report = tables::ValidateTableSet(folder);
    // ReadFolder returning a path other than the one given marks a managed folder, and only then
    // is the installed set also compared with what was installed.
    if (folder != fs::path(options.source))
        if (const std::string problem = tables::CheckInstalledSet(folder); !problem.empty())
            report.problems.push_back(problem);
    if (options.json) {
        // "folder" reports the path as given, not the resolved folder that was validated.
        nlohmann::json out = {{"folder", options.source},
                              {"valid", report.Valid()},
                              {"firstMonth", MonthOrEmpty(report.firstMonth)},
                              {"lastMonth", MonthOrEmpty(report.lastMonth)},
                              {"rows", Rows(report)},
                              {"problems", report.problems}};
        std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } else if (report.Valid()) {
        std::cout << tables::Summary(report) << '\n';
    } else {
        for (const std::string& problem : report.problems)
            std::cerr << problem << '\n';
    }
    // The exit code follows validity whatever output mode was used.
    return report.Valid() ? ExitOk : ExitRefused;
}

int Install(const TablesOptions& options)
{
    tables::InstallOptions install;
    install.tableFolder = InstallTarget(options);
    // The set currently in use is passed so that the install can compare against it.
    install.inUse = InUse(options);
    return ExitFor(tables::InstallFrom(options.source, install));
}

int Restore(const TablesOptions& options)
{
    // Without --tables: the managed folder whose set is in use, else the one installations go to.
    fs::path folder = InstallTarget(options);
    // Only without --tables is the managed folder of the chosen folder preferred; with --tables
    // the given folder is restored as is.
    if (options.tables.empty())
        if (const fs::path inUse = tables::ManagedFolderOf(tables::ChooseTablesFolder()); !inUse.empty())
            folder = inUse;
    return ExitFor(tables::RestorePrevious(folder));
}

#ifdef TVX_WITHOUT_UPDATE
int Update(const TablesOptions&)
{
    // In this build the update subcommand always fails with ExitRefused and contacts no server.
    std::cerr << "tvx: this build has no network update; install a set from a folder or a package\n";
    return ExitRefused;
}
#else
// The automatic update without a window: the same worker, its texts on stderr.
int Update(const TablesOptions& options)
{
    // The built-in server is used when --server is empty.
    const QString server = options.server.empty() ? QString::fromLatin1(update::DefaultUpdateServer)
                                                  : QString::fromStdString(options.server);
    const QUrl url = update::PackageUrl(server);
    if (!url.isValid())
        throw UsageError{"--server: expected HOST[:PORT] or https://HOST[:PORT], got '" + options.server + "'"};
    const fs::path target = tables::NormalFolder(InstallTarget(options));
    // A refusal is reported before any network work starts.
    if (const std::string refusal = tables::InstallRefusal(target); !refusal.empty()) {
        std::cerr << "tvx: " << refusal << '\n';
        return ExitRefused;
    }
    std::error_code error;
    // Parents are created first; an error here, or a parent that cannot be written, ends with
    // ExitNotWritable.
    fs::create_directories(target.parent_path(), error);
    if (error || !CanWriteFolder(target.parent_path())) {
        std::cerr << "tvx: The table folder " << target.string() << " cannot be written.\n";
        return ExitNotWritable;
    }

    // QCoreApplication keeps argc by reference, so argc and argv must stay alive until it is
    // destroyed; both are locals of this function, and argv ends in a null pointer.
    int argc = 1;
    char name[] = "tvx";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    // The dialog's pauses let the user read each step; here nobody reads them.
    update::UpdateTiming timing;
    timing.pauseMs = 0;
    timing.shortPauseMs = 0;
    update::SetTiming(&timing);
    auto* worker = new update::CFtpThread(url, QString::fromStdString(target.string()),
                                          QString::fromStdString(InUse(options).string()), QDir::tempPath());
    // The code stays ExitRefused unless the Installed signal arrives.
    int exitCode = ExitRefused;
    QString lastTask;
    // Direct connections run these lambdas in the worker's thread; they write locals captured by
    // reference, which are read only after exec returns.
    QObject::connect(
        worker, &update::CFtpThread::TaskText, worker, [&lastTask](const QString& text) { lastTask = text; },
        Qt::DirectConnection);
    QObject::connect(
        worker, &update::CFtpThread::InstallFailed, worker,
        [](const QString& reason) { std::cerr << "tvx: " << reason.toStdString() << '\n'; }, Qt::DirectConnection);
    QObject::connect(
        worker, &update::CFtpThread::Installed, worker,
        [&exitCode](bool, const QString& message) {
            std::cout << message.toStdString() << '\n';
            exitCode = ExitOk;
        },
        Qt::DirectConnection);
    // The worker's finish ends the event loop, so exec returns once the worker is done.
    QObject::connect(worker, &QThread::finished, &application, &QCoreApplication::quit);
    worker->start();
    application.exec();
    update::SetTiming(nullptr);
    // On failure, the last task text is repeated only when it begins with "Unable".
    if (exitCode != ExitOk && lastTask.startsWith(QLatin1String("Unable")))
        std::cerr << "tvx: " << lastTask.toStdString() << '\n';
    return exitCode;
}
#endif

} // namespace

void RegisterTables(CLI::App& app, Action& action)
{
    auto options = std::make_shared<TablesOptions>();
    CLI::App* command =
        app.add_subcommand("tables", "The redemption-value tables: show, check, install, update, restore");
    // Exactly one of the five subcommands must be given.
    command->require_subcommand(1);
    // --tables is added to every subcommand except check, whose folder is its DIR argument.
    auto addTables = [options](CLI::App* sub) {
        sub->add_option("--tables", options->tables, "The table folder (default: the one the program uses)");
    };

    CLI::App* info = command->add_subcommand("info", "The tables in use: folder, range, rows, source");
    addTables(info);
    info->add_flag("--json", options->json, "JSON output");
    // Only the callback of the chosen subcommand runs, so action ends up holding exactly one
    // command.
    info->callback([&action, options] { action = [options] { return Info(*options); }; });

    CLI::App* check = command->add_subcommand("check", "Check the set in DIR");
    check->add_option("DIR", options->source, "A folder holding a set of tables")->required();
    check->add_flag("--json", options->json, "JSON output");
    check->callback([&action, options] { action = [options] { return Check(*options); }; });

    CLI::App* install = command->add_subcommand("install", "Install a set from a folder or an update package");
    install->add_option("SOURCE", options->source, "A folder holding a set, or an update package")->required();
    addTables(install);
    install->callback([&action, options] { action = [options] { return Install(*options); }; });

    CLI::App* update = command->add_subcommand("update", "Download, check and install the tables from the server");
    update->add_option("--server", options->server, "HOST[:PORT] or https://HOST[:PORT]");
    addTables(update);
    update->callback([&action, options] { action = [options] { return Update(*options); }; });

    CLI::App* restore = command->add_subcommand("restore", "Bring back the previous set");
    addTables(restore);
    restore->callback([&action, options] { action = [options] { return Restore(*options); }; });
}

} // namespace tv::cli
