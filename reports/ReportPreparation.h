#pragma once

#include "reports/ReportJob.h"
#include "reports/ReportSelection.h"

#include <span>
#include <string>
#include <vector>

namespace tv {

class CTallyvestDoc;

// What the view keeps for the report being prepared and printed.
struct ReportRequest {
    ReportKind kind = ReportKind::ActiveInventory;
    int reportYear = -1;           // kinds 6 and 7
    std::vector<int> selectedRows; // kind 11
};

// The open inventories as the Open Inventories report walks them.
std::vector<OpenInventory> OpenInventoriesOf(std::span<CTallyvestDoc* const> openDocuments);

// The preparation before a preview or a print job: empties the active document's report list,
// fills it for the request (kind 9 from every open document, in the order they were opened) and
// names its sources. Returns the number of pages.
int PrepareReport(CTallyvestDoc& active, std::span<CTallyvestDoc* const> openDocuments, const ReportRequest& request);
// The end of a print job or preview: the report list is emptied.
void EndReport(CTallyvestDoc& active);

// What the page printer draws from, once the report list is prepared.
ReportJob MakeReportJob(const CTallyvestDoc& active, const ReportRequest& request, std::string printDate);

} // namespace tv
