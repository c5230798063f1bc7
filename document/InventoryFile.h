#pragma once

#include "engine/TallyvestException.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tv {

// The extension of the copy every save leaves next to an inventory.
constexpr const char* BackupExtension = ".bak";

// The largest file the program reads as an inventory: 64 MiB, far more than any inventory takes
// (a bond takes about 110 bytes, so this is over half a million bonds). A larger file is refused
// before any of it is read.
constexpr uintmax_t MaxInventoryFileSize = uintmax_t{64} << 20;

// Which reader a file goes to: 0 for the current binary format, or 1, 2 or 3 for the older text
// formats. Decided by the first line with its double quotes deleted, compared case-sensitively
// with "TVX 1", "TVX 2" and "TVX 3"; anything else, an empty line included, is the current format.
int RecognizeFormat(std::string_view fileBytes);
// The same for a file; one that cannot be read counts as an empty line. Reads no further than
// the end of the first line, and never more than MaxInventoryFileSize bytes; a regular file
// larger than that is not read at all and counts as the current format.
int RecognizeFile(const std::filesystem::path& path);

enum class FileRead {
    Read,     // the whole file is in `bytes`
    Failed,   // it could not be opened or read; `cause` says why
    TooLarge, // it holds more than the limit; nothing of it is kept
};
// Reads a whole file of at most `limit` bytes. A regular file larger than that is refused before
// anything is read; any other kind of file is read no further than one byte past the limit.
FileRead ReadWholeFile(const std::filesystem::path& path, std::string& bytes, FileCause& cause,
                       uintmax_t limit = MaxInventoryFileSize);
// "Unable to open '<path>'.  The file is larger than any inventory (more than 64 MB)."
std::string TooLargeMessage(const std::string& path);

// Replaces a file with these bytes so that a failure part-way leaves the previous file as it
// was: the bytes go to a new file in the same folder, which is flushed to the disk and then
// renamed over the target. False with the cause when any step fails; nothing is left behind then.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileCause& cause);

} // namespace tv
