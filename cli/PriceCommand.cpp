// tvx price: validates and prices one bond, as adding it to an inventory would.
#include "cli/CliSupport.h"

#include "engine/CRVManager.h"

#include <iostream>
#include <map>

namespace tv::cli {

namespace {

// status defaults to Active and deferred to zero, so a plain bond needs only the required options.
struct PriceOptions {
    CommonOptions common;
    std::string series;
    int denomination = 0;
    std::string issue;
    std::string date;
    std::string serial;
    BondStatus status = BondStatus::Active;
    std::string retired;
    double deferred = 0.0;
    bool json = false;
};

void PrintText(const CBond& bond)
{
    // Each line uses the bond's own text getter, with the same flags passed for every amount.
    std::cout << "Value: " << bond.GetValueText(false, true) << '\n'
              << "Interest: " << bond.GetInterestText(false, true) << '\n'
              << "Issue Price: " << bond.GetIssuePriceText(false, true) << '\n'
              << "YTD Interest: " << bond.GetYtdInterestText(false, true) << '\n'
              << "Rate: " << bond.GetRateText(false) << '\n'
              << "Yield: " << bond.GetYieldText(false) << '\n'
              << "Issue Date: " << bond.GetIssueDateText() << '\n'
              << "Next Accrual: " << bond.GetNextAccrualText() << '\n'
              << "Final Maturity: " << bond.GetFinalMaturityText() << '\n'
              << "Note: " << bond.GetNote() << '\n';
}

void PrintJson(const CBond& bond)
{
    std::cout << '{';
    // WriteBondJsonFields writes the fields only, so the braces are added here.
    WriteBondJsonFields(std::cout, bond);
    std::cout << "}\n";
}

int RunPrice(PriceOptions& options)
{
    // No inventory is opened. A CCliPrompt is installed only while the tables load, so a table
    // failure is noted in prompt.failure and becomes the exit code. The prompt is removed before
    // the bond is priced.
    options.common.Apply();
    CCliPrompt prompt;
    SetPrompt(&prompt);
    CCRVManager::Instance();
    SetPrompt(nullptr);
    if (prompt.failure)
        return ExitCodeFor(*prompt.failure);

    // -1 marks a bond with no retirement month.
    int retireMonth = options.retired.empty() ? -1 : ParseMonthArgument(options.retired);
    CBond bond;
    std::string errorText;
    // Set checks the fields and prices the bond for --date in one step. On refusal its errorText
    // goes to stderr and nothing goes to stdout.
    if (!bond.Set(options.serial, options.series, options.denomination, ParseMonthArgument(options.issue),
                  ParseMonthArgument(options.date), options.deferred, options.status, retireMonth, errorText)) {
        std::cerr << errorText << '\n';
        return ExitRefused;
    }
    if (options.json)
        PrintJson(bond);
    else
        PrintText(bond);
    return ExitOk;
}

} // namespace

void RegisterPrice(CLI::App& app, Action& action)
{
    auto options = std::make_shared<PriceOptions>();
    CLI::App* command = app.add_subcommand("price", "Price one bond for a month");
    command->add_option("--series", options->series, "Series code: M, MM, R, RR, V or TN")->required();
    command->add_option("--denom", options->denomination, "Face value in whole dollars")->required();
    command->add_option("--issue", options->issue, "Issue month MM/YYYY")->required();
    command->add_option("--date", options->date, "Pricing month MM/YYYY")->required();
    command->add_option("--serial", options->serial, "Serial number");
    // The map lets --status take the three names in any letter case and stores the matching
    // BondStatus.
    const std::map<std::string, BondStatus> statuses{
        {"active", BondStatus::Active}, {"cashed", BondStatus::Cashed}, {"exchanged", BondStatus::Exchanged}};
    command->add_option("--status", options->status, "active, cashed or exchanged")
        ->transform(CLI::CheckedTransformer(statuses, CLI::ignore_case));
    command->add_option("--retired", options->retired, "Month cashed or exchanged MM/YYYY");
    command->add_option("--deferred", options->deferred, "Deferred interest of a Series R or RR bond");
    command->add_flag("--json", options->json, "Print the record's fields as one JSON object");
    options->common.AddTo(*command);
    command->callback([options, &action] { action = [options] { return RunPrice(*options); }; });
}

} // namespace tv::cli
