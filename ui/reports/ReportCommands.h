#pragma once

namespace tv::ui {

class CCommandTable;
class CTallyvestView;

// Print preview of the report the view holds, with "Save as PDF" beside Print.
void PreviewReport(CTallyvestView& view);
// File > Print: the print dialog (landscape), then the chosen pages.
void PrintReportPages(CTallyvestView& view);

// The Reports menu, File > Print, Print Preview and Print Setup. The view has set `reportKind`
// before any of them runs.
void RegisterReportCommands(CCommandTable& table);

} // namespace tv::ui
