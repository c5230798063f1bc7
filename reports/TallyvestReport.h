#pragma once

#include "reports/ReportContent.h"
#include "reports/ReportJob.h"
#include "reports/ReportPainter.h"

#include <functional>
#include <string>
#include <vector>

namespace tv {

class CBond;

// Draws the pages of a report. All geometry is in 1/600 inch from the top left of the printable
// area, converted to device units (truncated) by the painter's resolution. One object serves one
// print job; the print information is the caller's and says which page is being drawn.
class CTallyvestReport {
public:
    CTallyvestReport(IReportPainter& painter, const ReportPrintInfo& printInfo, const ReportJob& job);
    virtual ~CTallyvestReport() = default;

    // Draws one page with the bonds at positions start..end-1 of the report list; `first` is the
    // page's first position (its row carries the "$" signs).
    void PrintPage(int first, int start, int end);
    // PrintPage for a page number counted from 1.
    void PrintPageNumber(int page);

    void DrawHeader(const std::string& title, const std::string& subtitle, bool showPricingDate);
    void DrawColumnHeadings(bool deferred);
    void DrawRow(const CBond& bond, int number, bool firstOnPage);
    void DrawTotals(bool deferred);
    void DrawLegend(LegendVariant variant);
    void DrawFooter();

    static constexpr int LineHeight = 100;
    static constexpr int PenWidth = 2; // device units

private:
    int ToDeviceX(int units) const;
    int ToDeviceY(int units) const;
    // The next cell of a row: starts at the working rectangle's right edge.
    void NextCell(int width);
    void Box(const ReportRect& cell);
    void CellText(std::string_view text, TextLayout layout, bool inset);
    // The text of one cell of a bond row, with its layout and whether the cell is inset.
    std::string RowText(const ReportColumn& column, const CBond& bond, int number, bool firstOnPage, TextLayout& layout,
                        bool& inset) const;

    IReportPainter& m_painter;
    const ReportPrintInfo& m_printInfo;
    ReportJob m_job;
    double m_horizontalScale = 1.0;
    double m_verticalScale = 1.0;
    int m_first = 0;
    int m_current = 0;
    int m_end = 0;
    ReportRect m_rect; // the working rectangle, in device units
    std::vector<ReportColumn> m_columns;
};

// The print cycle: draws pages printInfo.fromPage..toPage (clamped to the report's pages), calling
// `newPage` between two pages. printInfo.maxPage must hold ReportPageCount of the report list.
void PrintReport(IReportPainter& painter, ReportPrintInfo& printInfo, const ReportJob& job,
                 const std::function<void()>& newPage);

} // namespace tv
