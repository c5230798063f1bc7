#pragma once

#include "engine/BondColumns.h"

#include <string>
#include <vector>

namespace tv {

// The columns of the program's comma-separated bond files, in file order: the bond columns the
// column table marks for the files, in the table's order. The import reads by position; the
// export writes their names as its header.
const std::vector<BondColumnId>& CsvColumns();
const std::vector<std::string>& CsvColumnNames();
int CsvColumnCount();
// A column's position in the files (-1 for a column the files do not hold).
int CsvPosition(BondColumnId id);

} // namespace tv
