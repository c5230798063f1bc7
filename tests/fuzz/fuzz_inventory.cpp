// Feeds any bytes to the current-format reader, checks the loaded bonds as an open does, and
// requires that what was read is written back to bytes that read the same way.
#include "tests/fuzz/FuzzDocumentSetup.h"

#include "document/ArchiveReader.h"
#include "document/TallyvestDoc.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = (tv::fuzz::SetUpDocumentEnvironment(), true);
    (void)ready;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tv::CTallyvestDoc document;
    if (!Read(bytes, document))
        return 0;
    const std::string written = document.ToBytes();
    tv::CTallyvestDoc again;
    if (!Read(written, again) || again.ToBytes() != written)
        __builtin_trap();
    document.CheckLoadedBonds();
    return 0;
}
