#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tv {

// The twelve printed reports. The number is the kind's stored and command-line number.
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
    const char* menuText; // as the menu resource holds it ("&&" shows as "&")
    const char* title;    // first header line; kinds 6 and 7 add the year (ReportTitle)
    const char* subtitle; // second header line
};

// The kinds in number order.
std::span<const ReportKindInfo> AllReportKinds();
const ReportKindInfo& GetReportKindInfo(ReportKind kind);
// The kind named by its number ("0".."11") or its name ("AccrualBonds", case as listed).
std::optional<ReportKind> ParseReportKind(std::string_view text);

// The first header line: the kind's title, for kinds 6 and 7 followed by `reportYear`.
std::string ReportTitle(ReportKind kind, int reportYear);

} // namespace tv
