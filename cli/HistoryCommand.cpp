// tvx history: an inventory's totals month by month, or the figures of chosen bonds, as the
// desktop program's Value History window draws them.
#include "cli/InventoryCommand.h"

#include "engine/Amount.h"
#include "engine/Month.h"
#include "engine/SeriesRules.h"
#include "history/BondHistory.h"
#include "history/HistoryCsv.h"
#include "history/InventoryHistory.h"

#include <charconv>
#include <cstdio>
#include <iostream>

namespace tv::cli {

namespace {

// Holds the option texts as given; RunHistory reads and checks them, so a malformed value becomes
// a usage error only when the command runs. RegisterHistory binds --answer and the common options
// into inventory but not --date, so inventory.date stays empty and the session applies no pricing
// date.
struct HistoryOptions {
    InventoryOptions inventory;
    std::string file;
    std::string from;
    std::string to;
    std::string rows;
    bool json = false;
    bool csv = false;
};

std::vector<int32_t> ParseRowList(const std::string& text)
{
    std::vector<int32_t> rows;
    size_t start = 0;
    // Each pass takes the text up to the next comma. The loop also runs when start equals the
    // length, so a leading or trailing comma yields an empty item, which from_chars rejects: "1,"
    // and ",1" are usage errors. "0,3" gives {0, 3}, and a repeated row is kept twice.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string_view item = std::string_view(text).substr(start, comma - start);
        int32_t row = -1;
        auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), row);
        // The whole item must be digits. "2x" stops early and fails the end test, "-1" parses but
        // fails row < 0, and a value too large for int32_t comes back with an error code.
        if (error != std::errc() || end != item.data() + item.size() || row < 0)
            throw UsageError{"--rows: expected 0-based row numbers separated by commas, got '" + text + "'"};
        rows.push_back(row);
        start = comma + 1;
    }
    return rows;
}

int32_t ReadMonth(const std::string& text, const char* option)
{
    // TextToMonth returns -1 for text it cannot read; the option name goes into the message so the
    // user sees which of --from and --to was wrong.
    const int32_t month = TextToMonth(text);
    if (month == -1)
        throw UsageError{std::string(option) + ": expected a month MM/YYYY, got '" + text + "'"};
    return month;
}

// A month the tables cannot price is refused with the pricing-date field's message.
bool CheckMonth(int32_t month)
{
    std::string errorText;
    // CheckDate fills errorText when the tables cannot price the month. The box goes through the
    // installed prompt, which in RunHistory is the session's, so this is called only after the
    // session has opened the file.
    if (CheckDate(BondStatus::Active, month, -1, errorText))
        return true;
    Prompt().MessageBox("Invalid Redemption Date", errorText, MsgStyle::IconExclamation);
    return false;
}

std::string Dollars(double amount)
{
    return "$" + FormatAmount(amount, true);
}

std::string Padded(const std::string& text, int width, bool left = false)
{
    // The gap is computed in int, so a text longer than the width gives a negative gap and is
    // returned whole rather than cut. By default the text is right-aligned: Padded("Bonds", 7) is
    // two blanks then Bonds.
    const int gap = width - static_cast<int>(text.size());
    if (gap <= 0)
        return text;
    return left ? text + std::string(static_cast<size_t>(gap), ' ') : std::string(static_cast<size_t>(gap), ' ') + text;
}

void PrintTotals(const CInventoryHistory& history, bool json)
{
    if (json) {
        std::cout << '[';
        bool first = true;
        for (const CHistoryMonth& month : history.months) {
            // One object per line, with the first flag choosing between the opening and the
            // separating prefix; an empty month list prints []. bySeries is read in step with
            // seriesCodes, so each month's bySeries needs an entry for every code.
            std::cout << (first ? "\n " : ",\n ") << "{\"month\": " << JsonString(MonthToText(month.month))
                      << ", \"bonds\": " << month.bonds << ", \"price\": " << JsonAmount(month.price)
                      << ", \"interest\": " << JsonAmount(month.interest) << ", \"value\": " << JsonAmount(month.value)
                      << ", \"deferredInterest\": " << JsonAmount(month.deferredInterest) << ", \"bySeries\": {";
            for (size_t i = 0; i < history.seriesCodes.size(); ++i)
                std::cout << (i ? ", " : "") << JsonString(history.seriesCodes[i]) << ": "
                          << JsonAmount(month.bySeries[i]);
            std::cout << "}}";
            first = false;
        }
        std::cout << (first ? "]\n" : "\n]\n");
        return;
    }
    // The text table shows only bonds, value and interest; price, deferred interest and the series
    // breakdown appear only in the JSON form.
    std::cout << "Month    " << Padded("Bonds", 7) << Padded("Value", 18) << Padded("Interest", 18) << '\n';
    for (const CHistoryMonth& month : history.months)
        std::cout << MonthToText(month.month) << "  " << Padded(FormatWholeDollars(month.bonds, true), 7)
                  << Padded(Dollars(month.value), 18) << Padded(Dollars(month.interest), 18) << '\n';
}

void PrintBonds(const std::vector<CBondHistory>& histories, bool json)
{
    // The month count comes from the first history, so every history is expected to hold as many
    // months. Output goes month by month, and within a month in the order of histories: two bonds
    // over three months give six lines.
    const size_t monthCount = histories.empty() ? 0 : histories.front().months.size();
    if (json) {
        std::cout << '[';
        bool first = true;
        for (size_t i = 0; i < monthCount; ++i)
            for (const CBondHistory& bond : histories) {
                const CBondMonth& month = bond.months[i];
                std::cout << (first ? "\n " : ",\n ") << "{\"month\": " << JsonString(MonthToText(month.month))
                          << ", \"row\": " << bond.row << ", \"serialNumber\": " << JsonString(bond.serialNumber)
                          << ", \"value\": " << JsonAmount(month.value)
                          << ", \"interest\": " << JsonAmount(month.interest)
                          << ", \"note\": " << JsonString(month.note) << '}';
                first = false;
            }
        std::cout << (first ? "]\n" : "\n]\n");
        return;
    }
    std::cout << "Month    " << Padded("Row", 5) << "  " << Padded("Serial Number", 14, true) << Padded("Value", 14)
              << Padded("Interest", 14) << "  Note\n";
    for (size_t i = 0; i < monthCount; ++i)
        for (const CBondHistory& bond : histories) {
            const CBondMonth& month = bond.months[i];
            std::string line = MonthToText(month.month) + "  " + Padded(std::to_string(bond.row), 5) + "  " +
                               Padded(bond.serialNumber, 14, true) + Padded(Dollars(month.value), 14) +
                               Padded(Dollars(month.interest), 14) + "  " + month.note;
            // With an empty note the line would end in the two-blank separator; trailing blanks
            // are dropped so each line ends at its last figure.
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            std::cout << line << '\n';
        }
}

int RunHistory(HistoryOptions& options)
{
    // These option checks run before the session opens anything, so a bad --json/--csv pair, month
    // text or row list fails without reading the inventory.
    if (options.json && options.csv)
        throw UsageError{"--json and --csv cannot be used together"};
    // A month text that cannot be read is a usage error; a month the tables cannot price is
    // refused once the inventory is open, as the pricing-date field refuses it.
    const bool hasFrom = !options.from.empty();
    const bool hasTo = !options.to.empty();
    const int32_t from = hasFrom ? ReadMonth(options.from, "--from") : -1;
    const int32_t to = hasTo ? ReadMonth(options.to, "--to") : -1;
    // Months compare as plain int32_t numbers. The reversed case is checked only when both ends
    // are given; the single-end cases are widened below instead.
    if (hasFrom && hasTo && from > to)
        throw UsageError{"--from " + options.from + " is later than --to " + options.to};
    const std::vector<int32_t> rows = options.rows.empty() ? std::vector<int32_t>{} : ParseRowList(options.rows);

    CInventorySession session(options.inventory);
    if (int result = session.Open(options.file); result != ExitOk)
        return result;
    const CBondList& bonds = session.document().GetBondList();
    for (int32_t row : rows)
        if (row >= bonds.GetCount())
            throw UsageError{"--rows: row " + std::to_string(row) + " is not in the inventory, which holds " +
                             std::to_string(bonds.GetCount()) + " bonds"};
    if ((hasFrom && !CheckMonth(from)) || (hasTo && !CheckMonth(to)))
        return ExitRefused;

    CMonthRange range = DefaultHistoryRange(bonds);
    if (hasFrom)
        range.first = from;
    if (hasTo)
        range.last = to;
    // With only --from past the default last month, the range shrinks to that single month instead
    // of being empty. A default of 01/2000 to 06/2024 with --from 09/2024 gives 09/2024 to
    // 09/2024. The next test does the same for a lone --to before the default first month.
    if (hasFrom && !hasTo && range.last < from)
        range.last = from;
    if (hasTo && !hasFrom && range.first > to)
        range.first = to;

    // No --rows means the whole inventory's monthly totals; with rows, each listed bond is
    // followed on its own.
    if (rows.empty()) {
        const CInventoryHistory history = ComputeInventoryHistory(bonds, range);
        if (options.csv)
            WriteInventoryHistoryCsv(std::cout, history);
        else
            PrintTotals(history, options.json);
    } else {
        const std::vector<CBondHistory> histories = ComputeBondHistories(bonds, rows, range);
        if (options.csv)
            WriteBondHistoryCsv(std::cout, histories);
        else
            PrintBonds(histories, options.json);
    }
    std::cout.flush();
    // Flushing first lets a failed write show in the stream state, which turns it into ExitRefused
    // instead of ExitOk.
    return std::cout ? ExitOk : ExitRefused;
}

} // namespace

void RegisterHistory(CLI::App& app, Action& action)
{
    auto options = std::make_shared<HistoryOptions>();
    // The shared options outlive parsing: the callback only stores an action that captures them,
    // and the work runs when that action is called.
    CLI::App* command = app.add_subcommand("history", "Print an inventory's totals, or chosen bonds, month by month");
    command->add_option("FILE", options->file, "Inventory file (.tvx or an older text format)")->required();
    command->add_option("--from", options->from,
                        "First month MM/YYYY (default: the earliest issue month, or the tables' first month)");
    command->add_option("--to", options->to, "Last month MM/YYYY (default: the tables' last month)");
    command->add_option("--rows", options->rows, "Bonds to follow instead of the totals: 0-based list rows, N,N,...");
    command->add_option("--answer", options->inventory.answer, "Answer to every Yes/No question: yes (default) or no")
        ->check(CLI::IsMember({"yes", "no"}, CLI::ignore_case));
    options->inventory.common.AddTo(*command);
    command->add_flag("--json", options->json, "Print a JSON array, one element per line");
    command->add_flag("--csv", options->csv, "Print comma-separated lines with a heading line");
    command->callback([options, &action] { action = [options] { return RunHistory(*options); }; });
}

} // namespace tv::cli
