/*
 * Runs the steps around one report on test documents: PrepareReport fills the active document's
 * report list and names its source, MakeReportJob points a job at that list, and EndReport empties
 * it again. One document is saved with a path and holds three MM bonds; the other is untitled and
 * holds two RR bonds, both priced for January 2005. The same two documents serve every case, so
 * each case must end its report before the next begins.
 */
#include "reports/ReportPreparation.h"
#include "document/TallyvestDoc.h"
#include "engine/Month.h"
#include "tests/reports/ReportBonds.h"
#include "tests/support/TestDocument.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

class Preparation : public ::testing::Test {
protected:
    Preparation()
    {
        saved.SetPathName("/home/me/Savings.tvx");
        saved.SetPricingDateForTest(MonthIndex(2005, 1));
        untitled.SetPricingDateForTest(MonthIndex(2005, 1));
        untitled.SetTitle("Untitled 1");
        test::AddBonds(saved.BondListForTest(), 3);
        test::AddBonds(untitled.BondListForTest(), 2,
                       {.series = "RR", .value = 500, .issuePrice = 500, .denomination = 500});
    }
    test::CTestDocument saved;
    test::CTestDocument untitled;
};

TEST_F(Preparation, FillsTheActiveDocumentsReportListAndNamesItsSource)
{
    CTallyvestDoc* open[] = {&saved, &untitled};
    struct Case {
        CTallyvestDoc* active;
        ReportRequest request;
        int bonds;
        std::string sourceNames;
    };
    // A single source is named by its full path or its title; OpenInventories takes both
    // documents' bonds, 3 + 2 = 5, and names each by file name with a separator after each one.
    const Case cases[] = {
        {&saved, {ReportKind::ActiveInventory, -1, {}}, 3, "/home/me/Savings.tvx"},
        {&untitled, {ReportKind::CurrentIncomeBonds, -1, {}}, 2, "Untitled 1"},
        {&saved, {ReportKind::SelectedBonds, -1, {2}}, 1, "/home/me/Savings.tvx"},
        {&untitled, {ReportKind::OpenInventories, -1, {}}, 5, "Savings.tvx;  Untitled 1;  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sourceNames);
        // Every case here is expected to return 1.
        EXPECT_EQ(PrepareReport(*c.active, open, c.request), 1);
        EXPECT_EQ(c.active->GetReportList().GetCount(), c.bonds);
        EXPECT_EQ(c.active->GetReportList().sourceNames, c.sourceNames);
        const ReportJob job = MakeReportJob(*c.active, c.request, "01/02/2005");
        EXPECT_EQ(job.reportList, &c.active->GetReportList());
        EXPECT_EQ(job.pricingDate, MonthIndex(2005, 1));
        // Ending clears the bonds and zeroes the held value; without it the next case on the same
        // document would start from old contents.
        EndReport(*c.active);
        EXPECT_TRUE(c.active->GetReportList().IsEmpty());
        EXPECT_DOUBLE_EQ(c.active->GetReportList().heldValue, 0.0);
    }
    // The saved document still holds its three bonds and is not marked modified after all four
    // reports.
    EXPECT_EQ(saved.GetBondList().GetCount(), 3);
    EXPECT_FALSE(saved.IsModified()) << "a report never changes the inventory";
}

} // namespace
} // namespace tv
