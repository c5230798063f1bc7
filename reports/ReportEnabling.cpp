/*
 * Decides whether each report kind can be run for an inventory and gives the message shown when it
 * cannot. Most kinds depend on the bond list's counts; OpenInventories and SelectedBonds depend on
 * window state instead. Each message in ReportDisabledReason describes the condition
 * IsReportEnabled tests for the same kind.
 */
#include "reports/ReportEnabling.h"

#include "engine/BondList.h"

namespace tv {

bool IsReportEnabled(ReportKind kind, const CBondList& bondList, const ReportEnablingState& state)
{
    switch (kind) {
    case ReportKind::AccrualBonds:
    // Both accrual kinds test the same count, so they are enabled together.
    case ReportKind::YearToDateInterest:
        return bondList.accrualCount > 0;
    case ReportKind::CurrentIncomeBonds:
        return bondList.currentIncomeCount > 0;
    case ReportKind::TooNewToCash:
        return bondList.notEligibleCount > 0;
    case ReportKind::InterestPenalty:
        return bondList.penaltyCount > 0;
    case ReportKind::NoLongerEarning:
        return bondList.maturedCount > 0;
    case ReportKind::TaxExempt:
        return bondList.starCount > 0;
    case ReportKind::CashedIn:
        return bondList.cashedCount > 0;
    case ReportKind::ExchangedBonds:
        return bondList.exchangedCount > 0;
    case ReportKind::ActiveInventory:
        // ActiveInventory needs any bond at all rather than one of a given type.
        return !bondList.IsEmpty();
    case ReportKind::OpenInventories:
        // One open inventory is not enough; there must be at least two.
        return state.openDocuments > 1;
    case ReportKind::SelectedBonds:
        return state.selectedRows > 0;
    }
    // Reached only for a value outside the listed kinds, which is never enabled.
    return false;
}

std::string ReportDisabledReason(ReportKind kind)
{
    switch (kind) {
    case ReportKind::AccrualBonds:
    case ReportKind::YearToDateInterest:
        return "The inventory holds no Series V, MM or M bonds or Thrift Notes.";
    case ReportKind::CurrentIncomeBonds:
        return "The inventory holds no Series RR or R bonds.";
    case ReportKind::TooNewToCash:
        return "The inventory holds no bonds too new to cash (note NE).";
    case ReportKind::InterestPenalty:
        return "The inventory holds no bonds with an interest penalty (note P5).";
    case ReportKind::NoLongerEarning:
        return "The inventory holds no bonds that no longer earn interest (notes ME, MN, MA).";
    case ReportKind::TaxExempt:
        return "The inventory holds no bonds that may be eligible for tax exemption (note ending in *).";
    case ReportKind::CashedIn:
        return "The inventory holds no bonds cashed in (note CI).";
    case ReportKind::ExchangedBonds:
        return "The inventory holds no bonds exchanged for Series RR bonds (note EX).";
    case ReportKind::ActiveInventory:
        return "The inventory holds no bonds.";
    case ReportKind::OpenInventories:
        return "The Open Inventories report needs more than one open inventory.";
    case ReportKind::SelectedBonds:
        return "No bonds are selected.";
    }
    // An unlisted kind gets an empty message.
    return {};
}

} // namespace tv
