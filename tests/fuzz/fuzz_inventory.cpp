// Feeds any bytes to the current-format reader, checks the loaded bonds as an open does, and
// requires that what was read is written back to bytes that read the same way, that the layout
// check agrees with the reader, and that every bond the check keeps leaves finite totals.
#include "tests/fuzz/FuzzDocumentSetup.h"

#include "document/ArchiveReader.h"
#include "document/BondArchive.h"
#include "document/StoredBond.h"
#include "document/TallyvestDoc.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool Read(std::string_view bytes, tv::CTallyvestDoc& document)
{
    try {
        tv::CArchiveReader archive(bytes);
        document.Serialize(archive);
        return true;
    } catch (const tv::CArchiveFormatError&) {
        return false;
    }
}

bool FiniteTotals(const tv::CBondList& list)
{
    for (double total : {list.cashedIssuePrice, list.cashedInterest, list.cashedValue, list.heldDeferredInterest,
                         list.exchangedIssuePrice, list.exchangedInterest, list.exchangedValue, list.heldInterest,
                         list.heldIssuePrice, list.heldValue, list.ytdInterestTotal})
        if (!std::isfinite(total))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = (tv::fuzz::SetUpDocumentEnvironment(), true);
    (void)ready;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tv::CTallyvestDoc document;
    const bool read = Read(bytes, document);
    if (read != tv::IsInventoryLayout(bytes))
        __builtin_trap();
    if (!read)
        return 0;
    const std::string written = document.ToBytes();
    tv::CTallyvestDoc again;
    if (!Read(written, again) || again.ToBytes() != written)
        __builtin_trap();
    document.CheckLoadedBonds();
    for (const auto& bond : document.GetBondList()) {
        std::string errorText;
        if (!tv::CheckStoredBond(*bond, errorText))
            __builtin_trap();
    }
    if (!FiniteTotals(document.GetBondList()))
        __builtin_trap();
    return 0;
}
