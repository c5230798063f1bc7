// Feeds any bytes to the comma-separated reader, field by field, and to the CSV import. The
// fields of the first record read are written back as a record and must read back the same.
#include "FuzzImportSetup.h"
#include "interchange/Import.h"
#include "interchange/OXCsvFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes `fields` as one record and reads it back; the reader must return the same fields. A
// carriage return before a line feed is dropped on reading as in text mode, so fields holding
// that pair are left out.
void CheckRoundTrip(const std::vector<std::string>& fields)
{
    for (const std::string& field : fields)
        if (field.find("\r\n") != std::string::npos)
            return;
    std::ostringstream out;
    {
        tv::COXCsvFile writer(out);
        writer.SetColumns(std::vector<std::string>(fields.size(), "c"));
        for (size_t i = 0; i < fields.size(); ++i)
            writer.WriteColumn(static_cast<int>(i), fields[i]);
        writer.WriteLine();
    }
    std::istringstream in(out.str());
    tv::COXCsvFile reader(in);
    reader.SetColumns(std::nullopt);
    if (!reader.ReadLine() || reader.GetColumnCount() != static_cast<int>(fields.size()))
        __builtin_trap();
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) {
        reader.GetColumn(static_cast<int>(i), text);
        if (text != fields[i])
            __builtin_trap();
    }
}

} // namespace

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
        bool first = true;
        for (;;) {
            const bool read = csv.ReadLine();
            if (!read && csv.lastError == tv::COXCsvFile::NoError)
                break;
            if (csv.GetColumnCount() < 0)
                __builtin_trap();
            std::vector<std::string> fields;
            for (int i = -1; i <= csv.GetColumnCount(); ++i)
                if (csv.GetColumn(i, text))
                    fields.push_back(text);
            if (first && read && !fields.empty())
                CheckRoundTrip(fields);
            first = false;
        }
    }
    std::istringstream in(bytes);
    tv::fuzz::CValidatingTarget target;
    tv::ImportCsv(in, target);
    return 0;
}
