#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tv {

class CBondList;

// The two formats of the Export command, in the order of the save dialog's filter.
enum class ExportFormat { Html, Csv };

// The save dialog's suggestion: the file part of the inventory's path without its extension;
// empty when the inventory has no path or its file name holds no ".".
std::string DefaultExportName(const std::string& documentPath);
// The chosen path with the format's three letters added when it does not already end in them
// (compared case-sensitively): after a final "." just the letters, otherwise "." and the letters.
// Paths of two characters or fewer stay as they are.
std::string WithExportExtension(const std::string& path, ExportFormat format);

enum class ExportOutcome {
    Written,  // the file holds the export
    Declined, // the user chose not to leave out the current-income bonds
    Failed,   // the file could not be created or written; the user was told
};

// The Export command after the save dialog: writes the inventory's bonds to `path` in `format`,
// with the question and the failure messages through the prompt. The page lists the accrual bonds
// through `transferList`, which is empty again afterwards. The file is written beside its final
// name and renamed over it only when complete, so a failed export leaves an existing file as it was.
ExportOutcome ExportBonds(const CBondList& bondList, CBondList& transferList, int32_t pricingDate,
                          const std::filesystem::path& path, ExportFormat format);

} // namespace tv
