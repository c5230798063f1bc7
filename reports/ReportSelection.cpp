/*
 * Chooses the bonds each report prints and fills a report list with copies of them, so the
 * inventory itself is only read. SelectReportBonds tests each bond with SelectsBond, or takes rows
 * for kind 11, and for kinds 6 and 7 reprices the copies for the month RepricingMonth gives.
 * SelectOpenInventories merges several inventories instead. The year-prompt helpers list the
 * retirement years in which a note code occurs, and CheckOpenInventories reports through Prompt()
 * why a multi-inventory report cannot be printed.
 */
#include "reports/ReportSelection.h"

#include "engine/BondList.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "platform/Prompt.h"

#include <algorithm>
#include <memory>

namespace tv {

namespace {

std::unique_ptr<CBond> CopyOf(const CBond& bond)
{
    auto copy = std::make_unique<CBond>();
    copy->CopyFrom(bond);
    return copy;
}

// A record priced for `month`. Should the engine refuse the month, the bond keeps the figures of
// its own inventory rather than appear as an empty record.
std::unique_ptr<CBond> RepricedCopy(const CBond& bond, int32_t month)
{
    auto record = std::make_unique<CBond>();
    std::string errorText;
    // On a false return the record is overwritten with a plain copy, and errorText is dropped.
    if (!record->Reprice(bond, month, errorText))
        record->CopyFrom(bond);
    return record;
}

} // namespace

std::string NoteWithoutStar(std::string_view note)
{
    std::string text(note);
    // For example, "NE*" becomes "NE", so a starred note still matches its plain code below.
    std::erase(text, '*');
    return text;
}

bool SelectsBond(ReportKind kind, const CBond& bond, int reportYear)
{
    const std::string& note = bond.GetNote();
    switch (kind) {
    case ReportKind::AccrualBonds:
    case ReportKind::YearToDateInterest:
        return !bond.IsCurrentIncome();
    case ReportKind::CurrentIncomeBonds:
        return bond.IsCurrentIncome();
    case ReportKind::TooNewToCash:
        return NoteWithoutStar(note) == "NE";
    case ReportKind::InterestPenalty:
        return NoteWithoutStar(note) == "P5";
    case ReportKind::NoLongerEarning: {
        std::string plain = NoteWithoutStar(note);
        return plain == "ME" || plain == "MN" || plain == "MA";
    }
    case ReportKind::TaxExempt:
        // Only the raw note is checked: a trailing "*" marks the bond, whatever code comes before
        // it.
        return !note.empty() && note.back() == '*';
    case ReportKind::CashedIn:
        // The note must be exactly "CI" or "(CI)", and a negative retireDate is rejected before
        // its year is taken.
        return (note == "CI" || note == "(CI)") && bond.retireDate >= 0 && YearOfMonth(bond.retireDate) == reportYear;
    case ReportKind::ExchangedBonds:
        return (note == "EX" || note == "(EX)") && bond.retireDate >= 0 && YearOfMonth(bond.retireDate) == reportYear;
    case ReportKind::ActiveInventory:
    case ReportKind::OpenInventories:
        return true;
    case ReportKind::SelectedBonds:
        // Kind 11 picks bonds by row in SelectReportBonds, not by their content.
        return false;
    }
    return false;
}

int32_t RepricingMonth(int reportYear)
{
    int32_t december = TextToMonth("12/" + std::to_string(reportYear));
    int32_t last = CCRVManager::Instance().GetLastMonth();
    // When the price tables end before December of the year, their last month is used; a negative
    // last month leaves December.
    return last >= 0 && december > last ? last : december;
}

void SelectReportBonds(ReportKind kind, const CBondList& bonds, const ReportSelectionInput& input,
                       CBondList& reportList)
{
    reportList.RemoveAll();
    if (kind == ReportKind::SelectedBonds) {
        std::vector<int> rows(input.selectedRows.begin(), input.selectedRows.end());
        std::sort(rows.begin(), rows.end());
        // Sorting and then std::unique drops repeats, so rows {3, 1, 3} print rows 1 and 3, in
        // list order.
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (int row : rows)
            if (const CBond* bond = bonds.GetAt(row))
                reportList.AddTail(CopyOf(*bond));
        return;
    }
    // The month is computed once, outside the loop, because every bond of a kind 6 or 7 report is
    // priced for the same month.
    const bool reprice = kind == ReportKind::CashedIn || kind == ReportKind::ExchangedBonds;
    const int32_t month = reprice ? RepricingMonth(input.reportYear) : -1;
    for (const auto& bond : bonds)
        if (SelectsBond(kind, *bond, input.reportYear))
            reportList.AddTail(reprice ? RepricedCopy(*bond, month) : CopyOf(*bond));
}

const char* ReportYearCode(ReportKind kind)
{
    // Any kind other than 6 gives "EX".
    return kind == ReportKind::CashedIn ? "CI" : "EX";
}

std::string ReportYearCaption(std::string_view code)
{
    return code == "CI" ? "Bonds Cashed In Report Date" : "Bonds Exchanged Report Date";
}

std::vector<int> ReportYears(const CBondList& bonds, std::string_view code)
{
    std::vector<int> years;
    for (const auto& bond : bonds) {
        std::string note = bond->GetNote();
        // Removing the parentheses lets "(CI)" count as "CI", as SelectsBond does.
        std::erase(note, '(');
        std::erase(note, ')');
        if (note != code || bond->retireDate < 0)
            continue;
        int year = YearOfMonth(bond->retireDate);
        if (std::find(years.begin(), years.end(), year) == years.end())
            years.push_back(year);
    }
    std::sort(years.begin(), years.end());
    return years;
}

bool CheckOpenInventories(std::span<const OpenInventory> inventories)
{
    if (inventories.empty()) {
        Prompt().MessageBox("Invalid request", "There are no open inventories.", MsgStyle::IconExclamation);
        return false;
    }
    bool failed = false;
    long long bondCount = 0;
    const int32_t firstDate = inventories.front().pricingDate;
    for (const OpenInventory& inventory : inventories) {
        bondCount += inventory.bonds ? inventory.bonds->GetCount() : 0;
        // Every inventory is compared with the first one's pricing date. The loop stops at the
        // first mismatch, so the bond count below then covers only the inventories up to that one.
        if (inventory.pricingDate != firstDate) {
            Prompt().MessageBox("Mismatched Redemption Dates",
                                "The pricing date for all open inventories must be the same.",
                                MsgStyle::IconInformation);
            failed = true;
            break;
        }
    }
    if (bondCount == 0) {
        Prompt().MessageBox("Empty Inventories", "There are no bonds to report.", MsgStyle::IconInformation);
        return false;
    }
    return !failed;
}

void SelectOpenInventories(std::span<const OpenInventory> inventories, CBondList& reportList)
{
    reportList.RemoveAll();
    std::string names;
    for (const OpenInventory& inventory : inventories) {
        // Every title is followed by ";  ", the last one included, and an inventory without a bond
        // list is still named: titles A and B give "A;  B;  ".
        names += inventory.title + ";  ";
        if (!inventory.bonds)
            continue;
        for (const auto& bond : *inventory.bonds)
            reportList.AddTail(CopyOf(*bond));
    }
    reportList.sourceNames = names;
}

std::string SingleSourceName(const std::string& pathName, const std::string& title)
{
    return pathName.empty() ? title : pathName;
}

} // namespace tv
