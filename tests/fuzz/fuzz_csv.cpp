// Feeds any bytes to the comma-separated reader, field by field, and to the CSV import.
#include "FuzzImportSetup.h"
#include "interchange/Import.h"
#include "interchange/OXCsvFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tv::fuzz::SetUpDocumentEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        // The first record decides the column count.
        std::istringstream in(bytes);
        tv::COXCsvFile csv(in);
        csv.SetColumns(std::nullopt);
        std::string text;
        while (csv.ReadLine() || csv.lastError != tv::COXCsvFile::NoError) {
            for (int i = -1; i <= csv.GetColumnCount(); ++i)
                csv.GetColumn(i, text);
            if (csv.GetColumnCount() < 0)
                __builtin_trap();
        }
    }
    std::istringstream in(bytes);
    tv::fuzz::CValidatingTarget target;
    tv::ImportCsv(in, target);
    return 0;
}
