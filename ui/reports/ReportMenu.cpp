/*
 * Holds the Reports menu as a fixed table in menu order, pairing each command id with the report
 * kind it starts; the row with id 0 marks the separator. RegisterReportCommands walks the same
 * table and skips that row.
 */
#include "ui/reports/ReportMenu.h"

#include "ui/shell/CommandIds.h"

#include <array>

namespace tv::ui {

namespace {

using namespace cmd;

// ActiveInventory appears twice: on the separator row, where the kind only fills the slot, and on
// the real command.
constexpr std::array kItems = {
    ReportMenuItem{ReportAccrual, ReportKind::AccrualBonds},
    ReportMenuItem{ReportCurrentIncome, ReportKind::CurrentIncomeBonds},
    ReportMenuItem{ReportTooNew, ReportKind::TooNewToCash},
    ReportMenuItem{ReportPenalty, ReportKind::InterestPenalty},
    ReportMenuItem{ReportNoLongerEarning, ReportKind::NoLongerEarning},
    ReportMenuItem{ReportTaxExempt, ReportKind::TaxExempt},
    ReportMenuItem{ReportCashed, ReportKind::CashedIn},
    ReportMenuItem{ReportExchanged, ReportKind::ExchangedBonds},
    ReportMenuItem{ReportYearToDate, ReportKind::YearToDateInterest},
    ReportMenuItem{ReportSelected, ReportKind::SelectedBonds},
    ReportMenuItem{0, ReportKind::ActiveInventory},
    ReportMenuItem{ReportActive, ReportKind::ActiveInventory},
    ReportMenuItem{ReportOpenInventories, ReportKind::OpenInventories},
};

} // namespace

const char* ReportMenuItem::MenuText() const
{
    // The text comes from the report kind, so two rows of one kind would share it.
    return GetReportKindInfo(kind).menuText;
}

std::span<const ReportMenuItem> ReportMenuItems()
{
    return kItems;
}

} // namespace tv::ui
