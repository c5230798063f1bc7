#include "planning/CashInPlanCsv.h"

#include "engine/Amount.h"
#include "engine/Month.h"

#include <ostream>

namespace tv {

namespace {

std::string Cents(int64_t cents)
{
    return FormatAmount(CentsToAmount(cents), false);
}

std::string Field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

void WriteCashInPlanCsv(std::ostream& out, const CCashInPlan& plan)
{
    out << "row,series,denomination,serialNumber,issueDate,value,interest,interestGivenUp\n";
    for (size_t i : plan.chosen) {
        const CPlanBond& bond = plan.candidates[i];
        out << bond.row << ',' << Field(bond.series) << ',' << bond.denomination << ',' << Field(bond.serialNumber)
            << ',' << MonthToText(bond.issueDate) << ',' << Cents(bond.value) << ',' << Cents(bond.interest) << ','
            << Cents(bond.interestGivenUp) << "\n";
    }
}

} // namespace tv
