#include "interchange/CsvLayout.h"

namespace tv {

const std::vector<std::string>& CsvColumnNames()
{
    static const std::vector<std::string> names{
        "Series", "Denomination", "Serial Number",      "Issue Date",          "Price", "Interest",           "Value",
        "Rate",   "Yield",        "Next Interest Date", "Final Maturity Date", "Note",  "Cash/Exchange Date",
    };
    return names;
}

} // namespace tv
