// tvxcrv: writes the redemption-value tables and the range file into a directory.
#include "tools/tvxcrv/TableWriter.h"

#include "engine/Month.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <string>

namespace {

// Returned when writing the tables fails. ExitUsage is returned for every argument problem: a
// parse error, a month text that does not parse, or a range CheckRange refuses.
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 64;

constexpr const char* Usage = "usage: tvxcrv [--dir DIR] [--first MM/YYYY] [--last MM/YYYY]";

constexpr const char* Description =
    "Writes the six series tables (crvx_*.txt) and the range file crvx_periods.txt into DIR.\n"
    "The values come from a built-in sample rate schedule: illustrative data for running and\n"
    "testing Tallyvest, not official redemption values. docs/table-format.md describes it.";

// Prints the message and then the usage line to stderr, so each argument error ends with the
// expected form.
int UsageFailure(const std::string& message)
{
    std::cerr << "tvxcrv: " << message << '\n' << Usage << '\n';
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{Description, "tvxcrv"};
    std::string directory = ".";
    // The defaults are kept as MM/YYYY text. --help then shows them through capture_default_str,
    // and they pass through the same TextToMonth parsing as text the user gives.
    std::string firstText = tv::MonthToText(tv::crvgen::DefaultRange.firstMonth);
    std::string lastText = tv::MonthToText(tv::crvgen::DefaultRange.lastMonth);
    app.add_option("--dir", directory, "Directory to write the tables into (must exist)")
        ->type_name("DIR")
        ->capture_default_str();
    app.add_option("--first", firstText, "First month the tables cover")->type_name("MM/YYYY")->capture_default_str();
    app.add_option("--last", lastText, "Last month the tables cover")->type_name("MM/YYYY")->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // app.exit prints the help text and returns its own status, which becomes the exit code.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        return UsageFailure(error.what());
    }

    // TextToMonth yields NoMonth for text it cannot read. Each bound is checked here, before
    // CheckRange, so the message names the option at fault.
    const tv::crvgen::TableRange range{tv::TextToMonth(firstText), tv::TextToMonth(lastText)};
    if (range.firstMonth == tv::NoMonth)
        return UsageFailure("--first: not a month: " + firstText);
    if (range.lastMonth == tv::NoMonth)
        return UsageFailure("--last: not a month: " + lastText);
    // CheckRange returns empty text when the range can be written. Refusing here means WriteTables
    // never sees a range that SeriesTableText would reject with invalid_argument.
    if (std::string problem = tv::crvgen::CheckRange(range); !problem.empty())
        return UsageFailure(problem);

    try {
        // On failure WriteTables throws with the file and the cause. It renames nothing into place
        // until all seven files are written, so the old tables stay.
        tv::crvgen::WriteTables(directory, range);
    } catch (const std::exception& error) {
        std::cerr << "tvxcrv: " << error.what() << '\n';
        return ExitFailure;
    }
    return 0;
}
