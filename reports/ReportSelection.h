#pragma once

#include "reports/ReportKind.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class CBond;
class CBondList;

// The note with every "*" removed.
std::string NoteWithoutStar(std::string_view note);

// Whether a kind other than 9 and 11 takes this bond. Kinds 6 and 7 also need the year of the
// bond's cash or exchange date to equal `reportYear`.
bool SelectsBond(ReportKind kind, const CBond& bond, int reportYear);

// What a selection needs besides the bonds.
struct ReportSelectionInput {
    int reportYear = -1;                 // kinds 6 and 7
    std::span<const int> selectedRows{}; // kind 11: 0-based rows of the inventory list, any order
};

// Empties `reportList`, then fills it from `bonds` (in list order) with the bonds a kind other than
// 9 selects. Kinds 6 and 7 rebuild each bond priced for December of the report year (see
// RepricingMonth); every other kind copies the bond with the figures of its own pricing date.
// Rows of kind 11 that hold no bond are ignored, and a row given twice is printed once.
void SelectReportBonds(ReportKind kind, const CBondList& bonds, const ReportSelectionInput& input,
                       CBondList& reportList);

// The month a cashed or exchanged report prices its bonds for: December of the year, or the last
// month the tables can price when they end before it (they could not price December).
int32_t RepricingMonth(int reportYear);

// The year prompt of kinds 6 and 7.
const char* ReportYearCode(ReportKind kind); // "CI" for kind 6, "EX" for kind 7
std::string ReportYearCaption(std::string_view code);
constexpr const char* NoYearChosenText = "Please choose a year.";
constexpr const char* NoYearChosenCaption = "Invalid Year";
// The years offered: those of the retirement dates of the bonds whose note without "(" and ")"
// equals `code`, each once, ascending. The last one is preselected.
std::vector<int> ReportYears(const CBondList& bonds, std::string_view code);

// One open inventory as the Open Inventories report sees it, in the order the inventories were
// opened.
struct OpenInventory {
    const CBondList* bonds = nullptr;
    int32_t pricingDate = -1;
    std::string title;
};

// The checks made before an Open Inventories report; their messages go through Prompt(). True
// when the report may be printed.
bool CheckOpenInventories(std::span<const OpenInventory> inventories);
// Empties `reportList`, copies every bond of every inventory into it (each keeps its own
// inventory's figures) and names the inventories in its `sourceNames`.
void SelectOpenInventories(std::span<const OpenInventory> inventories, CBondList& reportList);

// The footer's source name of a one-inventory report: its full path, or its title when it was
// never saved.
std::string SingleSourceName(const std::string& pathName, const std::string& title);

} // namespace tv
