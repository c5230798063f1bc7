/*
 * Writes three comma-separated tables to a stream: inventory totals per month, each bond's figures
 * per month, and the earning timeline. Each table is a heading line and then rows, with text
 * fields passed through CsvField, months through MonthToText and amounts through the local Amount
 * helper. Nothing is flushed or checked here, so the caller must inspect the stream.
 */
#include "history/HistoryCsv.h"

#include "engine/Amount.h"
#include "engine/AsciiText.h"
#include "engine/Month.h"

#include <ostream>

namespace tv {

namespace {

std::string Amount(double amount)
{
    // Every amount column of all three tables goes through this one call, so changing its second
    // argument changes them all alike.
    return FormatAmount(amount, false);
}

} // namespace

void WriteInventoryHistoryCsv(std::ostream& out, const CInventoryHistory& history)
{
    out << "month,bonds,price,interest,value,deferredInterest";
    // Series columns follow history.seriesCodes in order, which matches the order of each month's
    // bySeries values written below.
    for (const std::string& code : history.seriesCodes)
        out << ',' << CsvField(code);
    out << "\n";
    for (const CHistoryMonth& month : history.months) {
        out << MonthToText(month.month) << ',' << month.bonds << ',' << Amount(month.price) << ','
            << Amount(month.interest) << ',' << Amount(month.value) << ',' << Amount(month.deferredInterest);
        for (double value : month.bySeries)
            out << ',' << Amount(value);
        out << "\n";
    }
}

void WriteBondHistoryCsv(std::ostream& out, const std::vector<CBondHistory>& histories)
{
    out << "month,row,serialNumber,value,interest,note\n";
    // The month count comes from the first bond, but every bond's months vector is indexed with
    // the same i, so each must hold at least that many months. An empty list writes only the
    // heading.
    const size_t monthCount = histories.empty() ? 0 : histories.front().months.size();
    // Rows are month-major: for bonds A and B over three months the order is month 1 A, month 1 B,
    // month 2 A, month 2 B, and so on.
    for (size_t i = 0; i < monthCount; ++i)
        for (const CBondHistory& bond : histories) {
            const CBondMonth& month = bond.months[i];
            out << MonthToText(month.month) << ',' << bond.row << ',' << CsvField(bond.serialNumber) << ','
                << Amount(month.value) << ',' << Amount(month.interest) << ',' << CsvField(month.note) << "\n";
        }
}

void WriteEarningTimelineCsv(std::ostream& out, const std::vector<CEarningEntry>& entries)
{
    out << "row,serialNumber,series,denomination,issueDate,stopsEarning,penaltyEnds,nextAccrual,value,note\n";
    for (const CEarningEntry& entry : entries)
        out << entry.row << ',' << CsvField(entry.serialNumber) << ',' << CsvField(entry.series) << ','
            << entry.denomination << ',' << MonthToText(entry.issueDate) << ',' << MonthToText(entry.stopsEarning)
            << ',' << MonthToText(entry.penaltyEnds) << ',' << MonthToText(entry.nextAccrual) << ','
            << Amount(entry.value) << ',' << CsvField(entry.note) << "\n";
}

} // namespace tv
