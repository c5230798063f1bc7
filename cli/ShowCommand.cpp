// tvx show: opens an inventory as the desktop program does and prints its list and totals.
#include "cli/InventoryCommand.h"

#include "engine/Amount.h"

#include <iostream>

namespace tv::cli {

namespace {

struct ShowOptions {
    InventoryOptions inventory;
    std::string file;
    bool json = false;
};

// The twelve texts of a bond's row in the inventory list.
void PrintRow(const CBond& bond)
{
    const std::string interest = bond.IsCurrentIncome() ? "[" + bond.GetDeferredInterestText(false, true) + "]"
                                                        : bond.GetInterestText(false, true);
    const std::string cells[] = {bond.GetSeries(),
                                 bond.GetDenominationText(false, true),
                                 bond.GetSerialNumber(),
                                 bond.GetIssueDateText(),
                                 bond.GetIssuePriceText(false, true),
                                 interest,
                                 bond.GetValueText(false, true),
                                 bond.GetRateText(false),
                                 bond.GetYieldText(false),
                                 bond.GetNextAccrualText(),
                                 bond.GetFinalMaturityText(),
                                 bond.GetNote()};
    std::string line;
    for (const std::string& cell : cells) {
        if (&cell != cells)
            line += '\t';
        line += cell;
    }
    std::cout << line << '\n';
}

std::string Dollars(double amount)
{
    return "$" + FormatAmount(RoundToCents(amount), true);
}

// The totals strip of the inventory view, one "Label: text" line per field shown.
void PrintTotals(const CBondList& list)
{
    std::cout << "Bonds: " << FormatWholeDollars(list.GetCount(), true) << '\n';
    if (list.currentIncomeCount > 0)
        std::cout << "Deferred Interest: " << Dollars(list.heldDeferredInterest) << '\n';
    std::cout << "Price: " << Dollars(list.heldIssuePrice) << '\n'
              << "Interest: " << Dollars(list.heldInterest) << '\n'
              << "Value: " << Dollars(list.heldValue) << '\n';
}

void PrintBondJson(const CBond& bond)
{
    std::cout << '{';
    WriteBondJsonFields(std::cout, bond);
    std::cout << ", \"deferredInterest\": " << JsonAmount(bond.deferredInterest)
              << ", \"currentIncome\": " << bond.currentIncome << "}";
}

void PrintJson(const CTallyvestDoc& document)
{
    const CBondList& list = document.GetBondList();
    std::cout << "{\"pricingDate\": " << document.GetPricingDate() << ",\n \"bonds\": [";
    bool first = true;
    for (const auto& bond : list) {
        std::cout << (first ? "\n  " : ",\n  ");
        PrintBondJson(*bond);
        first = false;
    }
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
    std::cout << " \"fromOlderFormat\": " << document.fromOlderFormat << "}\n";
}

int RunShow(ShowOptions& options)
{
    CInventorySession session(options.inventory);
    int result = session.Open(options.file);
    if (result != ExitOk)
        return result;
    const CTallyvestDoc& document = session.document();
    if (options.json) {
        PrintJson(document);
        return ExitOk;
    }
    for (const auto& bond : document.GetBondList())
        PrintRow(*bond);
    PrintTotals(document.GetBondList());
    return ExitOk;
}

} // namespace

void RegisterShow(CLI::App& app, Action& action)
{
    auto options = std::make_shared<ShowOptions>();
    CLI::App* command = app.add_subcommand("show", "Open an inventory and print its bonds and totals");
    command->add_option("FILE", options->file, "Inventory file (.tvx or an older text format)")->required();
    command->add_flag("--json", options->json, "Print the pricing date, the bonds' fields and the totals as JSON");
    options->inventory.AddTo(*command);
    command->callback([options, &action] { action = [options] { return RunShow(*options); }; });
}

} // namespace tv::cli
