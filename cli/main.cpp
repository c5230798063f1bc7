// tvx: prices bonds and handles inventories from the command line.
#include "cli/CliSupport.h"

#include "engine/TallyvestException.h"
#include "platform/Version.h"

#include <exception>
#include <iostream>
#include <new>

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
    "\n"
    "       tvx history FILE [--from MM/YYYY] [--to MM/YYYY] [--rows N,N,...] [--answer yes|no]\n"
    "                  [--tables DIR] [--today MM/YYYY] [--json|--csv]"
#ifndef TVX_WITHOUT_TABLES
    "\n"
    "       tvx tables info [--tables DIR] [--json]\n"
    "       tvx tables check DIR [--json]\n"
    "       tvx tables install SOURCE [--tables DIR]\n"
    "       tvx tables update [--server HOST[:PORT]|URL] [--tables DIR]\n"
    "       tvx tables restore [--tables DIR]"
#endif
    ;

int UsageFailure(const std::string& message)
{
    std::cerr << "tvx: " << message << '\n' << Usage << '\n';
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
    tv::cli::RegisterHistory(app, action);
#ifndef TVX_WITHOUT_TABLES
    tv::cli::RegisterTables(app, action);
#endif

    try {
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
        return action();
    } catch (const tv::cli::UsageError& error) {
        return UsageFailure(error.message);
    } catch (const tv::CTallyvestException& error) {
        std::cerr << error.caption << ": " << error.message << '\n';
        return tv::cli::ExitTables;
    } catch (const std::bad_alloc&) {
        // Whatever was being written is left as it was: files are replaced only once complete.
        return InternalFailure("there is not enough memory to finish.");
    } catch (const std::exception& error) {
        return InternalFailure(error.what());
    }
}
