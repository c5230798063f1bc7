/*
 * Checks the printed report's layout through a recording painter, which keeps every text with its
 * rectangle, layout and font, plus polylines, ellipses and pen widths. The PagePrinting fixture
 * fills a bond list, builds a job with a fixed pricing month, report year and print date, and
 * prints it. Tests then compare positions at 600 dpi, how rows split over pages, where the totals
 * and legend land, how amounts are formatted, how report kinds change columns, how lower
 * resolutions scale, and what the footer shows.
 */
#include "reports/TallyvestReport.h"
#include "engine/Month.h"
#include "tests/reports/ReportBonds.h"
#include "tests/support/RecordingPainter.h"

#include <gtest/gtest.h>

#include <regex>

namespace tv {

// Lets gtest print a ReportRect in failure messages as {left, top, right, bottom}; gtest finds it
// by argument-dependent lookup, so it must stay in namespace tv.
void PrintTo(const ReportRect& rect, std::ostream* out)
{
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

namespace {

using test::AddBonds;
using test::BondSpec;

// Prints a report into one recording per page.
class PagePrinting : public ::testing::Test {
protected:
    // The pricing month appears in the header as "09/2004", and the year 2003 appears in the title
    // of the cashed-in report.
    ReportJob Job(ReportKind kind = ReportKind::ActiveInventory)
    {
        return {kind, &list, MonthIndex(2004, 9), 2003, "03/15/2026"};
    }
    // Returns one recording per printed page. The painter is copied at each page break and cleared
    // for the next page.
    std::vector<CRecordingPainter> Print(const ReportJob& job, int from = 1, int to = 9999, int dpi = 600)
    {
        std::vector<CRecordingPainter> pages;
        CRecordingPainter painter(dpi, dpi);
        ReportPrintInfo info;
        // The page count depends only on the number of bonds in the list.
        info.maxPage = ReportPageCount(list.GetCount());
        info.fromPage = from;
        // Clamping lets the default of 9999 mean "through the last page".
        info.toPage = std::min(to, info.maxPage);
        // Each callback stores the finished page and starts a fresh one. The callback runs only
        // between pages, so the page still in the painter is added after PrintReport returns.
        PrintReport(painter, info, job, [&] {
            pages.push_back(painter);
            painter.Clear();
        });
        pages.push_back(painter);
        return pages;
    }
    // Row numbers drawn on a page, in order.
    static std::vector<int> RowNumbers(const CRecordingPainter& page)
    {
        std::vector<int> numbers;
        for (const auto& text : page.texts)
            if (text.rect.left == 380 && text.layout == TextLayout::CentredSingleLine && text.rect.top >= 520)
                numbers.push_back(std::stoi(text.text));
        return numbers;
    }
    // gtest builds a new fixture for each test, so every test starts with an empty list.
    CBondList list;
};

TEST_F(PagePrinting, HeaderBandsFontsAndTexts)
{
    AddBonds(list, 1);
    // The source names are drawn as the footer's left text, cut off with an ellipsis if too long.
    list.sourceNames = "/home/me/Savings.tvx";
    CRecordingPainter page = Print(Job()).front();
    struct Expected {
        const char* text;
        ReportRect rect;
        TextLayout layout;
        ReportFont font;
    };
    const Expected expected[] = {
        {"Inventory Report", {380, 50, 5960, 200}, TextLayout::CentredTop, {"Arial Bold", 140}},
        {"Active Inventory", {380, 200, 5960, 320}, TextLayout::CentredTop, {"Arial", 120}},
        {"Print Date:  03/15/2026", {3000, 320, 5960, 420}, TextLayout::RightTop, {"Arial", 110}},
        {"File Pricing Date:  09/2004", {3000, 420, 5960, 520}, TextLayout::RightTop, {"Arial", 110}},
        {"Bonds:", {380, 420, 3000, 520}, TextLayout::LeftTop, {"Arial", 110}},
        {"\nNo.", {380, 520, 670, 720}, TextLayout::CentredTop, {"Arial Bold", 100}},
        {"Issue\nDate", {2035, 520, 2415, 720}, TextLayout::CentredTop, {"Arial Bold", 100}},
        {"\nNote", {5725, 520, 5960, 720}, TextLayout::CentredTop, {"Arial Bold", 100}},
        {"1", {380, 720, 670, 820}, TextLayout::CentredSingleLine, {"Arial", 100}},
        {"$100", {995, 720, 1300, 820}, TextLayout::RightSingleLine, {"Arial", 100}},
        {"S1", {1330, 720, 2020, 820}, TextLayout::LeftSingleLineEllipsis, {"Arial", 100}},
        {"/home/me/Savings.tvx", {380, 4675, 4945, 4775}, TextLayout::LeftSingleLineEllipsis, {"Arial", 100}},
        {"Page 1 of 1", {4945, 4675, 5960, 4775}, TextLayout::RightSingleLine, {"Arial", 100}},
    };
    // Texts are matched exactly, newlines included. SCOPED_TRACE names the text that failed, and a
    // missing text ends the test.
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.text);
        const CRecordingPainter::Text* text = page.Find(e.text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->rect, e.rect);
        EXPECT_EQ(text->layout, e.layout);
        EXPECT_EQ(text->font, e.font);
    }
    // The first is the heading cell of the No. column; the second is the Note cell of the first
    // row, at 720..820.
    EXPECT_TRUE(page.HasBox({380, 520, 670, 720}));
    EXPECT_TRUE(page.HasBox({5725, 720, 5960, 820}));
    // One pen width is set on the page, and it is 2.
    EXPECT_EQ(page.penWidths, std::vector<int>{2});
}

// Uses an empty list and no page callback, so the one recording holds the whole report.
TEST_F(PagePrinting, LegendTextWiderThanItsCellPushesTheNextPieceOn)
{
    // A device whose letters are wider than the layout expects (a screen at low resolution).
    CRecordingPainter painter(600, 600);
    // Each character is drawn 40 units wide.
    painter.charWidth = 40;
    ReportPrintInfo info;
    info.maxPage = ReportPageCount(list.GetCount());
    info.fromPage = 1;
    info.toPage = info.maxPage;
    PrintReport(painter, info, Job(), {});
    const std::string words = "- bond is a Series V or MM, was issued in or after May 1997 and includes a "
                              "3-month-interest ";
    const CRecordingPainter::Text* piece = painter.Find(words);
    const CRecordingPainter::Text* next = painter.Find("P");
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(next, nullptr);
    // The piece has 86 characters, so at 40 units each its cell must be 3440 wide, and the next
    // piece "P" must start where that cell ends.
    const int width = static_cast<int>(words.size()) * 40;
    EXPECT_EQ(piece->rect.right - piece->rect.left, width); // the cell holds the whole text
    EXPECT_EQ(next->rect.left, piece->rect.left + width);
}

TEST_F(PagePrinting, RowsPerPageAndWhereTheTotalsGo)
{
    struct Case {
        int bonds;
        std::vector<int> rowsPerPage; // the totals and legend are on the last page only
    };
    // The first page holds 38 rows and later pages 32 (70 = 38 + 32). The totals fit under at most
    // 30 rows on the first page, so 31 and 38 rows leave them on a page of their own. At 69 the
    // second page holds 31 rows, and the totals move to a third page.
    const Case cases[] = {{0, {0}}, {30, {30}}, {31, {31, 0}}, {38, {38, 0}}, {69, {38, 31, 0}}, {70, {38, 32, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonds);
        list.RemoveAll();
        AddBonds(list, c.bonds);
        std::vector<CRecordingPainter> pages = Print(Job());
        ASSERT_EQ(pages.size(), c.rowsPerPage.size());
        // Numbering runs on across pages, so it must continue from 1 up to the bond count.
        int number = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            std::vector<int> numbers = RowNumbers(pages[p]);
            ASSERT_EQ(static_cast<int>(numbers.size()), c.rowsPerPage[p]);
            for (int n : numbers)
                EXPECT_EQ(n, ++number);
            bool last = p + 1 == pages.size();
            EXPECT_EQ(pages[p].Count("Inventory Totals:"), last ? 1 : 0);
            // Only the legend draws ellipses, so their presence marks the legend page.
            EXPECT_EQ(pages[p].ellipses.empty(), !last) << "legend bullets";
            // The "Bonds:" label and the column headings appear only on pages that have rows.
            EXPECT_EQ(pages[p].Count("Bonds:"), numbers.empty() ? 0 : 1);
            EXPECT_EQ(pages[p].Count("\nNo."), numbers.empty() ? 0 : 1);
            EXPECT_EQ(pages[p].Count("Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size())), 1);
        }
    }
}

// On a page with no rows, the totals start 100 below the header band (520 + 100 = 620). After 30
// rows, which start at 720 and are 100 high each, they start at 3720 + 100 = 3820.
TEST_F(PagePrinting, TotalsBlockBelowTheRowsOrTheHeader)
{
    AddBonds(list, 31);
    std::vector<CRecordingPainter> pages = Print(Job());
    const CRecordingPainter& alone = pages[1];
    EXPECT_EQ(alone.Drawn("Inventory Totals:").rect, (ReportRect{380, 620, 5960, 720}));
    EXPECT_TRUE(alone.HasBox({380, 720, 730, 820}));
    EXPECT_EQ(alone.Drawn("31").rect, (ReportRect{395, 820, 715, 920}));
    EXPECT_EQ(alone.Drawn("$1,550.00").rect, (ReportRect{3735, 820, 4405, 920})) << "31 x $50.00";
    EXPECT_TRUE(alone.HasBox({5140, 820, 5967, 920}));

    list.RemoveAll();
    AddBonds(list, 30);
    const CRecordingPainter page = Print(Job()).front();
    EXPECT_EQ(page.Drawn("Inventory Totals:").rect, (ReportRect{380, 3820, 5960, 3920}));
}

TEST_F(PagePrinting, EmptyReportShowsZeroTotals)
{
    // An empty list still prints one page, with a zero count, zero amounts and no row header.
    const CRecordingPainter page = Print(Job(ReportKind::CurrentIncomeBonds)).front();
    EXPECT_EQ(page.Count("0"), 1);
    EXPECT_EQ(page.Count("$0.00"), 4) << "deferred, price, interest and value";
    EXPECT_EQ(page.Count("Bonds:"), 0);
}

// With 41 rows, page 1 holds rows 1 to 38 and page 2 holds rows 39 to 41 and the totals. Only the
// first row of each page carries the "$" sign. The value total is 40 × $75.00 + $500.00 =
// $3,500.00.
TEST_F(PagePrinting, DollarSignsOnlyOnEachPagesFirstRow)
{
    AddBonds(list, 40);
    list.AddTail(
        test::MakeBond({.series = "R", .value = 500, .issuePrice = 500, .deferred = 1234.5, .denomination = 1000}));
    std::vector<CRecordingPainter> pages = Print(Job());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].Count("$100"), 1);
    EXPECT_EQ(pages[0].Count("100"), 37);
    EXPECT_EQ(pages[0].Count("$75.00"), 1);
    EXPECT_EQ(pages[1].Count("$100"), 1) << "row 39 opens page 2";
    EXPECT_EQ(pages[1].Count("[1,234.50]"), 1);
    EXPECT_EQ(pages[1].Count("1,000"), 1);
    EXPECT_EQ(pages[1].Count("$3,500.00"), 1) << "totals always carry the sign";
    EXPECT_EQ(pages[1].Count("$1,234.50"), 1) << "deferred total";
    EXPECT_EQ(pages[0].Count("Interest\n[Deferred]"), 1);

    list.RemoveAll();
    list.AddTail(
        test::MakeBond({.series = "RR", .value = 500, .issuePrice = 500, .deferred = 12.5, .denomination = 500}));
    // With a single bond, the first row's deferred amount is drawn as "[$12.50]", with the sign
    // inside the bracket.
    const CRecordingPainter first = Print(Job()).front();
    EXPECT_EQ(first.Count("[$12.50]"), 1) << "the sign goes inside the bracket";
    EXPECT_TRUE(first.HasBox({1790, 1020, 2570, 1120})) << "Deferred Interest label cell";
    EXPECT_EQ(first.Drawn("Deferred Interest").rect, (ReportRect{1790, 1020, 2570, 1120}));
}

// 160 bonds need 5 pages, since 38 + 3 × 32 = 134 is too few. Printing pages 2 to 3 makes the
// footer count "of 3", which follows the last page printed. The totals never appear, because the
// last page is not printed.
TEST_F(PagePrinting, PageRangeFooterAndNoTotals)
{
    AddBonds(list, 160);
    ASSERT_EQ(ReportPageCount(160), 5);
    std::vector<CRecordingPainter> pages = Print(Job(), 2, 3);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].Count("Page 2 of 3"), 1);
    EXPECT_EQ(pages[1].Count("Page 3 of 3"), 1);
    // Row 39 opens page 2 because page 1 holds 38 rows.
    EXPECT_EQ(RowNumbers(pages[0]).front(), 39);
    for (const auto& page : pages)
        EXPECT_EQ(page.Count("Inventory Totals:"), 0);
}

// A pricing month of 09/2004 gives the legend 8 bullets with "MA" twice. 08/2004 gives 9 bullets
// with "ME" and "MN" and no "MA".
TEST_F(PagePrinting, LegendVariantsFollowThePricingDate)
{
    AddBonds(list, 1);
    ReportJob job = Job();
    const CRecordingPainter a = Print(job).front();
    job.pricingDate = MonthIndex(2004, 8);
    const CRecordingPainter b = Print(job).front();

    EXPECT_EQ(a.ellipses.size(), 8u);
    EXPECT_EQ(b.ellipses.size(), 9u);
    EXPECT_EQ(a.Count("MA"), 2);
    EXPECT_EQ(a.Count("ME") + a.Count("MN"), 0);
    EXPECT_EQ(b.Count("MA"), 0);
    EXPECT_EQ(b.Count("ME"), 1);
    EXPECT_EQ(b.Count("MN"), 1);

    // The legend starts below a horizontal rule at y 4225 that runs from 325 to 6015.
    const std::vector<ReportPoint> rule{{325, 4225}, {6015, 4225}};
    EXPECT_NE(std::find(a.polylines.begin(), a.polylines.end(), rule), a.polylines.end());
    // Line 1 of A: bullet at 1910, circle 30..50 inside it, then "CI" in small bold.
    EXPECT_EQ(a.ellipses.front(), (ReportRect{1940, 4265, 1960, 4285}));
    EXPECT_EQ(a.Drawn("CI").rect, (ReportRect{1990, 4235, 2080, 4315}));
    EXPECT_EQ(a.Drawn("CI").font, (ReportFont{"Arial Bold", 90}));
    EXPECT_EQ(a.Drawn("- bond was ").font, (ReportFont{"Arial", 90}));
    // In the other legend variant, the same note starts at 955.
    EXPECT_EQ(b.Drawn("CI").rect.left, 955);
    // Line 5: "()" raised by 10.
    EXPECT_EQ(a.Drawn("()").rect, (ReportRect{1100, 4545, 1215, 4635}));
}

TEST_F(PagePrinting, KindsChangeColumnsAndTotals)
{
    // Two cashed bonds retired in 05/2003; the 2 × $75.00 gives the $150.00 total checked below.
    AddBonds(list, 2, {.note = "CI", .status = BondStatus::Cashed, .retireDate = MonthIndex(2003, 5)});
    const CRecordingPainter cashed = Print(Job(ReportKind::CashedIn)).front();
    EXPECT_EQ(cashed.Count("Redeemed Bonds Report for 2003"), 1);
    EXPECT_EQ(cashed.Count("File Pricing Date:  09/2004"), 0);
    // The cashed-in report has no pricing-date line, so "Bonds:" moves up to 320 and the column
    // headings to 420..620.
    EXPECT_EQ(cashed.Drawn("Bonds:").rect.top, 320);
    EXPECT_EQ(cashed.Drawn("\nRedeemed Date").rect, (ReportRect{4565, 420, 5725, 620}));
    EXPECT_EQ(cashed.Count("05/2003"), 2);
    EXPECT_EQ(cashed.Count("$150.00"), 1) << "cashed value total";

    const CRecordingPainter active = Print(Job(ReportKind::ActiveInventory)).front();
    // All three active value totals are $0.00 because every bond in the list is cashed.
    EXPECT_EQ(active.Count("$0.00"), 3) << "cashed bonds are not in the active totals";

    // The year-to-date report drops the Rate column, uses a year-to-date interest column and adds
    // that total to the totals block.
    const CRecordingPainter ytd = Print(Job(ReportKind::YearToDateInterest)).front();
    EXPECT_EQ(ytd.Count("\nRate"), 0);
    EXPECT_EQ(ytd.Drawn("Year-to-Date\nInterest").rect, (ReportRect{3915, 520, 4565, 720}));
    EXPECT_EQ(ytd.Drawn("Year-to-Date Interest").rect, (ReportRect{1790, 1120, 2640, 1220}));
    EXPECT_EQ(ytd.Count("$2.50"), 1) << "year-to-date total";
}

TEST_F(PagePrinting, LowerResolutionsScaleAndAccumulateTruncation)
{
    AddBonds(list, 1);
    // At 300 dpi every coordinate halves: 380 becomes 190 and 50 becomes 25.
    const CRecordingPainter half = Print(Job(), 1, 1, 300).front();
    EXPECT_EQ(half.Drawn("Inventory Report").rect, (ReportRect{190, 25, 2980, 100}));
    EXPECT_EQ(half.Drawn("\nNo.").rect, (ReportRect{190, 260, 335, 360}));

    const CRecordingPainter odd = Print(Job(), 1, 1, 203).front();
    // At 203 dpi the scale is about 2.956, so the first left edge is 380 / 2.956 ≈ 128.5, cut to
    // 128. Edges are scaled as running positions, so each cell's left edge must equal the right
    // edge of the cell before it.
    const double scale = 600.0 / 203;
    int left = static_cast<int>(380 / scale);
    for (const char* heading : {"\nNo.", "\nSeries", "\nDenom", "\nSerial Number", "Issue\nDate"}) {
        SCOPED_TRACE(heading);
        const ReportRect rect = odd.Drawn(heading).rect;
        EXPECT_EQ(rect.left, left) << "each cell starts where the previous one ended";
        left = rect.right;
    }
}

TEST_F(PagePrinting, FooterNamesTheSourcesAndGroupsPageNumbers)
{
    list.sourceNames = "Mine.tvx;  Theirs.tvx;  ";
    CRecordingPainter painter;
    // Page numbers of four digits show that both the current page and the page count are grouped
    // with commas.
    ReportPrintInfo info{.minPage = 1, .maxPage = 1300, .fromPage = 1, .toPage = 1300, .currentPage = 1234};
    // The footer is drawn on its own, without PrintReport, using the current page given in info.
    CTallyvestReport report(painter, info, Job());
    report.DrawFooter();
    EXPECT_EQ(painter.Count("Page 1,234 of 1,300"), 1);
    // The source names are drawn unchanged, separators and trailing spaces included.
    EXPECT_EQ(painter.Drawn("Mine.tvx;  Theirs.tvx;  ").layout, TextLayout::LeftSingleLineEllipsis);
}

} // namespace
} // namespace tv
