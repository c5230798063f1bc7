#pragma once

#include <filesystem>
#include <istream>
#include <string_view>

namespace tv {

class IImportTarget;

// Which reader a file goes to, by its name alone: ending in "htm" or "csv" in any case.
enum class ImportType { Invalid, Csv, Html };
ImportType ImportTypeForPath(const std::string& path);

// How an import ended; the user has been told through the prompt in every case.
enum class ImportOutcome {
    NotStarted,  // the file could not be opened or its type is unknown; nothing was added
    Completed,   // every bond was added ("Check Results")
    WithErrors,  // bad bonds were left out on the user's word ("Import Incomplete")
    FormatError, // the file broke off in a bad record; the bonds before it were added
    Cancelled,   // the user answered No; the bonds before it were added
    Failed,      // an unexpected failure; the bonds before it were added
};

// Reads bond records of the program's comma-separated layout and adds them to `target`, asking
// through the prompt about every bad bond and closing with one message.
ImportOutcome ImportCsv(std::istream& in, IImportTarget& target);
// Reads the bond lists of a Quotewell page and adds them to `target` as active bonds.
ImportOutcome ImportQuotewellPage(std::string_view page, IImportTarget& target);

// The Import command after a file was chosen: decides the type, opens the file, runs the reader
// and reports failures, all through the prompt.
ImportOutcome ImportFile(const std::filesystem::path& path, IImportTarget& target);

} // namespace tv
