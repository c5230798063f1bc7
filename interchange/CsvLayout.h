#pragma once

#include <string>
#include <vector>

namespace tv {

// The thirteen columns of the program's comma-separated bond files, in file order. The import
// reads by position; the export writes these names as its header.
enum CsvColumn : int {
    CsvSeries = 0,
    CsvDenomination,
    CsvSerialNumber,
    CsvIssueDate,
    CsvPrice,
    CsvInterest, // deferred interest for Series R and RR
    CsvValue,
    CsvRate,
    CsvYield,
    CsvNextInterestDate,
    CsvFinalMaturityDate,
    CsvNote,
    CsvRetireDate,
    CsvColumnCount,
};

const std::vector<std::string>& CsvColumnNames();

} // namespace tv
