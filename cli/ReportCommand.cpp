// tvx report: prints one of the twelve reports of an inventory to a PDF file, as the Reports menu
// does to the printer.
#include "cli/InventoryCommand.h"

#include "engine/Month.h"
#include "reports/ReportEnabling.h"
#include "reports/ReportPreparation.h"
#include "reports/qt/HeadlessGui.h"
#include "reports/qt/ReportPdfWriter.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>

namespace tv::cli {

namespace {

// files collects every FILE; only OpenInventories uses more than the first.
struct ReportOptions {
    InventoryOptions inventory;
    std::string kind;
    std::vector<std::string> files;
    std::string output;
    std::string year;
    std::string rows;
    std::string pages;
};

// A whole non-negative decimal number, or -1.
int ReadCount(std::string_view text)
{
    // The whole text must parse: empty text, trailing characters or a negative value give -1. For
    // example, "12" gives 12, while "12a" or "-3" give -1.
    int value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0 ? value : -1;
}

std::vector<int> ParseRows(const std::string& text)
{
    std::vector<int> rows;
    size_t start = 0;
    // The loop runs once more when start reaches the length, so a trailing comma leaves an empty
    // item that ReadCount rejects; "2,5" gives {2, 5}.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        int row = ReadCount(std::string_view(text).substr(start, comma - start));
        if (row < 0)
            throw UsageError{"--rows: expected 0-based row numbers separated by commas, got '" + text + "'"};
        rows.push_back(row);
        start = comma + 1;
    }
    return rows;
}

// "FROM-TO" or a single page.
std::pair<int, int> ParsePages(const std::string& text)
{
    // With no dash, substr up to npos takes the whole text and the range is that one page. "3-7"
    // gives {3, 7} and "5" gives {5, 5}. "3-", "-4", "0" and "7-3" fail, because a missing side
    // reads as -1 or the order is wrong.
    size_t dash = text.find('-');
    int from = ReadCount(std::string_view(text).substr(0, dash));
    int to = dash == std::string::npos ? from : ReadCount(std::string_view(text).substr(dash + 1));
    if (from < 1 || to < from)
        throw UsageError{"--pages: expected FROM-TO with 1 <= FROM <= TO, got '" + text + "'"};
    return {from, to};
}

std::string JoinYears(const std::vector<int>& years)
{
    std::string text;
    for (int year : years)
        text += (text.empty() ? "" : ", ") + std::to_string(year);
    return text.empty() ? "none" : text;
}

// The day the report is printed: the computer's date, or the first day of --today's month.
std::string PrintDate(const std::string& today)
{
    // With --today set, the date is day 1 of the month Clock() reports instead of the computer's
    // date. tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    if (!today.empty()) {
        const YearMonth month = Clock().Now();
        return FormatPrintDate(month.year, month.month, 1);
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatPrintDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int RunReport(ReportOptions& options)
{
    const std::optional<ReportKind> kind = ParseReportKind(options.kind);
    if (!kind)
        throw UsageError{"KIND: expected 0 to 11 or a report name (AccrualBonds, ..., SelectedBonds), got '" +
                         options.kind + "'"};
    // reportYear starts at -1 and is set only for the two year-based kinds.
    ReportRequest request{*kind, -1, {}};
    const bool yearKind = *kind == ReportKind::CashedIn || *kind == ReportKind::ExchangedBonds;
    if (!options.year.empty() && !yearKind)
        throw UsageError{"--year applies to the CashedIn and ExchangedBonds reports only"};
    if (!options.rows.empty() && *kind != ReportKind::SelectedBonds)
        throw UsageError{"--rows applies to the SelectedBonds report only"};
    // Any non-negative number passes here; whether the report offers that year is checked once the
    // inventory is open.
    const int chosenYear = options.year.empty() ? -1 : ReadCount(options.year);
    if (!options.year.empty() && chosenYear < 0)
        throw UsageError{"--year: expected a year YYYY, got '" + options.year + "'"};
    if (!options.rows.empty())
        request.selectedRows = ParseRows(options.rows);
    // {1, 0} means from page 1 to the last page; the 0 is resolved once PrepareReport gives the
    // page count.
    const std::pair<int, int> range = options.pages.empty() ? std::pair{1, 0} : ParsePages(options.pages);

    // Open Inventories reports every file; every other kind reports the first.
    const size_t fileCount = *kind == ReportKind::OpenInventories ? options.files.size() : 1;
    // Sessions are held through unique_ptr because they cannot be copied and documents keeps
    // pointers into them, which must stay valid when the vector grows.
    std::vector<std::unique_ptr<CInventorySession>> sessions;
    std::vector<CTallyvestDoc*> documents;
    // FILE is required, so there is at least one file; kinds other than OpenInventories ignore the
    // rest.
    for (size_t i = 0; i < fileCount; ++i) {
        sessions.push_back(std::make_unique<CInventorySession>(options.inventory));
        // The desktop program opens files by their full path, which the footer shows.
        const std::string path = std::filesystem::absolute(options.files[i]).string();
        // The first file that fails to open ends the command with its exit code.
        if (int result = sessions.back()->Open(path); result != ExitOk)
            return result;
        documents.push_back(&sessions.back()->document());
    }
    CTallyvestDoc& active = *documents.front();
    const CBondList& bonds = active.GetBondList();

    // Rows are checked against the first inventory, the one the report is drawn from.
    for (int row : request.selectedRows)
        if (row >= bonds.GetCount())
            throw UsageError{"--rows: row " + std::to_string(row) + " is not in the inventory, which holds " +
                             std::to_string(bonds.GetCount()) + " bonds"};
    const ReportEnablingState state{static_cast<int>(request.selectedRows.size()), static_cast<int>(documents.size())};
    // IsReportEnabled judges the kind against the bonds, the number of selected rows and the
    // number of open documents. A disabled kind is refused with its reason on stderr.
    if (!IsReportEnabled(*kind, bonds, state)) {
        std::cerr << "tvx: the " << GetReportKindInfo(*kind).name
                  << " report is not available: " << ReportDisabledReason(*kind) << '\n';
        return ExitRefused;
    }
    if (*kind == ReportKind::OpenInventories && !CheckOpenInventories(OpenInventoriesOf(documents)))
        return ExitRefused;
    if (yearKind) {
        const std::vector<int> years = ReportYears(bonds, ReportYearCode(*kind));
        // Without --year, the last year ReportYears lists is used. An inventory with no such year
        // leaves -1, which the search below does not find, so the command stops and lists the
        // years as "none".
        request.reportYear = chosenYear >= 0 ? chosenYear : (years.empty() ? -1 : years.back());
        if (std::find(years.begin(), years.end(), request.reportYear) == years.end()) {
            std::cerr << "tvx: --year " << request.reportYear << " is not offered; the years are " << JoinYears(years)
                      << '\n';
            return ExitRefused;
        }
    }

    // PrepareReport must come first: it returns the page count that resolves the default end and
    // bounds --pages. For example, --pages 2-9 on a 4-page report is a usage error.
    const int pages = PrepareReport(active, documents, request);
    const int from = range.first;
    const int to = range.second == 0 ? pages : range.second;
    if (to > pages)
        throw UsageError{"--pages: the report has " + std::to_string(pages) + (pages == 1 ? " page" : " pages")};

    CHeadlessGui gui;
    std::string errorText;
    const bool written = WriteReportPdf(
        options.output, MakeReportJob(active, request, PrintDate(options.inventory.common.today)), from, to, errorText);
    // EndReport runs whether or not the PDF was written.
    EndReport(active);
    if (!written) {
        std::cerr << "tvx: " << errorText << '\n';
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace

void RegisterReport(CLI::App& app, Action& action)
{
    auto options = std::make_shared<ReportOptions>();
    CLI::App* command = app.add_subcommand("report", "Print a report of an inventory to a PDF file");
    command->add_option("KIND", options->kind, "Report kind: 0 to 11 or its name (AccrualBonds, ..., SelectedBonds)")
        ->required();
    command
        ->add_option("FILE", options->files,
                     "Inventory file; OpenInventories takes every FILE as an open inventory, the others the first")
        ->required();
    command->add_option("-o,--output", options->output, "PDF file to write")->required();
    command->add_option("--year", options->year, "Year of a CashedIn or ExchangedBonds report (default: the latest)");
    command->add_option("--rows", options->rows, "Selected rows of a SelectedBonds report: 0-based, N,N,...");
    command->add_option("--pages", options->pages, "Pages to print: FROM-TO (default: all)");
    options->inventory.AddTo(*command);
    command->callback([options, &action] { action = [options] { return RunReport(*options); }; });
}

} // namespace tv::cli
