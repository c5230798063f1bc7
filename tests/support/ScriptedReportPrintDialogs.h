#pragma once

#include "ui/reports/ReportPrintDialogs.h"

#include <QPrinter>
#include <QString>

#include <utility>

namespace tv::ui {

// Prints into PDF files instead of asking: the print dialog answers with `printAnswer`, chooses
// pages `printFrom` to `printTo` (0 and 0: all) and points the printer at `printFile`; a preview
// paints once into `previewFile` and then, when `saveFromPreview` is set, presses "Save as PDF".
// `jobName` is the name the last print or preview job carried.
class CScriptedReportPrintDialogs final : public IReportPrintDialogs {
public:
    bool ChoosePrinter(QPrinter& printer, int pageCount, QWidget*) override
    {
        ++printDialogsShown;
        offeredPages = pageCount;
        jobName = printer.docName();
        presetRange = {printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 1,
                       printer.printRange() == QPrinter::PageRange ? printer.toPage() : pageCount};
        printer.setPrintRange(printFrom > 0 ? QPrinter::PageRange : QPrinter::AllPages);
        printer.setFromTo(printFrom, printTo);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        return printAnswer;
    }
    void PageSetup(QPrinter&, QWidget*) override { ++pageSetupsShown; }
    void Preview(QPrinter& printer, QWidget*, int, const PagePainter&, const std::function<void(QPrinter&)>& paint,
                 const std::function<void()>& saveAsPdf) override
    {
        ++previewsShown;
        jobName = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(previewFile);
        paint(printer);
        if (saveFromPreview)
            saveAsPdf();
    }

    bool printAnswer = true;
    QString printFile;
    QString previewFile;
    QString jobName;
    std::pair<int, int> presetRange; // the pages the last print dialog offered before the choice
    bool saveFromPreview = false;
    int printDialogsShown = 0;
    int previewsShown = 0;
    int pageSetupsShown = 0;
    int printFrom = 0;
    int printTo = 0;
    int offeredPages = 0; // the page count the last print dialog offered
};

} // namespace tv::ui
