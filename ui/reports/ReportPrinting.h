#pragma once

#include "reports/ReportPreparation.h"

#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace tv::ui {

class CTallyvestView;

// The view's print cycle for the report it holds (`reportKind`, `reportYear`, the list selection):
// the preparation fills the active document's report list, the page printer draws the pages, and
// the end step (when this object goes) empties the list again.
class CReportPrinting {
public:
    explicit CReportPrinting(CTallyvestView& view);
    ~CReportPrinting();
    CReportPrinting(const CReportPrinting&) = delete;
    CReportPrinting& operator=(const CReportPrinting&) = delete;

    // Fills the report list afresh; returns the number of pages.
    int Prepare();
    int Pages() const { return m_pages; }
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
// previous job printed.
void StartReportJob(QPrinter& printer, int pages);

// The application's printer settings, shared by Print Setup, Print and Print Preview; reports
// always print in landscape.
QPrinter& ReportPrinter();

} // namespace tv::ui
