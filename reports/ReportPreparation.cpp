/*
 * Connects the documents to the report code. Before a job it fills the active document's report
 * list, the job then points at that list for every page, and EndReport empties it afterwards.
 * MakeReportJob's pointer is therefore only meaningful between PrepareReport and EndReport.
 */
#include "reports/ReportPreparation.h"

#include "document/TallyvestDoc.h"
#include "reports/ReportContent.h"

namespace tv {

std::vector<OpenInventory> OpenInventoriesOf(std::span<CTallyvestDoc* const> openDocuments)
{
    std::vector<OpenInventory> inventories;
    inventories.reserve(openDocuments.size());
    for (const CTallyvestDoc* document : openDocuments)
        inventories.push_back({&document->GetBondList(), document->GetPricingDate(), document->GetTitle()});
    return inventories;
}

int PrepareReport(CTallyvestDoc& active, std::span<CTallyvestDoc* const> openDocuments, const ReportRequest& request)
{
    CBondList& reportList = active.ReportList();
    if (request.kind == ReportKind::OpenInventories) {
        SelectOpenInventories(OpenInventoriesOf(openDocuments), reportList);
    } else {
        // The span in the selection input views request.selectedRows and is read only during this
        // call.
        SelectReportBonds(request.kind, active.GetBondList(), {request.reportYear, request.selectedRows}, reportList);
        reportList.sourceNames = SingleSourceName(active.GetPathName().string(), active.GetTitle());
    }
    return ReportPageCount(reportList.GetCount());
}

void EndReport(CTallyvestDoc& active)
{
    active.ReportList().RemoveAll();
}

ReportJob MakeReportJob(const CTallyvestDoc& active, const ReportRequest& request, std::string printDate)
{
    return {request.kind, &active.GetReportList(), active.GetPricingDate(), request.reportYear, std::move(printDate)};
}

} // namespace tv
