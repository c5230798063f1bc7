#include "reports/ReportKind.h"

#include <charconv>

namespace tv {

namespace {

constexpr std::array<ReportKindInfo, ReportKindCount> Kinds{{
    {ReportKind::AccrualBonds, "AccrualBonds", 32778, "Series V, MM, M Bonds && Thrift Notes", "Accrual Bonds Report",
     "Series V, MM, M and Thrift Notes"},
    {ReportKind::CurrentIncomeBonds, "CurrentIncomeBonds", 32779, "Series RR && R Bonds", "Current-Income Bonds Report",
     "Series RR and R Bonds"},
    {ReportKind::TooNewToCash, "TooNewToCash", 32780, "Bonds too New to Cash", "Green Bonds Report",
     "Bonds too New to Cash"},
    {ReportKind::InterestPenalty, "InterestPenalty", 32813, "Series V && MM Bonds with an Interest-Penalty",
     "Interest-Penalty Bonds Report", "Series MM and V Bonds with an Interest-Penalty"},
    {ReportKind::NoLongerEarning, "NoLongerEarning", 32781, "Bonds No Longer Earning Interest", "Matured Bonds Report",
     "Bonds No Longer Earning Interest"},
    {ReportKind::TaxExempt, "TaxExempt", 32783, "Series V && MM Bonds that may be Eligible for Tax Exemption",
     "Special Tax Exempt Bonds Report", "Series MM and V Bonds that may be Eligible for Tax Exemption"},
    {ReportKind::CashedIn, "CashedIn", 32815, "Bonds Cashed In", "Redeemed Bonds Report for ", "Bonds Cashed In"},
    {ReportKind::ExchangedBonds, "ExchangedBonds", 32816, "Bonds Exchanged for Series RR Bonds",
     "Exchanged Bonds Report for ", "Bonds Exchanged for Series RR Bonds"},
    {ReportKind::ActiveInventory, "ActiveInventory", 32784, "Active Inventory", "Inventory Report", "Active Inventory"},
    {ReportKind::OpenInventories, "OpenInventories", 32814, "Open Inventories", "Inventories Report",
     "Open Inventories"},
    {ReportKind::YearToDateInterest, "YearToDateInterest", 32821,
     "Series V, MM, M Bonds && Thrift Notes Year-to-Date Interest", "Interest Report",
     "Series V, MM, M Bonds and Thrift Notes Year-to-Date Interest"},
    {ReportKind::SelectedBonds, "SelectedBonds", 32823, "Bonds Selected from Active Inventory", "Selected Bonds Report",
     "Bonds Selected from Active Inventory"},
}};

constexpr std::array<int, 13> MenuOrder{32778, 32779, 32780, 32813, 32781, 32783, 32815,
                                        32816, 32821, 32823, 0,     32784, 32814};

} // namespace

std::span<const ReportKindInfo> AllReportKinds()
{
    return Kinds;
}

const ReportKindInfo& GetReportKindInfo(ReportKind kind)
{
    return Kinds[static_cast<size_t>(kind)];
}

std::span<const int> ReportMenuOrder()
{
    return MenuOrder;
}

std::optional<ReportKind> ReportKindFromCommand(int commandId)
{
    if (commandId == ReportCommand::FilePrint || commandId == ReportCommand::FilePrintPreview)
        return ReportKind::ActiveInventory;
    for (const ReportKindInfo& info : Kinds)
        if (info.commandId == commandId)
            return info.kind;
    return std::nullopt;
}

std::optional<ReportKind> ParseReportKind(std::string_view text)
{
    int number = -1;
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
    if (kind == ReportKind::CashedIn || kind == ReportKind::ExchangedBonds)
        title += std::to_string(reportYear);
    return title;
}

} // namespace tv
