#pragma once

#include "reports/ReportKind.h"

namespace tv::ui {

class CCommandTable;
class CTallyvestView;

// Print preview of a report of the view's inventory (`reportYear` for the cashed and exchanged
// reports), with "Save as PDF" beside Print.
void PreviewReport(CTallyvestView& view, ReportKind kind, int reportYear = -1);
// The print dialog (landscape), then the chosen pages of a report of the view's inventory.
void PrintReportPages(CTallyvestView& view, ReportKind kind);

// The Reports menu, File > Print, Print Preview and Print Setup: each command passes the report
// it starts.
void RegisterReportCommands(CCommandTable& table);

} // namespace tv::ui
