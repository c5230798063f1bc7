// tvx export: writes an inventory's bonds to a comma-separated file or a Quotewell page, as the
// desktop program's Export command does. The inventory file itself is never written.
#include "cli/InventoryCommand.h"

#include "interchange/DocumentInterchange.h"

#include <iostream>

namespace tv::cli {

namespace {

struct ExportOptions {
    InventoryOptions inventory;
    std::string input;
    std::string output;
};

// The format named by the output's extension, in any case.
ExportFormat FormatOf(const std::string& output)
{
    std::string extension = std::filesystem::path(output).extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (extension == ".csv")
        return ExportFormat::Csv;
    if (extension == ".htm")
        return ExportFormat::Html;
    throw UsageError{"-o: the file name must end in .csv (comma-separated values) or .htm (Quotewell page)"};
}

int RunExport(ExportOptions& options)
{
    const ExportFormat format = FormatOf(options.output);
    CInventorySession session(options.inventory);
    const int opened = session.Open(options.input);
    if (opened != ExitOk)
        return opened;
    CTallyvestDoc& document = session.document();
    if (document.bondList->IsEmpty()) {
        // The window offers Export only for an inventory with bonds.
        std::cerr << "tvx: the inventory holds no bonds; there is nothing to export\n";
        return ExitRefused;
    }
    // The save dialog's rule: a name not ending exactly in the format's lower-case letters gets them.
    const std::string path = WithExportExtension(options.output, format);
    return ExportDocument(document, path, format) == ExportOutcome::Written ? ExitOk : ExitRefused;
}

} // namespace

void RegisterExport(CLI::App& app, Action& action)
{
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand("export", "Write an inventory's bonds to a CSV file or a Quotewell page");
    command->add_option("FILE", options->input, "Inventory to export")->required();
    command->add_option("-o,--output", options->output, "File to write; .csv or .htm chooses the format")->required();
    options->inventory.AddTo(*command);
    command->callback([options, &action] { action = [options] { return RunExport(*options); }; });
}

} // namespace tv::cli
