/*
 * Writes real PDF files from a report job and checks the raw bytes. The fixture makes a folder
 * named by process and a 40-bond list, and prices an ActiveInventory job for January 2005. Tests
 * write page ranges, count page objects in the file text and check the page box, the failure paths
 * and how face names become Qt fonts.
 */
#include "engine/Month.h"
#include "reports/ReportContent.h"
#include "reports/qt/HeadlessGui.h"
#include "reports/qt/QtReportPainter.h"
#include "reports/qt/ReportPdfWriter.h"
#include "tests/reports/ReportBonds.h"

#include <QFontInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace tv {
namespace {

class PdfOutput : public ::testing::Test {
protected:
    PdfOutput()
    {
        // The process number keeps folders of test runs in parallel apart; the destructor removes
        // the folder with all it holds.
        directory = std::filesystem::temp_directory_path() / ("tallyvest-pdf-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        test::AddBonds(list, 40);
    }
    ~PdfOutput() override { std::filesystem::remove_all(directory); }

    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int PageCount(const std::string& pdf)
    {
        // The character after Page must not be s, so the /Pages tree node is not counted as a
        // page.
        static const std::regex page("/Type\\s*/Page[^s]");
        return static_cast<int>(
            std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
    }

    CHeadlessGui gui;
    std::filesystem::path directory;
    CBondList list;
    ReportJob job{ReportKind::ActiveInventory, &list, MonthIndex(2005, 1), -1, "01/02/2005"};
};

TEST_F(PdfOutput, WritesLandscapeLetterPages)
{
    std::string error;
    const auto path = directory / "report.pdf";
    // A range up to 99 covers every page; the count must still equal ReportPageCount(40), which is
    // 2.
    ASSERT_TRUE(WriteReportPdf(path, job, 1, 99, error)) << error;
    const std::string pdf = Read(path);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(PageCount(pdf), ReportPageCount(40));
    // 792 by 612 points at 72 points per inch is letter paper turned on its side.
    EXPECT_TRUE(std::regex_search(pdf, std::regex("/MediaBox \\[0 0 792(\\.0*)? 612(\\.0*)?\\]"))) << "11 x 8.5 inches";

    ASSERT_TRUE(WriteReportPdf(path, job, 2, 2, error)) << error;
    EXPECT_EQ(PageCount(Read(path)), 1) << "the file is replaced by the new range";
}

TEST_F(PdfOutput, UnwritableFolderFailsAndLeavesNothing)
{
    std::string error;
    const auto path = directory / "missing" / "report.pdf";
    // The message must name the file, and no partial file may be left.
    EXPECT_FALSE(WriteReportPdf(path, job, 1, 1, error));
    EXPECT_NE(error.find("report.pdf"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));

    const auto outside = directory / "outside.pdf";
    // A range that starts past the last page fails instead of writing an empty file.
    EXPECT_FALSE(WriteReportPdf(outside, job, 3, 4, error)) << "40 bonds make 2 pages";
    EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(PdfOutput, BoldFaceNamesMapToTheFamilyInBold)
{
    struct Case {
        const char* face;
        bool bold;
    };
    for (const Case& c : {Case{"Arial", false}, Case{"Arial Bold", true}}) {
        SCOPED_TRACE(c.face);
        // The size is given in tenths of a point: 90 becomes 9.0.
        const QFont font = ReportQFont({c.face, 90});
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.0);
        const QString family = QFontInfo(font).family();
        // Either the family itself or Liberation Sans is accepted, whichever the system's font
        // lookup resolves Arial to.
        EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
        EXPECT_EQ(QFontInfo(font).bold(), c.bold);
    }
}

} // namespace
} // namespace tv
