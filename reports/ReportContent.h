#pragma once

#include "engine/BondColumns.h"
#include "reports/ReportKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv {

class CBondList;

// What a report of each kind prints, apart from where it goes on the page.

constexpr int BondsPerPage = 38;
// A last page holding more rows than this has no room for the totals block.
constexpr int RowsWithTotals = 30;

// Pages for n bonds: n / 38 rounded up, plus one for the totals when the last page would hold
// none or more than 30 bonds (0 gives 1, 38 gives 2, 68 gives 2, 69 gives 3).
int ReportPageCount(int32_t bondCount);

// Whether the header shows the "File Pricing Date:" line (every kind but 6 and 7).
bool ShowsPricingDate(ReportKind kind);
// Whether the Interest heading reads "Interest\n[Deferred]" and the totals show the deferred
// interest: always for kind 1, never for kinds 0 and 10, otherwise when the report list holds a
// current-income bond.
bool ShowsDeferred(ReportKind kind, const CBondList& reportList);

// The columns of the table, left to right: the row's number, then the bond's columns.
struct ReportColumn {
    std::optional<BondColumnId> column; // none: the row's number
    std::string heading;                // a heading starting with "\n" leaves its first line empty
    int width;                          // in 1/600 inch
};

std::vector<ReportColumn> ReportColumns(ReportKind kind, bool deferred);

// The price, interest and value totals a kind prints: the cashed totals for kind 6, the exchanged
// totals for kind 7 and the active totals for every other kind.
struct ReportTotals {
    double price = 0.0;
    double interest = 0.0;
    double value = 0.0;
};
ReportTotals ChosenTotals(ReportKind kind, const CBondList& reportList);

// The two note legends: A (with "MA") for a pricing date after 08/2004, B (with "ME" and "MN")
// otherwise.
enum class LegendVariant { A, B };
LegendVariant LegendFor(int32_t pricingDate);

} // namespace tv
