// tvx export: writes an inventory's bonds to a comma-separated file or a Quotewell page, as the
// desktop program's Export command does, or to an accounting journal. The inventory file itself is
// never written.
#include "cli/InventoryCommand.h"

#include "interchange/DocumentInterchange.h"
#include "journal/JournalExport.h"
#include "journal/JournalNames.h"

#include <iostream>

namespace tv::cli {

namespace {

struct ExportOptions {
    InventoryOptions inventory;
    std::string input;
    std::string output;
    std::string account;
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
    throw UsageError{"-o: the file name must end in .csv (comma-separated values), .htm (Quotewell page), .ledger "
                     "(ledger and hledger journal) or .beancount (beancount journal)"};
}

int RunExport(ExportOptions& options)
{
    const std::optional<JournalFormat> journal = JournalFormatOf(options.output);
    if (!journal && !options.account.empty())
        throw UsageError{"--account: only a .ledger or .beancount journal has account names"};
    std::string problem;
    if (journal && !options.account.empty() && !IsValidJournalAccount(options.account, problem))
        throw UsageError{"--account: " + problem};
    const ExportFormat format = journal ? ExportFormat::Csv : FormatOf(options.output);
    CInventorySession session(options.inventory);
    const int opened = session.Open(options.input);
    if (opened != ExitOk)
        return opened;
    CTallyvestDoc& document = session.document();
    if (document.GetBondList().IsEmpty()) {
        // The window offers Export only for an inventory with bonds.
        std::cerr << "tvx: the inventory holds no bonds; there is nothing to export\n";
        return ExitRefused;
    }
    if (journal)
        return ExportJournal(document, options.output, *journal,
                             options.account.empty() ? DefaultJournalAccount : options.account)
                   ? ExitOk
                   : ExitRefused;
    // The save dialog's rule: a name not ending exactly in the format's lower-case letters gets them.
    const std::string path = WithExportExtension(options.output, format);
    return ExportDocument(document, path, format) == ExportOutcome::Written ? ExitOk : ExitRefused;
}

} // namespace

void RegisterExport(CLI::App& app, Action& action)
{
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command =
        app.add_subcommand("export", "Write an inventory's bonds to a CSV file, a Quotewell page or a journal");
    command->add_option("FILE", options->input, "Inventory to export")->required();
    command
        ->add_option("-o,--output", options->output,
                     "File to write; .csv, .htm, .ledger or .beancount chooses the format")
        ->required();
    command->add_option("--account", options->account,
                        "Journals: the name in place of SavingsBonds in the account names");
    options->inventory.AddTo(*command);
    command->callback([options, &action] { action = [options] { return RunExport(*options); }; });
}

} // namespace tv::cli
