// tvx: prices bonds and handles inventories from the command line.
#include "cli/CliSupport.h"

#include "engine/TallyvestException.h"
#include "platform/Version.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One usage text per command, named by its path of subcommands.
struct CommandUsage {
    // A subcommand path in the same form as CommandPath builds, such as "tables update".
    const char* command;
    const char* text;
};

// Entries are printed in this order whenever more than one matches.
constexpr CommandUsage Usages[] = {
    {"price", "tvx price --series S --denom N --issue MM/YYYY --date MM/YYYY [--serial TEXT]\n"
              "                 [--status active|cashed|exchanged] [--retired MM/YYYY] [--deferred AMOUNT]\n"
              "                 [--tables DIR] [--today MM/YYYY] [--json]"},
    {"show",
     "tvx show FILE [--date MM/YYYY] [--answer yes|no] [--tables DIR] [--today MM/YYYY] [--json|--since MM/YYYY]"},
    {"convert", "tvx convert IN -o OUT [--date MM/YYYY] [--answer yes|no] [--tables DIR] [--today MM/YYYY]"},
    {"import", "tvx import INPUT.csv|INPUT.htm (-o OUT | --into EXISTING.tvx) [--date MM/YYYY] [--answer yes|no]\n"
               "                  [--tables DIR] [--today MM/YYYY]"},
    {"export", "tvx export FILE -o OUT.csv|OUT.htm|OUT.ledger|OUT.beancount [--account NAME] [--date MM/YYYY]\n"
               "                  [--answer yes|no] [--tables DIR] [--today MM/YYYY]"},
#ifndef TVX_WITHOUT_REPORT
    {"report", "tvx report KIND FILE... -o OUT.pdf [--year YYYY] [--rows N,N,...] [--pages FROM-TO]\n"
               "                  [--date MM/YYYY] [--answer yes|no] [--tables DIR] [--today MM/YYYY]"},
#endif
    {"history", "tvx history FILE [--from MM/YYYY] [--to MM/YYYY] [--rows N,N,...] [--answer yes|no]\n"
                "                  [--tables DIR] [--today MM/YYYY] [--json|--csv]"},
    {"plan", "tvx plan FILE --raise AMOUNT [--month MM/YYYY] [--keep SERIAL]... [--answer yes|no]\n"
             "                  [--tables DIR] [--today MM/YYYY] [--json]"},
    {"calendar", "tvx calendar FILE -o OUT.ics [--accruals] [--date MM/YYYY] [--answer yes|no] [--tables DIR]\n"
                 "                  [--today MM/YYYY]"},
#ifndef TVX_WITHOUT_TABLES
    {"tables info", "tvx tables info [--tables DIR] [--json]"},
    {"tables check", "tvx tables check DIR [--json]"},
    {"tables install", "tvx tables install SOURCE [--tables DIR]"},
    {"tables update", "tvx tables update [--server HOST[:PORT]|URL] [--tables DIR]"},
    {"tables restore", "tvx tables restore [--tables DIR]"},
#endif
};

// The subcommands given, as "tables update"; empty when none was.
std::string CommandPath(const CLI::App& app)
{
    std::string path;
    // At each level the first chosen subcommand is followed: for "tvx tables update" the path goes
    // from "" to "tables" to "tables update".
    for (const CLI::App* command = &app;;) {
        const auto chosen = command->get_subcommands();
        if (chosen.empty())
            return path;
        command = chosen.front();
        path += (path.empty() ? "" : " ") + command->get_name();
    }
}

// Whether `usage` belongs to the command `path`: its own, or one of its subcommands' ("tables"
// shows every tables command).
bool Belongs(const CommandUsage& usage, const std::string& path)
{
    const std::string_view command = usage.command;
    // A prefix counts only if a space follows it, so "tables" matches "tables info" but "table"
    // does not; an empty path matches nothing, because no entry begins with a space.
    return command == path ||
           (command.starts_with(path) && command.size() > path.size() && command[path.size()] == ' ');
}

// The message, then the usage of the command given; every command's when none was given.
int UsageFailure(const std::string& message, const CLI::App& app)
{
    std::cerr << "tvx: " << message << '\n';
    std::string path = CommandPath(app);
    // When nothing matches, for example when no command was given, the path is cleared and every
    // usage is printed.
    if (std::none_of(std::begin(Usages), std::end(Usages),
                     [&](const CommandUsage& usage) { return Belongs(usage, path); }))
        path.clear();
    const char* lead = "usage: ";
    for (const CommandUsage& usage : Usages) {
        if (!path.empty() && !Belongs(usage, path))
            continue;
        std::cerr << lead << usage.text << '\n';
        // Lines after the first are indented by the width of "usage: " so they line up.
        lead = "       ";
    }
    return tv::cli::ExitUsage;
}

int InternalFailure(const std::string& message)
{
    std::cerr << "tvx: " << message << '\n';
    return tv::cli::ExitFailure;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Tallyvest command-line tool"};
    // A run without a subcommand becomes a parse error and falls through to the usage text.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("tvx (Tallyvest) ") + tv::ProgramVersion,
                         "Print the version and exit");
    // The callback of the chosen command fills this during parse; it is called only after parsing
    // succeeds.
    tv::cli::Action action;
    tv::cli::RegisterPrice(app, action);
    tv::cli::RegisterShow(app, action);
    tv::cli::RegisterConvert(app, action);
    tv::cli::RegisterImport(app, action);
    tv::cli::RegisterExport(app, action);
#ifndef TVX_WITHOUT_REPORT
    tv::cli::RegisterReport(app, action);
#endif
    tv::cli::RegisterHistory(app, action);
    tv::cli::RegisterPlan(app, action);
    tv::cli::RegisterCalendar(app, action);
#ifndef TVX_WITHOUT_TABLES
    tv::cli::RegisterTables(app, action);
#endif

    // The inner try handles only parse outcomes; the outer one handles what the command throws
    // while it runs.
    try {
        try {
            app.parse(argc, argv);
        } catch (const CLI::CallForHelp& help) {
            // app.exit prints the help or version text and returns its code.
            return app.exit(help);
        } catch (const CLI::CallForAllHelp& help) {
            return app.exit(help);
        } catch (const CLI::CallForVersion& version) {
            return app.exit(version);
        } catch (const CLI::ParseError& error) {
            // Any other parse error prints its message followed by the usage of the command that
            // was given.
            return UsageFailure(error.what(), app);
        }
        // The command's own result becomes the process exit code.
        return action();
    } catch (const tv::cli::UsageError& error) {
        return UsageFailure(error.message, app);
    } catch (const tv::CTallyvestException& error) {
        std::cerr << error.caption << ": " << error.message << '\n';
        // The exit code is chosen from the exception's kind.
        return tv::cli::ExitCodeFor(error.kind);
    } catch (const std::bad_alloc&) {
        // Whatever was being written is left as it was: files are replaced only once complete.
        return InternalFailure("there is not enough memory to finish.");
    } catch (const std::exception& error) {
        // Any other standard exception is reported with its text and ends with ExitFailure.
        return InternalFailure(error.what());
    }
}
