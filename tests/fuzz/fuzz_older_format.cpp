// Feeds any text to the older-format reader, as the open operation would after recognising it,
// and requires that the bonds it reads survive the current format: written as a bond list and
// read back, they are the same bonds in the same order.
#include "tests/fuzz/FuzzDocumentSetup.h"

#include "document/BondArchive.h"
#include "document/InventoryFile.h"
#include "document/OlderFormat.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool SameBond(const tv::CBond& a, const tv::CBond& b)
{
    return a.serialNumber == b.serialNumber && a.series == b.series && a.denomination == b.denomination &&
           a.issueDate == b.issueDate && a.status == b.status && a.retireDate == b.retireDate &&
           std::bit_cast<uint64_t>(a.deferredInterest) == std::bit_cast<uint64_t>(b.deferredInterest);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = (tv::fuzz::SetUpDocumentEnvironment(), true);
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const int version = tv::RecognizeFormat(text);
    tv::CBondList bonds;
    int32_t pricingDate = -1;
    if (!tv::ReadOlderInventory(text, version == 0 ? 3 : version, pricingDate, bonds))
        return 0;
    tv::CBondList again;
    again.pricingDate = pricingDate;
    std::string errorText;
    if (!tv::BondListFromBytes(tv::BondListToBytes(bonds), again, errorText))
        __builtin_trap();
    if (again.GetCount() != bonds.GetCount())
        __builtin_trap();
    for (int i = 0; i < bonds.GetCount(); ++i)
        if (!SameBond(*bonds.GetAt(i), *again.GetAt(i)))
            __builtin_trap();
    return 0;
}
