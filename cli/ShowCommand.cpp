// tvx show: opens an inventory as the desktop program does and prints its list and totals.
#include "cli/InventoryCommand.h"

#include "engine/Amount.h"
#include "engine/BondColumns.h"
#include "engine/Month.h"
#include "planning/SinceSummary.h"

#include <iostream>

namespace tv::cli {

namespace {

// Filled in by CLI11 while the arguments are parsed and read only later by RunShow; it is held
// through a shared_ptr so that it outlives RegisterShow.
struct ShowOptions {
    InventoryOptions inventory;
    std::string file;
    bool json = false;
    // Empty means --since was not given; RunShow tests this rather than a separate flag.
    std::string since;
};

// The texts of a bond's row in the inventory list.
void PrintRow(const CBond& bond)
{
    // Columns are joined with a tab placed before every column but the first, so three columns
    // give "a\tb\tc" with no trailing tab.
    std::string line;
    for (int column = 0; column < SortKeyCount; ++column) {
        if (column > 0)
            line += '\t';
        // Columns are taken in sort-key order, from 0 to SortKeyCount - 1, in their shown form.
        line += BondFigure(bond, SortKeyColumn(column)->id, FigureForm::Shown);
    }
    std::cout << line << '\n';
}

std::string Dollars(double amount)
{
    // The amount is rounded to cents before it is formatted, then "$" is put in front.
    return "$" + FormatAmount(RoundToCents(amount), true);
}

// The totals strip of the inventory view, one "Label: text" line per field shown.
void PrintTotals(const CBondList& list)
{
    std::cout << "Bonds: " << FormatWholeDollars(list.GetCount(), true) << '\n';
    // The deferred-interest line is printed only when at least one bond counts as current income.
    if (list.currentIncomeCount > 0)
        std::cout << "Deferred Interest: " << Dollars(list.heldDeferredInterest) << '\n';
    std::cout << "Price: " << Dollars(list.heldIssuePrice) << '\n'
              << "Interest: " << Dollars(list.heldInterest) << '\n'
              << "Value: " << Dollars(list.heldValue) << '\n';
}

void PrintBondJson(const CBond& bond)
{
    std::cout << '{';
    // The two fields below are appended starting with ", ", so the shared fields written here must
    // neither be empty nor end with a comma.
    WriteBondJsonFields(std::cout, bond);
    std::cout << ", \"deferredInterest\": " << JsonAmount(bond.deferredInterest)
              << ", \"currentIncome\": " << bond.currentIncome << "}";
}

void PrintJson(const CTallyvestDoc& document)
{
    const CBondList& list = document.GetBondList();
    // The pricing date is streamed as GetPricingDate returns it, not converted with MonthToText.
    std::cout << "{\"pricingDate\": " << document.GetPricingDate() << ",\n \"bonds\": [";
    bool first = true;
    for (const auto& bond : list) {
        // The separator goes before each bond, so only the first bond lacks a leading comma.
        std::cout << (first ? "\n  " : ",\n  ");
        PrintBondJson(*bond);
        first = false;
    }
    // An empty list closes as "[]" on the same line; otherwise the bracket goes on its own
    // indented line.
    std::cout << (first ? "],\n" : "\n ],\n");
    std::cout << " \"totals\": {\"count\": " << list.GetCount()
              << ", \"cashedIssuePrice\": " << JsonAmount(list.cashedIssuePrice)
              << ", \"cashedInterest\": " << JsonAmount(list.cashedInterest)
              << ", \"cashedValue\": " << JsonAmount(list.cashedValue)
              << ", \"heldDeferredInterest\": " << JsonAmount(list.heldDeferredInterest)
              << ", \"exchangedIssuePrice\": " << JsonAmount(list.exchangedIssuePrice)
              << ", \"exchangedInterest\": " << JsonAmount(list.exchangedInterest)
              << ", \"exchangedValue\": " << JsonAmount(list.exchangedValue)
              << ", \"heldInterest\": " << JsonAmount(list.heldInterest)
              << ", \"heldIssuePrice\": " << JsonAmount(list.heldIssuePrice)
              << ", \"heldValue\": " << JsonAmount(list.heldValue)
              << ", \"ytdInterestTotal\": " << JsonAmount(list.ytdInterestTotal)
              << ", \"accrualCount\": " << list.accrualCount << ", \"cashedCount\": " << list.cashedCount
              << ", \"currentIncomeCount\": " << list.currentIncomeCount
              << ", \"exchangedCount\": " << list.exchangedCount << ", \"notEligibleCount\": " << list.notEligibleCount
              << ", \"penaltyCount\": " << list.penaltyCount << ", \"maturedCount\": " << list.maturedCount
              << ", \"starCount\": " << list.starCount << "},\n";
    // The flag is written as 1 or 0 rather than true or false.
    std::cout << " \"fromOlderFormat\": " << (document.IsFromOlderFormat() ? 1 : 0) << "}\n";
}

int RunShow(ShowOptions& options)
{
    const bool hasSince = !options.since.empty();
    // The two options are checked against each other before the file is opened, so a bad
    // combination costs no read.
    if (hasSince && options.json)
        throw UsageError{"--json and --since cannot be used together"};
    // -1 stands for "no month" and is passed on only when hasSince is false.
    const int32_t since = hasSince ? RequireMonthArgument(options.since, "--since") : -1;
    CInventorySession session(options.inventory);
    int result = session.Open(options.file);
    // Any failure from Open is returned unchanged as the exit code.
    if (result != ExitOk)
        return result;
    const CTallyvestDoc& document = session.document();
    if (hasSince) {
        // Only a move to a later month has a summary.
        if (!IsLaterMonthMove(since, document.GetPricingDate()))
            throw UsageError{"--since " + options.since + " is not before the pricing date " +
                             MonthToText(document.GetPricingDate())};
        // The summary covers the held bonds from the given month up to the document's pricing
        // date.
        std::cout << FormatSinceSummary(ComputeSinceSummary(document.GetBondList(), since, document.GetPricingDate()));
        return ExitOk;
    }
    if (options.json) {
        PrintJson(document);
        return ExitOk;
    }
    // Without --json or --since, the plain listing is printed: rows first, then the totals.
    for (const auto& bond : document.GetBondList())
        PrintRow(*bond);
    PrintTotals(document.GetBondList());
    return ExitOk;
}

} // namespace

void RegisterShow(CLI::App& app, Action& action)
{
    // The callback copies the shared_ptr into the action, and the action holds it until main runs
    // it after parsing.
    auto options = std::make_shared<ShowOptions>();
    CLI::App* command = app.add_subcommand("show", "Open an inventory and print its bonds and totals");
    command->add_option("FILE", options->file, "Inventory file (.tvx or an older text format)")->required();
    command->add_flag("--json", options->json, "Print the pricing date, the bonds' fields and the totals as JSON");
    command->add_option("--since", options->since,
                        "Instead of the list, what changed for the held bonds from this month MM/YYYY to the "
                        "pricing date");
    options->inventory.AddTo(*command);
    // The callback only records which action to run; RunShow itself runs later, once main calls
    // the action.
    command->callback([options, &action] { action = [options] { return RunShow(*options); }; });
}

} // namespace tv::cli
