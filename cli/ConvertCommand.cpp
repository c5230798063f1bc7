// tvx convert: opens an inventory as the desktop program does and saves it in the current format.
#include "cli/InventoryCommand.h"

namespace tv::cli {

namespace {

struct ConvertOptions {
    InventoryOptions inventory;
    std::string input;
    std::string output;
};

int RunConvert(ConvertOptions& options)
{
    CInventorySession session(options.inventory);
    int result = session.Open(options.input);
    if (result != ExitOk)
        return result;
    // The Save command: the file and its backup copy.
    return session.document().OnSaveDocument(options.output) ? ExitOk : ExitRefused;
}

} // namespace

void RegisterConvert(CLI::App& app, Action& action)
{
    auto options = std::make_shared<ConvertOptions>();
    CLI::App* command =
        app.add_subcommand("convert", "Open an inventory and save it in the current format, with its backup copy");
    command->add_option("IN", options->input, "Inventory file to open (.tvx or an older text format)")->required();
    command->add_option("-o,--output", options->output, "File to save to")->required();
    options->inventory.AddTo(*command);
    command->callback([options, &action] { action = [options] { return RunConvert(*options); }; });
}

} // namespace tv::cli
