#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tv {

// The twelve printed reports. The number is what the view keeps in `reportKind`.
enum class ReportKind : int {
    AccrualBonds = 0,
    CurrentIncomeBonds = 1,
    TooNewToCash = 2,
    InterestPenalty = 3,
    NoLongerEarning = 4,
    TaxExempt = 5,
    CashedIn = 6,
    ExchangedBonds = 7,
    ActiveInventory = 8,
    OpenInventories = 9,
    YearToDateInterest = 10,
    SelectedBonds = 11,
};
constexpr int ReportKindCount = 12;

struct ReportKindInfo {
    ReportKind kind;
    const char* name;     // "AccrualBonds", ...
    int commandId;        // the Reports menu command that starts it
    const char* menuText; // as the menu resource holds it ("&&" shows as "&")
    const char* title;    // first header line; kinds 6 and 7 add the year (ReportTitle)
    const char* subtitle; // second header line
};

// Command ids besides the report commands that print kind 8.
namespace ReportCommand {
constexpr int FilePrint = 32810;
constexpr int FilePrintPreview = 57609;
} // namespace ReportCommand

// The status-bar prompt of every report command but 32823 (the text is the program's own).
constexpr const char* ReportStatusPrompt = "Prevew/print report";

// The kinds in number order.
std::span<const ReportKindInfo> AllReportKinds();
const ReportKindInfo& GetReportKindInfo(ReportKind kind);
// The Reports menu: command ids in menu order, 0 for the separator.
std::span<const int> ReportMenuOrder();
// The kind a command starts: the report commands, File Print and File Print Preview.
std::optional<ReportKind> ReportKindFromCommand(int commandId);
// The kind named by its number ("0".."11") or its name ("AccrualBonds", case as listed).
std::optional<ReportKind> ParseReportKind(std::string_view text);

// The first header line: the kind's title, for kinds 6 and 7 followed by `reportYear`.
std::string ReportTitle(ReportKind kind, int reportYear);

} // namespace tv
