/*
 * Holds the fixed table of the twelve report kinds and answers lookups on it: by kind, by number
 * or name given as text, and the first header line. Each entry carries the kind's name, its menu
 * text, its title and its subtitle, which the menu, the command line and the page header read
 * through GetReportKindInfo.
 */
#include "reports/ReportKind.h"

#include <charconv>

namespace tv {

namespace {

// Entries are in enum order, so entry i describes the kind numbered i. GetReportKindInfo indexes
// the table by that number, and reordering the entries would give each kind another kind's texts.
// The titles of kinds 6 and 7 end in "for " so that ReportTitle can append the year.
constexpr std::array<ReportKindInfo, ReportKindCount> Kinds{{
    {ReportKind::AccrualBonds, "AccrualBonds", "Series V, MM, M Bonds && Thrift Notes", "Accrual Bonds Report",
     "Series V, MM, M and Thrift Notes"},
    {ReportKind::CurrentIncomeBonds, "CurrentIncomeBonds", "Series RR && R Bonds", "Current-Income Bonds Report",
     "Series RR and R Bonds"},
    {ReportKind::TooNewToCash, "TooNewToCash", "Bonds too New to Cash", "Green Bonds Report", "Bonds too New to Cash"},
    {ReportKind::InterestPenalty, "InterestPenalty", "Series V && MM Bonds with an Interest-Penalty",
     "Interest-Penalty Bonds Report", "Series MM and V Bonds with an Interest-Penalty"},
    {ReportKind::NoLongerEarning, "NoLongerEarning", "Bonds No Longer Earning Interest", "Matured Bonds Report",
     "Bonds No Longer Earning Interest"},
    {ReportKind::TaxExempt, "TaxExempt", "Series V && MM Bonds that may be Eligible for Tax Exemption",
     "Special Tax Exempt Bonds Report", "Series MM and V Bonds that may be Eligible for Tax Exemption"},
    {ReportKind::CashedIn, "CashedIn", "Bonds Cashed In", "Redeemed Bonds Report for ", "Bonds Cashed In"},
    {ReportKind::ExchangedBonds, "ExchangedBonds", "Bonds Exchanged for Series RR Bonds", "Exchanged Bonds Report for ",
     "Bonds Exchanged for Series RR Bonds"},
    {ReportKind::ActiveInventory, "ActiveInventory", "Active Inventory", "Inventory Report", "Active Inventory"},
    {ReportKind::OpenInventories, "OpenInventories", "Open Inventories", "Inventories Report", "Open Inventories"},
    {ReportKind::YearToDateInterest, "YearToDateInterest",
     "Series V, MM, M Bonds && Thrift Notes Year-to-Date Interest", "Interest Report",
     "Series V, MM, M Bonds and Thrift Notes Year-to-Date Interest"},
    {ReportKind::SelectedBonds, "SelectedBonds", "Bonds Selected from Active Inventory", "Selected Bonds Report",
     "Bonds Selected from Active Inventory"},
}};

} // namespace

std::span<const ReportKindInfo> AllReportKinds()
{
    return Kinds;
}

const ReportKindInfo& GetReportKindInfo(ReportKind kind)
{
    return Kinds[static_cast<size_t>(kind)];
}

std::optional<ReportKind> ParseReportKind(std::string_view text)
{
    int number = -1;
    // The whole text must parse as a number: "5" gives TaxExempt, while "12" or "-1" give nothing
    // and the names are not tried. "5x" stops early, so it goes to the name search, which finds no
    // match.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty())
        return number >= 0 && number < ReportKindCount ? std::optional(static_cast<ReportKind>(number)) : std::nullopt;
    for (const ReportKindInfo& info : Kinds)
        if (text == info.name)
            return info.kind;
    return std::nullopt;
}

std::string ReportTitle(ReportKind kind, int reportYear)
{
    std::string title = GetReportKindInfo(kind).title;
    // For example, CashedIn with reportYear 2005 gives "Redeemed Bonds Report for 2005"; every
    // other kind ignores the year.
    if (kind == ReportKind::CashedIn || kind == ReportKind::ExchangedBonds)
        title += std::to_string(reportYear);
    return title;
}

} // namespace tv
