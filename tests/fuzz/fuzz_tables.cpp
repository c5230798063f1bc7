// Feeds any bytes to the series-file and range-file readers and runs the index queries and the
// search for left-out months on them.
#include "engine/CRVManager.h"
#include "engine/RedemptionTable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tv::CSeriesTable table = tv::CSeriesTable::Parse(bytes);
    for (const tv::CCRV& row : table.Rows()) {
        int32_t first = table.FirstRow(row.issueDate, row.redemptionDate);
        int32_t last = table.LastRowUpTo(row.issueDate, row.redemptionDate, INT32_MAX);
        if (first < 0 || last < first)
            __builtin_trap();
        table.FirstRowFrom(row.redemptionDate);
    }
    // The hole search the manager runs on every table it reads, as both kinds of table.
    for (bool currentIncome : {false, true})
        if (std::optional<tv::TableHole> hole = table.FirstHole(currentIncome))
            if (hole->position < 0 || static_cast<size_t>(hole->position) >= table.Rows().size())
                __builtin_trap();
    int first = -1, last = -1;
    tv::ParsePeriodsLine(bytes.substr(0, bytes.find('\n')), first, last);
    return 0;
}
