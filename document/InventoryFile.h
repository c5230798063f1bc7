#pragma once

#include "engine/TallyvestException.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tv {

// The extension of the copy every save leaves next to an inventory.
constexpr const char* BackupExtension = ".bak";

// Which reader a file goes to: 0 for the current binary format, or 1, 2 or 3 for the older text
// formats. Decided by the first line with its double quotes deleted, compared case-sensitively
// with "TVX 1", "TVX 2" and "TVX 3"; anything else, an empty line included, is the current format.
int RecognizeFormat(std::string_view fileBytes);
// The same for a file; one that cannot be read counts as an empty line.
int RecognizeFile(const std::filesystem::path& path);

// Reads a whole file. False with the cause when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, FileCause& cause);

// Replaces a file with these bytes so that a failure part-way leaves the previous file as it
// was: the bytes go to a new file in the same folder, which is flushed to the disk and then
// renamed over the target. False with the cause when any step fails; nothing is left behind then.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileCause& cause);

} // namespace tv
