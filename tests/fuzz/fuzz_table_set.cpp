// Feeds any bytes to the table-set check: the input is cut at 0xFF bytes into the seven files
// of a set (six series files and the range file). A set the check calls valid must have a range
// and rows in every series, and the list of problems stays bounded.
#include "tables/TableSet.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::array<std::string_view, tv::tables::SetFileCount> texts;
    for (std::string_view& text : texts) {
        const size_t cut = bytes.find('\xff');
        text = bytes.substr(0, cut);
        bytes = cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 1);
    }
    const tv::tables::TableSetReport report = tv::tables::ValidateTableTexts(texts);
    if (report.Valid()) {
        if (report.firstMonth < 1 || report.firstMonth > report.lastMonth)
            __builtin_trap();
        for (size_t rows : report.rows)
            if (rows == 0)
                __builtin_trap();
    }
    if (report.problems.size() > tv::tables::SetFileCount * (tv::tables::MaxProblemsPerFile + 1))
        __builtin_trap();
    return 0;
}
