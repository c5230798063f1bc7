// Feeds any text to the older-format reader, as the open operation would after recognising it.
#include "tests/fuzz/FuzzDocumentSetup.h"

#include "document/InventoryFile.h"
#include "document/OlderFormat.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = (tv::fuzz::SetUpDocumentEnvironment(), true);
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const int version = tv::RecognizeFormat(text);
    tv::CBondList bonds;
    int32_t pricingDate = -1;
    tv::ReadOlderInventory(text, version == 0 ? 3 : version, pricingDate, bonds);
    return 0;
}
