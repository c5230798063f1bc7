// tvx: prices bonds and handles inventories from the command line.
#include "cli/CliSupport.h"

#include "engine/TallyvestException.h"
#include "platform/Version.h"

#include <iostream>

namespace {

constexpr const char* Usage =
    "usage: tvx price --series S --denom N --issue MM/YYYY --date MM/YYYY [--serial TEXT]\n"
    "                 [--status active|cashed|exchanged] [--retired MM/YYYY] [--deferred AMOUNT]\n"
    "                 [--tables DIR] [--today MM/YYYY] [--json]\n"
    "       tvx show FILE [--date MM/YYYY] [--answer yes|no] [--tables DIR] [--today MM/YYYY] [--json]\n"
    "       tvx convert IN -o OUT [--date MM/YYYY] [--answer yes|no] [--tables DIR] [--today MM/YYYY]\n"
    "       tvx import INPUT.csv|INPUT.htm (-o OUT | --into EXISTING.tvx) [--date MM/YYYY] [--answer yes|no]\n"
    "                  [--tables DIR] [--today MM/YYYY]\n"
    "       tvx export FILE -o OUT.csv|OUT.htm|OUT.ledger|OUT.beancount [--account NAME] [--date MM/YYYY]\n"
    "                  [--answer yes|no] [--tables DIR] [--today MM/YYYY]"
#ifndef TVX_WITHOUT_REPORT
    "\n"
    "       tvx report KIND FILE... -o OUT.pdf [--year YYYY] [--rows N,N,...] [--pages FROM-TO]\n"
    "                  [--date MM/YYYY] [--answer yes|no] [--tables DIR] [--today MM/YYYY]"
#endif
    ;

int UsageFailure(const std::string& message)
{
    std::cerr << "tvx: " << message << '\n' << Usage << '\n';
    return tv::cli::ExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Tallyvest command-line tool"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("tvx (Tallyvest) ") + tv::ProgramVersion,
                         "Print the version and exit");
    tv::cli::Action action;
    tv::cli::RegisterPrice(app, action);
    tv::cli::RegisterShow(app, action);
    tv::cli::RegisterConvert(app, action);
    tv::cli::RegisterImport(app, action);
    tv::cli::RegisterExport(app, action);
#ifndef TVX_WITHOUT_REPORT
    tv::cli::RegisterReport(app, action);
#endif

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        return UsageFailure(error.what());
    }

    try {
        return action();
    } catch (const tv::cli::UsageError& error) {
        return UsageFailure(error.message);
    } catch (const tv::CTallyvestException& error) {
        std::cerr << error.caption << ": " << error.message << '\n';
        return tv::cli::ExitTables;
    }
}
