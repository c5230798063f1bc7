/*
 * Writes a cash-in plan as CSV, one line per index in plan.chosen, in that order, each looked up
 * in plan.candidates. Text fields pass through CsvField; cent amounts are turned into amounts and
 * formatted by FormatAmount with its flag false.
 */
#include "planning/CashInPlanCsv.h"

#include "engine/Amount.h"
#include "engine/AsciiText.h"
#include "engine/Month.h"

#include <ostream>

namespace tv {

namespace {

std::string Cents(int64_t cents)
{
    return FormatAmount(CentsToAmount(cents), false);
}

} // namespace

void WriteCashInPlanCsv(std::ostream& out, const CCashInPlan& plan)
{
    out << "row,series,denomination,serialNumber,issueDate,value,interest,interestGivenUp\n";
    for (size_t i : plan.chosen) {
        const CPlanBond& bond = plan.candidates[i];
        out << bond.row << ',' << CsvField(bond.series) << ',' << bond.denomination << ','
            << CsvField(bond.serialNumber) << ',' << MonthToText(bond.issueDate) << ',' << Cents(bond.value) << ','
            << Cents(bond.interest) << ',' << Cents(bond.interestGivenUp) << "\n";
    }
}

} // namespace tv
