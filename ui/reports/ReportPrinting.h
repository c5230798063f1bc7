#pragma once

#include "reports/ReportPreparation.h"

#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace tv::ui {

class CTallyvestView;

// One print or preview job of a report of the view's inventory (its kind, the year of the cashed
// and exchanged reports, the list selection): the preparation fills the active document's report
// list, the page printer draws the pages, and the end step (when this object goes) empties the
// list again. The preview's own Print uses the same object, so it prints the same report.
class CReportPrinting {
public:
    CReportPrinting(CTallyvestView& view, ReportKind kind, int reportYear = -1);
    ~CReportPrinting();
    CReportPrinting(const CReportPrinting&) = delete;
    CReportPrinting& operator=(const CReportPrinting&) = delete;

    // Fills the report list afresh; returns the number of pages.
    int Prepare();
    int Pages() const { return m_pages; }
    // The report's first header line, also the print job's name.
    std::string Title() const;
    // Draws the printer's page range (every page when it has none); false when the printer
    // could not be started.
    bool Draw(QPrinter& printer);
    // One page (from 1) on a painter over one landscape page, as the preview shows it.
    void DrawPage(QPainter& painter, int page);
    // Every page to a PDF file.
    bool WritePdf(const std::string& path, std::string& errorText);

private:
    ReportJob Job() const;

    CTallyvestView& m_view;
    std::vector<CTallyvestDoc*> m_openDocuments;
    ReportRequest m_request;
    int m_pages = 0;
};

// Every print or preview job starts with all pages of its own report, whatever range the
// previous job printed, and carries the report's title as its name in the print queue.
void StartReportJob(QPrinter& printer, const CReportPrinting& printing);

// The application's printer settings, shared by Print Setup, Print and Print Preview; reports
// always print in landscape.
QPrinter& ReportPrinter();

} // namespace tv::ui
