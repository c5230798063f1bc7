// tvx calendar: writes the held bonds' coming events (the penalty's end, the final maturity and,
// when asked, the next month each gains value) to an iCalendar file, as File > Export does.
#include "cli/InventoryCommand.h"

#include "planning/BondCalendar.h"

#include <chrono>

namespace tv::cli {

namespace {

struct CalendarOptions {
    InventoryOptions inventory;
    std::string input;
    std::string output;
    bool accruals = false;
};

int RunCalendar(CalendarOptions& options)
{
    CInventorySession session(options.inventory);
    if (const int opened = session.Open(options.input); opened != ExitOk)
        return opened;
    return ExportCalendar(session.document(), options.output, options.accruals,
                          CalendarStamp(std::chrono::system_clock::now()))
               ? ExitOk
               : ExitRefused;
}

} // namespace

void RegisterCalendar(CLI::App& app, Action& action)
{
    auto options = std::make_shared<CalendarOptions>();
    CLI::App* command =
        app.add_subcommand("calendar", "Write the held bonds' coming events to an iCalendar (.ics) file");
    command->add_option("FILE", options->input, "Inventory file (.tvx or an older text format)")->required();
    command->add_option("-o,--output", options->output, "The .ics file to write")->required();
    command->add_flag("--accruals", options->accruals, "Also the next month each bond gains value");
    options->inventory.AddTo(*command);
    command->callback([options, &action] { action = [options] { return RunCalendar(*options); }; });
}

} // namespace tv::cli
