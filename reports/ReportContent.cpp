/*
 * Decides what each report kind prints: how many pages a bond count needs, which header and
 * interest lines appear, which columns the table holds and which totals go at the bottom.
 */
#include "reports/ReportContent.h"

#include "engine/BondList.h"
#include "engine/Month.h"

namespace tv {

int ReportPageCount(int32_t bondCount)
{
    // A negative count is treated as none.
    int32_t n = bondCount < 0 ? 0 : bondCount;
    int pages = (n + BondsPerPage - 1) / BondsPerPage;
    int onLast = n % BondsPerPage;
    // For 68 bonds: 2 pages, 30 on the last, which still fits the totals; 69 leaves 31 and adds a
    // third page.
    if (onLast == 0 || onLast > RowsWithTotals)
        ++pages;
    return pages;
}

bool ShowsPricingDate(ReportKind kind)
{
    return kind != ReportKind::CashedIn && kind != ReportKind::ExchangedBonds;
}

bool ShowsDeferred(ReportKind kind, const CBondList& reportList)
{
    switch (kind) {
    case ReportKind::CurrentIncomeBonds:
        return true;
    case ReportKind::AccrualBonds:
    case ReportKind::YearToDateInterest:
        return false;
    default:
        return reportList.currentIncomeCount > 0;
    }
}

std::vector<ReportColumn> ReportColumns(ReportKind kind, bool deferred)
{
    using enum BondColumnId;
    // Each bond column takes its heading from ColumnTitle with the deferred choice passed through.
    const auto bond = [deferred](BondColumnId id, int width) {
        return ReportColumn{id, ColumnTitle(id, deferred, true), width};
    };
    // Every kind totals 5580 units, 9.3 inches: the year-to-date column matches Rate plus Yield
    // (650) and the retire date matches the two date columns (1160).
    std::vector<ReportColumn> columns{
        {std::nullopt, "\nNo.", 290}, bond(Series, 310), bond(Denomination, 335), bond(SerialNumber, 720),
        bond(IssueDate, 380),         bond(Price, 500),  bond(Interest, 500),     bond(Value, 500),
    };
    if (kind == ReportKind::YearToDateInterest) {
        columns.push_back(bond(YtdInterest, 650));
    } else {
        columns.push_back(bond(Rate, 325));
        columns.push_back(bond(Yield, 325));
    }
    if (kind == ReportKind::CashedIn) {
        // The retire-date columns take fixed headings instead of ColumnTitle.
        columns.push_back({RetireDate, "\nRedeemed Date", 1160});
    } else if (kind == ReportKind::ExchangedBonds) {
        columns.push_back({RetireDate, "\nExchanged Date", 1160});
    } else {
        columns.push_back(bond(NextInterestDate, 580));
        columns.push_back(bond(FinalMaturityDate, 580));
    }
    columns.push_back(bond(Note, 235));
    return columns;
}

ReportTotals ChosenTotals(ReportKind kind, const CBondList& reportList)
{
    switch (kind) {
    case ReportKind::CashedIn:
        return {reportList.cashedIssuePrice, reportList.cashedInterest, reportList.cashedValue};
    case ReportKind::ExchangedBonds:
        return {reportList.exchangedIssuePrice, reportList.exchangedInterest, reportList.exchangedValue};
    default:
        return {reportList.heldIssuePrice, reportList.heldInterest, reportList.heldValue};
    }
}

LegendVariant LegendFor(int32_t pricingDate)
{
    // A pricing date of exactly Aug2004 gets B.
    return pricingDate > Months::Aug2004 ? LegendVariant::A : LegendVariant::B;
}

} // namespace tv
