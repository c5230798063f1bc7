#pragma once

#include "reports/ReportJob.h"

#include <filesystem>
#include <string>

namespace tv {

// Writes pages fromPage..toPage of a report (clamped to its pages) to a PDF file, landscape US
// Letter, replacing the file only once the whole document is written. Needs a GUI application
// object (see CHeadlessGui). Returns false with a reason when the file cannot be written.
bool WriteReportPdf(const std::filesystem::path& path, const ReportJob& job, int fromPage, int toPage,
                    std::string& errorText);

} // namespace tv
