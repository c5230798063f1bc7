// Feeds any bytes to the paste of spreadsheet text, as tabbed and as comma-separated lines.
#include "FuzzImportSetup.h"
#include "interchange/PastedBonds.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tv::fuzz::SetUpDocumentEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tv::fuzz::CValidatingTarget target;
    const tv::PastedBondsResult result = tv::ImportPastedBonds(text, target);
    if (result.added != target.added || result.added < 0 || result.refused < 0)
        __builtin_trap();
    return 0;
}
