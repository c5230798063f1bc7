/*
 * Draws the pages of a report through an IReportPainter, in layout units of 1/600 inch that
 * ToDeviceX and ToDeviceY scale to the device. PrintReport clamps the requested page range and
 * calls PrintPage once per page. Each page draws the header, the column headings, one boxed row
 * per bond, the totals and legend on the report's last page, and the footer. The drawing steps
 * share m_rect: each step starts its band at the bottom of the rectangle the previous step left
 * there, so they must run in this order.
 */
#include "reports/TallyvestReport.h"

#include "engine/Amount.h"
#include "engine/BondColumns.h"
#include "engine/BondList.h"
#include "engine/Month.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tv {

namespace {

// Sizes are in tenths of a point, so 90 is 9 pt; the painter maps the face names to the device's
// fonts.
const ReportFont SmallFont{"Arial", 90};
const ReportFont SmallBoldFont{"Arial Bold", 90};
const ReportFont BodyFont{"Arial", 100};
const ReportFont BodyBoldFont{"Arial Bold", 100};
const ReportFont MediumFont{"Arial", 110};
const ReportFont SubtitleFont{"Arial", 120};
const ReportFont TitleFont{"Arial Bold", 140};

// Full width of the header and the table.
constexpr int LeftEdge = 380;
// In 1/600-inch units the table runs from about 0.63 to 9.93 inches across; Inset keeps cell text
// 15 units off each vertical rule.
constexpr int RightEdge = 5960;
constexpr int Inset = 15;

// One piece of a legend line: a bullet (no text), or a text in a cell of fixed width.
struct LegendPiece {
    const char* text; // null for a bullet
    bool bold;
    int width;
    bool raised = false; // drawn with its cell's top raised by 10
};
// A bullet takes an 80-unit cell, and DrawLegend fills a small dot in the middle of it.
constexpr LegendPiece Bullet{nullptr, false, 80};

// The pieces follow one another from startX, each starting where the previous cell ended.
struct LegendLine {
    int startX;
    std::vector<LegendPiece> pieces;
};

// clang-format off
const std::vector<LegendPiece> CashedExchangedEntries{
    Bullet, {"CI", true, 90},  {"- bond was ", false, 390}, {"C", true, 50}, {"ashed ", false, 230},
    {"I", true, 20},           {"n", false, 135},           Bullet,          {"EX", true, 115},
    {"- bond was ", false, 390}, {"EX", true, 98},          {"changed for an RR bond", false, 900},
};
// clang-format on

// clang-format off
const std::vector<LegendPiece> NotEligibleNotIssuedEntries{
    Bullet,          {"NE", true, 125},          {"- bond is ", false, 310}, {"N", true, 55},
    {"ot yet ", false, 200},  {"E", true, 50},   {"ligible for payment", false, 700},
    Bullet,          {"NI", true, 110},          {"- bond has  ", false, 375}, {"N", true, 55},
    {"ot yet been ", false, 385}, {"I", true, 20}, {"ssued", false, 250},
};
// clang-format on

std::vector<LegendPiece> Join(std::vector<LegendPiece> a, const std::vector<LegendPiece>& b)
{
    // Returns `a` with the pieces of `b` appended, so two entry groups share one legend line.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<LegendLine>& LegendLines(LegendVariant variant)
{
    // The lines are built once, on first use. The three common lines close both variants, after
    // each variant's own two lines.
    static const std::vector<LegendLine> common{
        {920,
         {Bullet,
          {"P5", true, 115},
          {"- bond is a Series V or MM, was issued in or after May 1997 and includes a 3-month-interest ", false, 3060},
          {"P", true, 55},
          {"enalty until the bond is ", false, 775},
          {"5", true, 50},
          {" years old", false, 350}}},
        {960,
         {Bullet,
          {"*", true, 115},
          {"bond is a Series V or MM, was issued in or after January 1990 and may be tax exempt if used for "
           "post-secondary education",
           false, 4400}}},
        {1020,
         {Bullet,
          {"()", true, 115, true},
          {"bond was Cashed In or EXchanged for an RR bond, but is being priced on a date prior to the cashed or "
           "exchanged date",
           false, 4400}}},
    };
    static const std::vector<LegendLine> variantA = [] {
        std::vector<LegendLine> lines{
            {1910, CashedExchangedEntries},
            {890, Join({Bullet,
                        {"MA", true, 140},
                        {"- bond is ", false, 315},
                        {"MA", true, 115},
                        {"tured and not earning interest", false, 1120}},
                       NotEligibleNotIssuedEntries)},
        };
        lines.insert(lines.end(), common.begin(), common.end());
        return lines;
    }();
    static const std::vector<LegendLine> variantB = [] {
        std::vector<LegendLine> lines{
            {875, Join(CashedExchangedEntries, {Bullet,
                                                {"ME", true, 125},
                                                {"- bond is ", false, 320},
                                                {"M", true, 65},
                                                {"atured and ", false, 375},
                                                {"E", true, 50},
                                                {"xchangeable for an RR bond", false, 1000}})},
            {670, Join({Bullet,
                        {"MN", true, 140},
                        {"- bond is ", false, 315},
                        {"M", true, 60},
                        {"atured and ", false, 385},
                        {"N", true, 55},
                        {"ot exchangeable for an RR bond", false, 1175}},
                       NotEligibleNotIssuedEntries)},
        };
        lines.insert(lines.end(), common.begin(), common.end());
        return lines;
    }();
    // Both vectors are function statics, so the returned reference stays valid for the rest of the
    // run.
    return variant == LegendVariant::A ? variantA : variantB;
}

std::string WithDollar(double amount)
{
    // Totals are rounded to cents here, before they are formatted.
    return "$" + FormatAmount(RoundToCents(amount), true);
}

} // namespace

std::string FormatPrintDate(int year, int month, int day)
{
    char text[32];
    // Month and day are zero-padded to two digits and the year to four, so month 3 and day 7 give
    // "03/07/" followed by the four-digit year.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", month, day, year);
    return text;
}

CTallyvestReport::CTallyvestReport(IReportPainter& painter, const ReportPrintInfo& printInfo, const ReportJob& job)
    : m_painter(painter), m_printInfo(printInfo), m_job(job)
{
}

int CTallyvestReport::ToDeviceX(int units) const
{
    // The scale is 600/dpi, so at 300 dpi 380 units become 190 device pixels; the cast truncates
    // any fraction.
    return static_cast<int>(units / m_horizontalScale);
}

int CTallyvestReport::ToDeviceY(int units) const
{
    return static_cast<int>(units / m_verticalScale);
}

void CTallyvestReport::PrintPageNumber(int page)
{
    // Page p covers bonds (p-1)*BondsPerPage up to, but not including, p*BondsPerPage. PrintPage
    // cuts the end at the bond count, so the last page may be short.
    PrintPage((page - 1) * BondsPerPage, (page - 1) * BondsPerPage, page * BondsPerPage);
}

void CTallyvestReport::PrintPage(int first, int start, int end)
{
    const int dpiX = m_painter.DotsPerInchX();
    const int dpiY = m_painter.DotsPerInchY();
    // A device that reports no resolution is treated as 600 dpi, which gives a scale of 1 instead
    // of a division by zero.
    m_horizontalScale = 600.0 / (dpiX > 0 ? dpiX : 600);
    m_verticalScale = 600.0 / (dpiY > 0 ? dpiY : 600);
    m_painter.SetPen(PenWidth);

    const int count = m_job.reportList ? m_job.reportList->GetCount() : 0;
    m_first = first;
    // A negative start is raised to 0 and the end is cut at the list size, so rows past the list
    // are never read.
    m_current = std::max(start, 0);
    m_end = std::min(end, count);
    const bool deferred = m_job.reportList && ShowsDeferred(m_job.kind, *m_job.reportList);
    m_columns = ReportColumns(m_job.kind, deferred);

    DrawHeader(ReportTitle(m_job.kind, m_job.reportYear), GetReportKindInfo(m_job.kind).subtitle,
               ShowsPricingDate(m_job.kind));
    // A page with no rows in range, such as one for an empty list, gets no column headings, and
    // the totals then start right below the header.
    if (m_current < m_end)
        DrawColumnHeadings(deferred);

    m_painter.SetFont(BodyFont);
    for (; m_current < m_end; ++m_current)
        DrawRow(*m_job.reportList->GetAt(m_current), m_current + 1, m_current == m_first);

    // Totals and the legend appear only on the report's last page, not on the last page of a
    // partial printed range.
    if (m_printInfo.currentPage == m_printInfo.maxPage) {
        DrawTotals(deferred);
        DrawLegend(LegendFor(m_job.pricingDate));
    }
    DrawFooter();
}

void CTallyvestReport::DrawHeader(const std::string& title, const std::string& subtitle, bool showPricingDate)
{
    const int left = ToDeviceX(LeftEdge);
    const int right = ToDeviceX(RightEdge);
    m_painter.SetFont(TitleFont);
    m_rect = {left, ToDeviceY(50), right, ToDeviceY(200)};
    m_painter.DrawText(title, m_rect, TextLayout::CentredTop);

    m_painter.SetFont(SubtitleFont);
    m_rect = {left, ToDeviceY(200), right, ToDeviceY(320)};
    m_painter.DrawText(subtitle, m_rect, TextLayout::CentredTop);

    m_painter.SetFont(MediumFont);
    m_rect = {ToDeviceX(3000), ToDeviceY(320), right, ToDeviceY(420)};
    // When showPricingDate is set, the pricing date follows one 100-unit band lower. Whichever
    // line is drawn last stays in m_rect for the column headings.
    m_painter.DrawText("Print Date:  " + m_job.printDate, m_rect, TextLayout::RightTop);

    if (showPricingDate) {
        m_rect = {ToDeviceX(3000), ToDeviceY(420), right, ToDeviceY(520)};
        m_painter.DrawText("File Pricing Date:  " + MonthToText(m_job.pricingDate), m_rect, TextLayout::RightTop);
    }
}

void CTallyvestReport::DrawColumnHeadings(bool deferred)
{
    m_painter.SetFont(MediumFont);
    // "Bonds:" shares the band of the last header line, on the left, because m_rect still holds
    // that line's rectangle.
    m_painter.DrawText("Bonds:", {ToDeviceX(LeftEdge), m_rect.top, ToDeviceX(3000), m_rect.bottom},
                       TextLayout::LeftTop);

    m_painter.SetFont(BodyBoldFont);
    const int top = m_rect.bottom;
    // The rectangle starts with zero width at the left edge, and NextCell moves it right by each
    // column's width, so the 200-unit heading cells abut.
    m_rect = {ToDeviceX(LeftEdge), top, ToDeviceX(LeftEdge), top + ToDeviceY(200)};
    for (const ReportColumn& column : ReportColumns(m_job.kind, deferred)) {
        NextCell(column.width);
        Box(m_rect);
        m_painter.DrawText(column.heading, m_rect, TextLayout::CentredTop);
    }
}

void CTallyvestReport::DrawRow(const CBond& bond, int number, bool firstOnPage)
{
    // This covers a DrawRow call made before PrintPage has set the columns.
    if (m_columns.empty())
        m_columns = ReportColumns(m_job.kind, m_job.reportList && ShowsDeferred(m_job.kind, *m_job.reportList));
    const int top = m_rect.bottom;
    // Each row starts at the previous rectangle's bottom, which is the headings' or the last
    // row's.
    m_rect = {ToDeviceX(LeftEdge), top, ToDeviceX(LeftEdge), top + ToDeviceY(LineHeight)};
    for (const ReportColumn& column : m_columns) {
        NextCell(column.width);
        TextLayout layout = TextLayout::CentredSingleLine;
        bool inset = true;
        const std::string text = RowText(column, bond, number, firstOnPage, layout, inset);
        Box(m_rect);
        CellText(text, layout, inset);
    }
}

std::string CTallyvestReport::RowText(const ReportColumn& column, const CBond& bond, int number, bool firstOnPage,
                                      TextLayout& layout, bool& inset) const
{
    layout = TextLayout::CentredSingleLine;
    inset = true;
    // A column without a bond column is the running-number column; it is centred without the
    // inset, as the series column is.
    if (!column.column) {
        inset = false;
        return FormatWholeDollars(number, true);
    }
    // The series stands centred in its narrow column, as the number does.
    if (*column.column == BondColumnId::Series)
        inset = false;
    else if (GetBondColumn(*column.column).alignment == ColumnAlignment::Left)
        layout = TextLayout::LeftSingleLineEllipsis;
    else if (GetBondColumn(*column.column).alignment == ColumnAlignment::Right)
        layout = TextLayout::RightSingleLine;
    // Left-aligned figures may be cut with "...", right-aligned ones sit at the right, and the
    // others are centred; firstOnPage chooses the form with the dollar sign.
    return BondFigure(bond, *column.column, firstOnPage ? FigureForm::Shown : FigureForm::ShownWithoutDollar);
}

void CTallyvestReport::DrawTotals(bool deferred)
{
    const CBondList* list = m_job.reportList;
    const int left = ToDeviceX(LeftEdge);
    // One empty band, then the "Inventory Totals:" label.
    int top = m_rect.bottom + ToDeviceY(LineHeight);
    m_painter.SetFont(MediumFont);
    m_rect = {left, top, ToDeviceX(RightEdge), top + ToDeviceY(LineHeight)};
    m_painter.DrawText("Inventory Totals:", m_rect, TextLayout::LeftTop);

    // The cells of the label row and the value row, left to right.
    struct TotalCell {
        const char* label;
        std::string value;
        int left;
        int right;
        TextLayout layout;
    };
    std::vector<TotalCell> cells;
    const int bondCount = list ? list->GetCount() : 0;
    cells.push_back(
        {"Bonds", FormatWholeDollars(bondCount, true), left, ToDeviceX(730), TextLayout::CentredSingleLine});
    // Each optional cell starts 1060 units to the right of the previous cell. For example,
    // Deferred Interest alone after Bonds spans 1790 to 2570, clear of Price at 3720.
    auto addBeside = [&](const char* label, double amount, int width) {
        int cellLeft = cells.back().right + ToDeviceX(1060);
        cells.push_back(
            {label, WithDollar(amount), cellLeft, cellLeft + ToDeviceX(width), TextLayout::RightSingleLine});
    };
    if (m_job.kind == ReportKind::YearToDateInterest)
        addBeside("Year-to-Date Interest", list ? list->ytdInterestTotal : 0.0, 850);
    if (deferred)
        addBeside("Deferred Interest", list ? list->heldDeferredInterest : 0.0, 780);
    // Without a report list, the three totals come from a default-built ReportTotals.
    const ReportTotals totals = list ? ChosenTotals(m_job.kind, *list) : ReportTotals{};
    cells.push_back({"Price", WithDollar(totals.price), ToDeviceX(3720), ToDeviceX(4420), TextLayout::RightSingleLine});
    cells.push_back(
        {"Interest", WithDollar(totals.interest), ToDeviceX(4420), ToDeviceX(5140), TextLayout::RightSingleLine});
    cells.push_back({"Value", WithDollar(totals.value), ToDeviceX(5140), ToDeviceX(5967), TextLayout::RightSingleLine});

    top = m_rect.bottom;
    m_painter.SetFont(BodyBoldFont);
    // Labels and values are two rows of the same cells, one LineHeight apart: labels are bold and
    // centred from the top, and values are inset in each cell's own layout.
    for (const TotalCell& cell : cells) {
        m_rect = {cell.left, top, cell.right, top + ToDeviceY(LineHeight)};
        Box(m_rect);
        m_painter.DrawText(cell.label, m_rect, TextLayout::CentredTop);
    }
    top = m_rect.bottom;
    m_painter.SetFont(BodyFont);
    for (const TotalCell& cell : cells) {
        m_rect = {cell.left, top, cell.right, top + ToDeviceY(LineHeight)};
        Box(m_rect);
        CellText(cell.value, cell.layout, true);
    }
}

void CTallyvestReport::DrawLegend(LegendVariant variant)
{
    const std::array<ReportPoint, 2> rule{ReportPoint{ToDeviceX(325), ToDeviceY(4225)},
                                          ReportPoint{ToDeviceX(6015), ToDeviceY(4225)}};
    // A rule slightly wider than the table, from 325 to 6015, is drawn at y=4225 above the legend.
    m_painter.DrawPolyline(rule);

    int top = ToDeviceY(4235);
    for (const LegendLine& line : LegendLines(variant)) {
        // Each legend line is 80 units tall, stacked from 4235, so a variant's five lines end at
        // 4635, above the footer band at 4675.
        const int bottom = top + ToDeviceY(80);
        m_rect = {ToDeviceX(line.startX), top, ToDeviceX(line.startX), bottom};
        for (const LegendPiece& piece : line.pieces) {
            NextCell(piece.width);
            if (!piece.text) {
                // For a bullet cell at left L, the dot spans L+30 to L+50 and is 20 units tall,
                // centred in the 80-unit cell both ways.
                m_painter.FillEllipse({m_rect.left + ToDeviceX(30), top + ToDeviceY(30), m_rect.left + ToDeviceX(50),
                                       bottom - ToDeviceY(30)});
                continue;
            }
            m_painter.SetFont(piece.bold ? SmallBoldFont : SmallFont);
            // A text wider than its cell widens it (and pushes the next piece on), so no word is
            // cut and the words keep their blank.
            m_rect.right = std::max(m_rect.right, m_rect.left + m_painter.TextWidth(piece.text));
            ReportRect cell = m_rect;
            if (piece.raised)
                cell.top -= ToDeviceY(10);
            m_painter.DrawText(piece.text, cell, TextLayout::LeftSingleLine);
        }
        top = bottom;
    }
}

void CTallyvestReport::DrawFooter()
{
    m_painter.SetFont(BodyFont);
    const int top = ToDeviceY(4675);
    const int bottom = ToDeviceY(4775);
    const std::string names = m_job.reportList ? m_job.reportList->sourceNames : std::string();
    // The page text has room for "Page 2,632 of 2,632"; the names give way to it.
    const int split = 4945;
    m_painter.DrawText(names, {ToDeviceX(LeftEdge), top, ToDeviceX(split), bottom}, TextLayout::LeftSingleLineEllipsis);
    const std::string page = "Page " + FormatWholeDollars(m_printInfo.currentPage, true) + " of " +
                             FormatWholeDollars(m_printInfo.toPage, true);
    m_rect = {ToDeviceX(split), top, ToDeviceX(RightEdge), bottom};
    m_painter.DrawText(page, m_rect, TextLayout::RightSingleLine);
}

void CTallyvestReport::NextCell(int width)
{
    m_rect.left = m_rect.right;
    // Advances the rectangle by one cell. The new cell starts at the old right edge, so any
    // widening of m_rect.right by DrawLegend also moves every later cell.
    m_rect.right = m_rect.left + ToDeviceX(width);
}

void CTallyvestReport::Box(const ReportRect& cell)
{
    // The outline returns to its first corner so that the polyline closes the box; adjacent boxes
    // draw their shared side twice.
    const std::array<ReportPoint, 5> outline{ReportPoint{cell.left, cell.top}, ReportPoint{cell.right, cell.top},
                                             ReportPoint{cell.right, cell.bottom}, ReportPoint{cell.left, cell.bottom},
                                             ReportPoint{cell.left, cell.top}};
    m_painter.DrawPolyline(outline);
}

void CTallyvestReport::CellText(std::string_view text, TextLayout layout, bool inset)
{
    ReportRect textRect = m_rect;
    if (inset) {
        // The inset narrows only the text rectangle; the box drawn from m_rect keeps its full
        // width.
        textRect.left += ToDeviceX(Inset);
        textRect.right -= ToDeviceX(Inset);
    }
    m_painter.DrawText(text, textRect, layout);
}

void PrintReport(IReportPainter& painter, ReportPrintInfo& printInfo, const ReportJob& job,
                 const std::function<void()>& newPage)
{
    // For example, pages 0 to 9 requested of a 4-page report print pages 1 to 4. The clamped range
    // is written back, so the footers read "of 4".
    const int from = std::max(printInfo.fromPage, printInfo.minPage);
    const int to = std::min(printInfo.toPage, printInfo.maxPage);
    printInfo.fromPage = from;
    printInfo.toPage = to;
    CTallyvestReport report(painter, printInfo, job);
    for (int page = from; page <= to; ++page) {
        // newPage runs only between pages, so the caller starts the first page itself.
        if (page > from && newPage)
            newPage();
        // currentPage is set before drawing because PrintPage compares it with maxPage and the
        // footer prints it.
        printInfo.currentPage = page;
        report.PrintPage((page - 1) * BondsPerPage, (page - 1) * BondsPerPage, page * BondsPerPage);
    }
}

} // namespace tv
