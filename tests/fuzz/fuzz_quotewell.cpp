// Feeds any bytes to the Quotewell page import.
#include "FuzzImportSetup.h"
#include "interchange/Import.h"
#include "interchange/QuotewellPage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Runs once before any input, so every page is imported against the same temporary program
    // directory, fixed clock and silent prompt.
    tv::fuzz::SetUpDocumentEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    tv::fuzz::CValidatingTarget target;
    tv::ImportQuotewellPage(page, target);
    tv::QuotewellLists lists = tv::FindQuotewellLists(page);
    // Traps when the import accepted more bonds than the same page yields serial numbers.
    if (static_cast<long long>(lists.serialNumbers.Count()) < target.added)
        __builtin_trap();
    return 0;
}
