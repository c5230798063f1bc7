#include "reports/ReportContent.h"

#include "engine/BondList.h"
#include "engine/Month.h"

namespace tv {

int ReportPageCount(int32_t bondCount)
{
    int32_t n = bondCount < 0 ? 0 : bondCount;
    int pages = (n + BondsPerPage - 1) / BondsPerPage;
    int onLast = n % BondsPerPage;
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
    using enum ReportColumnId;
    std::vector<ReportColumn> columns{
        {Number, "\nNo.", 290},
        {Series, "\nSeries", 310},
        {Denomination, "\nDenom", 335},
        {SerialNumber, "\nSerial Number", 720},
        {IssueDate, "Issue\nDate", 380},
        {Price, "\nPrice", 500},
        {Interest, deferred ? "Interest\n[Deferred]" : "\nInterest", 500},
        {Value, "\nValue", 500},
    };
    if (kind == ReportKind::YearToDateInterest) {
        columns.push_back({YtdInterest, "Year-to-Date\nInterest", 650});
    } else {
        columns.push_back({Rate, "\nRate", 325});
        columns.push_back({Yield, "\nYield", 325});
    }
    if (kind == ReportKind::CashedIn) {
        columns.push_back({RedeemedDate, "\nRedeemed Date", 1160});
    } else if (kind == ReportKind::ExchangedBonds) {
        columns.push_back({ExchangedDate, "\nExchanged Date", 1160});
    } else {
        columns.push_back({NextInterestDate, "Next Interest\nDate", 580});
        columns.push_back({FinalMaturityDate, "Final Maturity\nDate", 580});
    }
    columns.push_back({Note, "\nNote", 235});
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
    return pricingDate > Months::Aug2004 ? LegendVariant::A : LegendVariant::B;
}

} // namespace tv
