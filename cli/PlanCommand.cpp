// tvx plan: which held bonds to cash in a month to raise an amount, giving up the least interest.
#include "cli/InventoryCommand.h"

#include "engine/Amount.h"
#include "engine/Month.h"
#include "planning/CashInPlanner.h"

#include <iostream>

namespace tv::cli {

namespace {

// keep gathers every --keep value. RegisterPlan binds --answer and the common options but not
// --date, so the session opens the inventory without changing its pricing date.
struct PlanOptions {
    InventoryOptions inventory;
    std::string file;
    std::string raise;
    std::string month;
    std::vector<std::string> keep;
    bool json = false;
};

// "1500", "1,500.5", "$1,500.50": whole cents, or -1 when the text is not such an amount.
int64_t ReadAmount(std::string_view text)
{
    // Reads digits into whole cents. A comma is skipped only after a digit and before the point,
    // and one point is allowed. More than two decimals, more than 13 digits or any other character
    // returns -1; 13 digits scaled by 100 stays well inside int64_t. For example, "1500" gives
    // 150000, "1,500.5" gives 150050, "12." gives 1200, and "" or "." gives -1.
    if (!text.empty() && text.front() == '$')
        text.remove_prefix(1);
    int64_t cents = 0;
    int digits = 0, decimals = -1;
    for (char c : text) {
        if (c == ',' && decimals < 0 && digits > 0)
            continue;
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9' || decimals >= 2 || digits >= 13)
            return -1;
        cents = cents * 10 + (c - '0');
        ++digits;
        if (decimals >= 0)
            ++decimals;
    }
    if (digits == 0)
        return -1;
    // Scales by the decimals not typed: none or a bare point multiplies by 100, one decimal by 10,
    // two by 1.
    for (int i = std::max(decimals, 0); i < 2; ++i)
        cents *= 10;
    return cents;
}

// A serial number as the inventory stores it: trailing blanks removed, in upper case.
std::string StoredSerial(std::string serial)
{
    // Only trailing blanks and tabs go, and only ASCII lower-case letters change, so " ab12 "
    // becomes " AB12". RunPlan compares the result for exact equality with each stored serial
    // number.
    while (!serial.empty() && (serial.back() == ' ' || serial.back() == '\t'))
        serial.pop_back();
    for (char& c : serial)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return serial;
}

std::string Dollars(int64_t cents)
{
    return "$" + FormatAmount(CentsToAmount(cents), true);
}

// A JSON number with two decimals, as the plan's amounts are whole cents.
std::string JsonCents(int64_t cents)
{
    return FormatAmount(CentsToAmount(cents), false);
}

// Right-aligns by default; a text at least as wide as the column is returned whole.
std::string Padded(const std::string& text, size_t width, bool left = false)
{
    if (text.size() >= width)
        return text;
    const std::string gap(width - text.size(), ' ');
    return left ? text + gap : gap + text;
}

void PrintJson(const CCashInPlan& plan)
{
    std::cout << "{\"month\": " << JsonString(MonthToText(plan.month)) << ", \"raise\": " << JsonCents(plan.raise)
              << ", \"total\": " << JsonCents(plan.total) << ", \"surplus\": " << JsonCents(plan.surplus)
              << ", \"interestGivenUp\": " << JsonCents(plan.interestGivenUp)
              << ", \"taxableInterest\": " << JsonCents(plan.taxableInterest)
              << ", \"exact\": " << (plan.exact ? "true" : "false")
              << ", \"lowerBound\": " << JsonCents(plan.lowerBound) << ",\n \"bonds\": [";
    bool first = true;
    // chosen holds indices into candidates, so the bonds print in the order the planner chose
    // them. An empty choice prints "bonds": [] on one line, and the alternatives list follows the
    // same pattern.
    for (size_t i : plan.chosen) {
        const CPlanBond& bond = plan.candidates[i];
        std::cout << (first ? "\n  " : ",\n  ") << "{\"series\": " << JsonString(bond.series)
                  << ", \"denomination\": " << bond.denomination
                  << ", \"serialNumber\": " << JsonString(bond.serialNumber)
                  << ", \"issueDate\": " << JsonString(MonthToText(bond.issueDate))
                  << ", \"value\": " << JsonCents(bond.value) << ", \"interest\": " << JsonCents(bond.interest)
                  << ", \"interestGivenUp\": " << JsonCents(bond.interestGivenUp) << '}';
        first = false;
    }
    std::cout << (first ? "],\n" : "\n ],\n") << " \"alternatives\": [";
    first = true;
    for (const CPlanAlternative& alternative : plan.alternatives) {
        std::cout << (first ? "\n  " : ",\n  ") << "{\"name\": " << JsonString(alternative.name)
                  << ", \"total\": " << JsonCents(alternative.total)
                  << ", \"interestGivenUp\": " << JsonCents(alternative.interestGivenUp) << '}';
        first = false;
    }
    std::cout << (first ? "]}\n" : "\n ]}\n");
}

void PrintText(const CCashInPlan& plan)
{
    std::cout << "Cash in " << MonthToText(plan.month) << " to raise " << Dollars(plan.raise) << ":\n"
              << Padded("Series", 7, true) << Padded("Denomination", 13) << "  " << Padded("Serial Number", 14, true)
              << Padded("Issue Date", 11) << Padded("Value", 14) << Padded("Interest", 14)
              << Padded("Interest Given Up", 19) << '\n';
    for (size_t i : plan.chosen) {
        const CPlanBond& bond = plan.candidates[i];
        std::cout << Padded(bond.series, 7, true) << Padded("$" + FormatWholeDollars(bond.denomination, true), 13)
                  << "  " << Padded(bond.serialNumber, 14, true) << Padded(MonthToText(bond.issueDate), 11)
                  << Padded(Dollars(bond.value), 14) << Padded(Dollars(bond.interest), 14)
                  << Padded(Dollars(bond.interestGivenUp), 19) << '\n';
    }
    std::cout << "Bonds: " << plan.chosen.size() << '\n'
              << "Total: " << Dollars(plan.total) << '\n'
              << "Surplus: " << Dollars(plan.surplus) << '\n'
              << "Taxable interest: " << Dollars(plan.taxableInterest) << '\n'
              << "Interest given up: " << Dollars(plan.interestGivenUp);
    // exact tells whether interestGivenUp is proven least; otherwise lowerBound is printed as the
    // figure no plan can go below.
    if (plan.exact)
        std::cout << " (the least possible)\n";
    else
        std::cout << " (no plan gives up less than " << Dollars(plan.lowerBound) << ")\n";
    for (const CPlanAlternative& alternative : plan.alternatives)
        std::cout << "Instead, " << alternative.name << ": " << Dollars(alternative.total) << ", interest given up "
                  << Dollars(alternative.interestGivenUp) << '\n';
    // When horizonShort is set, the interest given up counts only the months up to horizonEnd, and
    // the note says so.
    if (plan.horizonShort)
        std::cout << "The tables end in " << MonthToText(plan.horizonEnd)
                  << ": the interest given up counts the months up to then.\n";
}

int RunPlan(PlanOptions& options)
{
    // The amount is checked before the inventory opens. Zero passes, since only -1 marks
    // unreadable text.
    const int64_t raise = ReadAmount(options.raise);
    if (raise < 0)
        throw UsageError{"--raise: expected an amount such as 1500 or 1500.00, got '" + options.raise + "'"};
    const int32_t month = options.month.empty() ? -1 : RequireMonthArgument(options.month, "--month");

    CInventorySession session(options.inventory);
    if (int result = session.Open(options.file); result != ExitOk)
        return result;
    const CTallyvestDoc& document = session.document();
    const CBondList& bonds = document.GetBondList();

    CCashInRequest request;
    // Without --month the plan uses the inventory's own pricing date as opened.
    request.month = month < 0 ? document.GetPricingDate() : month;
    request.raise = raise;
    // Every row whose serial number matches is locked, so duplicate serials are all kept out of
    // the plan. A --keep that matches no row is a usage error, raised after the file has been
    // opened.
    for (const std::string& keep : options.keep) {
        const std::string serial = StoredSerial(keep);
        bool found = false;
        for (int32_t row = 0; row < bonds.GetCount(); ++row)
            if (bonds.GetAt(row)->serialNumber == serial) {
                request.lockedRows.push_back(row);
                found = true;
            }
        if (!found)
            throw UsageError{"--keep: the inventory holds no bond with serial number '" + keep + "'"};
    }

    CCashInPlan plan;
    std::string errorText;
    // PlanCashIn returns false when the month cannot be priced, with the reason in errorText,
    // which is shown through the session's prompt.
    if (!PlanCashIn(bonds, request, plan, errorText)) {
        Prompt().MessageBox("Invalid Redemption Date", errorText, MsgStyle::IconExclamation);
        return ExitRefused;
    }
    // An amount beyond the held bonds is not a command error. The most that can be raised is
    // printed and the distinct ExitUnreachable code returned, unless writing failed.
    if (!plan.reachable) {
        std::cout << "The held bonds can raise at most " << Dollars(plan.most) << " in " << MonthToText(plan.month)
                  << ".\n";
        std::cout.flush();
        return std::cout ? ExitUnreachable : ExitRefused;
    }
    if (options.json)
        PrintJson(plan);
    else
        PrintText(plan);
    std::cout.flush();
    return std::cout ? ExitOk : ExitRefused;
}

} // namespace

void RegisterPlan(CLI::App& app, Action& action)
{
    auto options = std::make_shared<PlanOptions>();
    CLI::App* command =
        app.add_subcommand("plan", "Choose the held bonds to cash in a month to raise an amount, giving up the "
                                   "least interest");
    command->add_option("FILE", options->file, "Inventory file (.tvx or an older text format)")->required();
    command->add_option("--raise", options->raise, "The amount to raise, in dollars (1500 or 1500.00)")->required();
    command->add_option("--month", options->month, "The month to cash in MM/YYYY (default: the pricing date)");
    // expected(1) with TakeAll lets --keep repeat: each occurrence takes one serial number, and
    // all of them are kept in order.
    command->add_option("--keep", options->keep, "Leave every bond with this serial number out of the plan; repeatable")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command->add_option("--answer", options->inventory.answer, "Answer to every Yes/No question: yes (default) or no")
        ->check(CLI::IsMember({"yes", "no"}, CLI::ignore_case));
    options->inventory.common.AddTo(*command);
    command->add_flag("--json", options->json, "Print the plan as one JSON object");
    command->callback([options, &action] { action = [options] { return RunPlan(*options); }; });
}

} // namespace tv::cli
