/*
 * Rules for retiring bonds: the holding period some series need, the range of valid cash and
 * exchange months with its refusal text, and a full copy of the document's bonds into its undo
 * list.
 */
#include "ui/dialogs/RetireRules.h"

#include "document/TallyvestDoc.h"
#include "engine/Bond.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"

#include <memory>

namespace tv::ui {

bool MeetsHoldingPeriod(const std::string& series, int32_t issueDate, int32_t retireDate) {
    if (series != "MM" && series != "V")
        return true;
    // Only series MM and V have a holding period: 6 months when issued before Months::Feb2003,
    // otherwise 12. For example, a bond issued at month m with 12 months needed passes at m+12 and
    // fails at m+11.
    const int32_t months = issueDate < Months::Feb2003 ? 6 : 12;
    return retireDate - issueDate >= months;
}

bool CheckRetireDate(BondStatus status, int32_t date, std::string& errorText) {
    const int32_t first = CCRVManager::Instance().GetFirstMonth();
    const int32_t current = CurrentMonth();
    const bool exchange = status == BondStatus::Exchanged;
    const std::string prefix = exchange ? "Valid exchange dates are " : "Valid cash dates are ";
    // Exchange dates from Months::Sep2004 on are refused before the general range check, so their
    // text ends at 08/2004 rather than at the current month.
    if (exchange && date >= Months::Sep2004) {
        errorText = prefix + MonthToText(first) + " through 08/2004.";
        return false;
    }
    if (date >= first && date <= current)
        return true;
    errorText = prefix + MonthToText(first) + " through " + MonthToText(current) + ".";
    return false;
}

void KeepUndoCopy(CTallyvestDoc& document) {
    // The undo list is emptied first, so it holds only the latest copy of the bonds.
    document.undoList->RemoveAll();
    for (const auto& bond : *document.bondList) {
        auto copy = std::make_unique<CBond>();
        copy->CopyFrom(*bond);
        document.undoList->AddTail(std::move(copy));
    }
}

} // namespace tv::ui
