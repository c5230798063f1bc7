/*
 * Renders a report to PDF through the same page drawing that printing uses. It checks that a GUI
 * application exists, clamps the page range to the report, and opens the target through QSaveFile,
 * so a failure leaves any earlier file as it was. The writer, QPainter and report painter live in
 * an inner block so that the document is finished before the commit.
 */
#include "reports/qt/ReportPdfWriter.h"

#include "engine/BondList.h"
#include "reports/ReportContent.h"
#include "reports/TallyvestReport.h"
#include "reports/qt/QtReportPainter.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace tv {

namespace {
// The device the page geometry is written for: 600 dots per inch, so one unit is one dot.
constexpr int PdfResolution = 600;
// Stands in for a printer's unprintable edge, which the page geometry is measured from.
constexpr double MarginInches = 0.25;
} // namespace

bool WriteReportPdf(const std::filesystem::path& path, const ReportJob& job, int fromPage, int toPage,
                    std::string& errorText)
{
    if (!QGuiApplication::instance()) {
        errorText = "No GUI application object to draw fonts with.";
        return false;
    }
    // The page count comes from the number of bonds in the list, and is zero without a list. For
    // example, fromPage 0 and toPage 99 on a three-page report become pages 1 to 3.
    const int pages = ReportPageCount(job.reportList ? job.reportList->GetCount() : 0);
    fromPage = std::max(fromPage, 1);
    toPage = std::min(toPage, pages);
    // This also covers an empty report: with 0 pages, toPage becomes 0, which is below the first
    // page of 1.
    if (fromPage > toPage) {
        errorText = "The report has no pages in the range asked for (it has " + std::to_string(pages) + ").";
        return false;
    }
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly)) {
        errorText = "Unable to write '" + path.string() + "': " + file.errorString().toStdString();
        return false;
    }
    {
        // The inner block destroys the writer before the commit, so the whole document is in the
        // file when commit replaces the target.
        QPdfWriter writer(&file);
        writer.setResolution(PdfResolution);
        // Landscape Letter with quarter-inch margins at 600 dpi, so the page geometry counts in
        // dots from the top left of the margin.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                         QMarginsF(MarginInches, MarginInches, MarginInches, MarginInches),
                                         QPageLayout::Inch));
        writer.setCreator("Tallyvest");
        writer.setTitle(QString::fromStdString(ReportTitle(job.kind, job.reportYear)));

        QPainter painter;
        if (!painter.begin(&writer)) {
            // Discards the partly written file, and the file already at path stays as it was.
            file.cancelWriting();
            errorText = "Unable to start a PDF document in '" + path.string() + "'.";
            return false;
        }
        CQtReportPainter reportPainter(painter);
        ReportPrintInfo printInfo;
        // PrintReport expects maxPage to hold the page count of the report list.
        printInfo.maxPage = pages;
        printInfo.fromPage = fromPage;
        printInfo.toPage = toPage;
        PrintReport(reportPainter, printInfo, job, [&writer] { writer.newPage(); });
        painter.end();
    }
    // Only a successful commit replaces the target; when it fails, the old file remains.
    if (!file.commit()) {
        errorText = "Unable to write '" + path.string() + "': " + file.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace tv
