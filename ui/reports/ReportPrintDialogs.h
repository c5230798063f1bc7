#pragma once

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace tv::ui {

// The print dialog, the print-setup dialog and the print-preview window, behind a seam so tests
// can answer them and see what was drawn.
class IReportPrintDialogs {
public:
    virtual ~IReportPrintDialogs() = default;
    // The print dialog for `printer`, offering pages 1 to `pageCount`; the chosen range is left in
    // the printer's fromPage and toPage (0 and 0 for all pages). False when cancelled.
    virtual bool ChoosePrinter(QPrinter& printer, int pageCount, QWidget* owner) = 0;
    virtual void PageSetup(QPrinter& printer, QWidget* owner) = 0;
    // Draws one page (from 1) of `pageCount` on a painter over one landscape page.
    using PagePainter = std::function<void(QPainter&, int)>;
    // The preview of `pageCount` pages: `paintPage` draws each page when it comes into sight;
    // the window's own Print draws the chosen pages on a printer with `paint`; "Save as PDF"
    // beside Print calls `saveAsPdf`.
    virtual void Preview(QPrinter& printer, QWidget* owner, int pageCount, const PagePainter& paintPage,
                         const std::function<void(QPrinter&)>& paint, const std::function<void()>& saveAsPdf) = 0;
};

class CQtReportPrintDialogs final : public IReportPrintDialogs {
public:
    bool ChoosePrinter(QPrinter& printer, int pageCount, QWidget* owner) override;
    void PageSetup(QPrinter& printer, QWidget* owner) override;
    void Preview(QPrinter& printer, QWidget* owner, int pageCount, const PagePainter& paintPage,
                 const std::function<void(QPrinter&)>& paint, const std::function<void()>& saveAsPdf) override;
};

IReportPrintDialogs& ReportPrintDialogs();
// nullptr restores Qt's dialogs; the caller keeps ownership.
void SetReportPrintDialogs(IReportPrintDialogs* dialogs);

} // namespace tv::ui
