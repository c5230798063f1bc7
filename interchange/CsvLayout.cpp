/*
 * Derives the comma-separated layout once from the bond column table. CsvColumns keeps the columns
 * marked inCsv, in table order, and the names, count and positions all come from that one list, so
 * the export header and the import positions agree. Each list is a function-local static, built
 * once on first call.
 */
#include "interchange/CsvLayout.h"

#include <algorithm>

namespace tv {

const std::vector<BondColumnId>& CsvColumns()
{
    static const std::vector<BondColumnId> columns = [] {
        std::vector<BondColumnId> inFile;
        for (const BondColumn& column : BondColumns())
            if (column.inCsv)
                inFile.push_back(column.id);
        return inFile;
    }();
    return columns;
}

const std::vector<std::string>& CsvColumnNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> headings;
        for (BondColumnId id : CsvColumns())
            headings.emplace_back(GetBondColumn(id).name);
        return headings;
    }();
    return names;
}

int CsvColumnCount()
{
    return static_cast<int>(CsvColumns().size());
}

int CsvPosition(BondColumnId id)
{
    const auto& columns = CsvColumns();
    const auto found = std::find(columns.begin(), columns.end(), id);
    // Linear search over the layout.
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

} // namespace tv
