// tvx import: adds the bonds of a comma-separated file or a Quotewell page to a new inventory, or to
// an existing one, as the desktop program's Import command does, and saves the inventory.
#include "cli/InventoryCommand.h"

#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/TallyvestException.h"
#include "interchange/DocumentInterchange.h"

namespace tv::cli {

namespace {

struct ImportOptions {
    InventoryOptions inventory;
    std::string input;
    std::string output;
    std::string into;
};

// Passes every box on to the prompt installed before it and notes the kind of the last error.
class CTableFailureWatch final : public IPrompt {
public:
    CTableFailureWatch() : m_inner(Prompt()) { SetPrompt(this); }
    ~CTableFailureWatch() override { SetPrompt(&m_inner); }
    CTableFailureWatch(const CTableFailureWatch&) = delete;
    CTableFailureWatch& operator=(const CTableFailureWatch&) = delete;
    Answer MessageBox(const std::string& caption, const std::string& text, unsigned style) override
    {
        return m_inner.MessageBox(caption, text, style);
    }
    Answer ErrorBox(ErrorKind kind, const std::string& text) override
    {
        failure = kind;
        return m_inner.ErrorBox(kind, text);
    }
    std::optional<ErrorKind> failure;

private:
    IPrompt& m_inner;
};

// A new inventory priced for the current month (as File, New does), or for --date.
int NewInventory(ImportOptions& options, CTallyvestDoc& document, const CTableFailureWatch& watch)
{
    options.inventory.common.Apply();
    const int month = options.inventory.date.empty() ? -1 : RequireMonthArgument(options.inventory.date, "--date");
    CCRVManager::Instance(); // reads the range, or reports the table failure
    if (watch.failure)
        return ExitCodeFor(*watch.failure);
    document.OnNewDocument();
    if (month < 0)
        return ExitOk;
    std::string errorText;
    if (document.SetPricingDate(month, errorText) == CTallyvestDoc::PricingChange::Refused) {
        Prompt().MessageBox("Invalid Redemption Date", errorText, MsgStyle::IconExclamation);
        return ExitRefused;
    }
    return ExitOk;
}

int RunImport(ImportOptions& options)
{
    if (options.output.empty() == options.into.empty())
        throw UsageError{"give either -o OUT (a new inventory) or --into EXISTING.tvx"};
    CInventorySession session(options.inventory);
    CTableFailureWatch watch;
    CTallyvestDoc& document = session.document();
    const int opened = options.into.empty() ? NewInventory(options, document, watch) : session.Open(options.into);
    if (opened != ExitOk)
        return opened;

    const ImportOutcome outcome = ImportIntoDocument(options.input, document);
    if (watch.failure)
        return ExitCodeFor(*watch.failure);
    if (outcome == ImportOutcome::NotStarted)
        return ExitRefused;
    // The bonds added before a refused bond, a cancellation or a broken record stay, as they do in
    // the window; the inventory is saved with them.
    if (!document.OnSaveDocument(options.into.empty() ? options.output : options.into))
        return ExitRefused;
    return outcome == ImportOutcome::Completed ? ExitOk : ExitRefused;
}

} // namespace

void RegisterImport(CLI::App& app, Action& action)
{
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command =
        app.add_subcommand("import", "Add the bonds of a CSV file or a Quotewell page to an inventory and save it");
    command->add_option("INPUT", options->input, "File to import: a name ending in csv or htm")->required();
    command->add_option("-o,--output", options->output, "New inventory to save (with its backup copy)");
    command->add_option("--into", options->into, "Existing inventory to add the bonds to and save");
    options->inventory.AddTo(*command);
    command->callback([options, &action] { action = [options] { return RunImport(*options); }; });
}

} // namespace tv::cli
