/*
 * Wraps one report job around the active view. The constructor gathers the document of every open
 * inventory window, plus the report kind and year. Prepare stores the list selection and keeps the
 * page count that PrepareReport returns. Draw, DrawPage and WritePdf each build a fresh job
 * stamped with today's date and render it, using the page count from the last Prepare (zero before
 * it). The destructor ends the report on the active document.
 */
#include "ui/reports/ReportPrinting.h"

#include "ui/inventory/ChildFrame.h"
#include "ui/inventory/TallyvestListCtrl.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/shell/MainWindow.h"

#include "document/TallyvestDoc.h"
#include "reports/TallyvestReport.h"
#include "reports/qt/QtReportPainter.h"
#include "reports/qt/ReportPdfWriter.h"

#include <QDate>
#include <QPainter>
#include <QPrinter>

namespace tv::ui {

CReportPrinting::CReportPrinting(CTallyvestView& view, ReportKind kind, int reportYear) : m_view(view)
{
    // Without a main window, only the view's own document is gathered; child windows without a
    // view are skipped.
    if (IMainWindow* frame = view.Frame()) {
        for (CChildFrame* child : frame->Children())
            if (child->View())
                m_openDocuments.push_back(&child->View()->GetDocument());
    } else {
        m_openDocuments.push_back(&view.GetDocument());
    }
    m_request.kind = kind;
    m_request.reportYear = reportYear;
}

CReportPrinting::~CReportPrinting()
{
    // Pairs with the PrepareReport call in Prepare, and runs even when Prepare never ran.
    EndReport(m_view.GetDocument());
}

int CReportPrinting::Prepare()
{
    // The selection is read at each Prepare, so a report of the selected rows follows the list as
    // it is at that moment.
    m_request.selectedRows = m_view.List()->SelectedRows();
    m_pages = PrepareReport(m_view.GetDocument(), m_openDocuments, m_request);
    return m_pages;
}

ReportJob CReportPrinting::Job() const
{
    const QDate today = QDate::currentDate();
    return MakeReportJob(m_view.GetDocument(), m_request, FormatPrintDate(today.year(), today.month(), today.day()));
}

bool CReportPrinting::Draw(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    CQtReportPainter reportPainter(painter);
    ReportPrintInfo printInfo;
    printInfo.maxPage = m_pages;
    // A chosen page range of 3 to 5 prints pages 3 to 5; an end given as 0 falls back to 1 or to
    // the last page, and with no range every page from 1 to m_pages prints.
    const bool range = printer.printRange() == QPrinter::PageRange;
    printInfo.fromPage = range && printer.fromPage() > 0 ? printer.fromPage() : 1;
    printInfo.toPage = range && printer.toPage() > 0 ? printer.toPage() : m_pages;
    // The callback asks the printer for a fresh sheet between pages.
    PrintReport(reportPainter, printInfo, Job(), [&printer] { printer.newPage(); });
    painter.end();
    return true;
}

void CReportPrinting::DrawPage(QPainter& painter, int page)
{
    CQtReportPainter reportPainter(painter);
    ReportPrintInfo printInfo;
    printInfo.maxPage = m_pages;
    printInfo.fromPage = 1;
    printInfo.toPage = m_pages;
    printInfo.currentPage = page;
    // The report is built over the caller's painter with currentPage set, and only that one page
    // is printed.
    CTallyvestReport report(reportPainter, printInfo, Job());
    report.PrintPageNumber(page);
}

bool CReportPrinting::WritePdf(const std::string& path, std::string& errorText)
{
    return WriteReportPdf(path, Job(), 1, m_pages, errorText);
}

std::string CReportPrinting::Title() const
{
    return ReportTitle(m_request.kind, m_request.reportYear);
}

void StartReportJob(QPrinter& printer, const CReportPrinting& printing)
{
    const int pages = printing.Pages();
    printer.setDocName(QString::fromStdString(printing.Title()));
    // The range is reset so each job starts with all pages, whatever range the last dialog left.
    printer.setPrintRange(QPrinter::AllPages);
    // With no pages the range becomes 0 to 0, since 1 to 0 would not be a valid range.
    if (pages > 0)
        printer.setFromTo(1, pages);
    else
        printer.setFromTo(0, 0);
}

QPrinter& ReportPrinter()
{
    // Lives until the program ends, like the framework's printer settings.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    // Orientation is set again on every call, so landscape holds even after Print Setup changes
    // it.
    printer->setPageOrientation(QPageLayout::Landscape);
    return *printer;
}

} // namespace tv::ui
