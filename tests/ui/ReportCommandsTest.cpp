/*
 * Tests the report commands: when they are enabled, how the year dialog behaves, and what their
 * previews and prints write. Each test gets a fresh DialogFixture, and init installs
 * CScriptedReportPrintDialogs, which write PDF files into the fixture's folder in place of real
 * print and preview dialogs. cleanup uninstalls these dialogs before the fixture goes. Tests set
 * answers and page ranges on m_print, run commands through the frame, and then read back the job
 * name, the dialog counts and the offered or preset page ranges. PdfPages counts the pages
 * written.
 */
#include "DialogFixture.h"

#include "platform/Settings.h"

#include "tests/support/ScriptedReportPrintDialogs.h"
#include "ui/app/MainFrame.h"
#include "ui/reports/ReportPrintDialogs.h"
#include "ui/reports/ReportYearDialog.h"
#include "ui/shell/CommandIds.h"

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace tv::ui;
using tv::BondStatus;

namespace {

// The number of pages of a PDF file; -1 when it is missing or not a PDF file.
int PdfPages(const QString& path)
{
    // A file that cannot be opened, or that does not start with the PDF signature, gives -1; the
    // tests use this to tell that no output was written.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF"))
        return -1;
    // Counts page objects only: "[^s]" rules out "/Type /Pages", so "/Type /Page/Parent" counts
    // once and "/Type /Pages" not at all.
    return static_cast<int>(QString::fromLatin1(bytes).count(QRegularExpression(R"(/Type\s*/Page[^s])")));
}

} // namespace

class ReportCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_fixture = std::make_unique<DialogFixture>();
        m_print = std::make_unique<CScriptedReportPrintDialogs>();
        // The output paths come from the fixture's folder, so the fixture is built first.
        m_print->printFile = F().dir.filePath("printed.pdf");
        m_print->previewFile = F().dir.filePath("preview.pdf");
        SetReportPrintDialogs(m_print.get());
    }
    void cleanup()
    {
        SetReportPrintDialogs(nullptr);
        m_fixture.reset();
    }

    void enabling_data();
    void enabling();
    void yearList();
    void yearDialogRefusesNoYear();
    void cashedReportAsksForTheYear_data();
    void cashedReportAsksForTheYear();
    void openInventoriesChecks();
    void commandsStartTheirReports_data();
    void commandsStartTheirReports();
    void filePrint_data();
    void filePrint();
    void previewSavesPdf();
    void pageRangeEndsWithItsJob();

private:
    DialogFixture& F() { return *m_fixture; }
    // Adds `count` identical MM $100 bonds issued 03/1995.
    void AddBonds(int count)
    {
        for (int i = 0; i < count; ++i)
            F().Add("MM", 100, "03/1995");
    }
    std::unique_ptr<DialogFixture> m_fixture;
    std::unique_ptr<CScriptedReportPrintDialogs> m_print;
};

void ReportCommandsTest::enabling_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("withSelection");
    QTest::addColumn<bool>("withSecondInventory");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("selected bonds, none selected") << cmd::ReportSelected << false << false << false;
    QTest::newRow("selected bonds") << cmd::ReportSelected << true << false << true;
    QTest::newRow("open inventories, one open") << cmd::ReportOpenInventories << false << false << false;
    QTest::newRow("open inventories, two open") << cmd::ReportOpenInventories << false << true << true;
    QTest::newRow("cashed in, none cashed") << cmd::ReportCashed << false << false << false;
    QTest::newRow("print") << cmd::FilePrint << false << false << true;
}

void ReportCommandsTest::enabling()
{
    QFETCH(int, command);
    QFETCH(bool, withSelection);
    QFETCH(bool, withSecondInventory);
    QFETCH(bool, enabled);
    AddBonds(2);
    if (withSelection)
        F().Select({1});
    // The view is taken before NewInventory, so the context names the first inventory's view
    // whatever a second inventory does to F().view.
    CTallyvestView* view = F().view;
    if (withSecondInventory)
        F().NewInventory();
    CommandContext context{F().frame.get(), view};
    QCOMPARE(F().frame->Commands().State(command, context).enabled, enabled);
}

void ReportCommandsTest::yearList()
{
    // Two distinct cashed years (2003 and 2005) and one exchanged year (2001): the "CI" list holds
    // only cashed years, sorted ascending, with the latest selected.
    F().Add("MM", 100, "03/1995", BondStatus::Cashed, "06/2005");
    F().Add("MM", 100, "03/1995", BondStatus::Cashed, "06/2003");
    F().Add("MM", 100, "03/1995", BondStatus::Cashed, "09/2003");
    F().Add("MM", 100, "03/1995", BondStatus::Exchanged, "01/2001");
    CReportYearDialog dialog(F().Doc().GetBondList(), "CI");
    QCOMPARE(dialog.windowTitle(), QString("Bonds Cashed In Report Date"));
    QCOMPARE(dialog.YearList()->count(), 2);
    QCOMPARE(dialog.YearList()->itemText(0), QString("2003"));
    QCOMPARE(dialog.YearList()->currentText(), QString("2005"));
    CReportYearDialog exchanged(F().Doc().GetBondList(), "EX");
    QCOMPARE(exchanged.windowTitle(), QString("Bonds Exchanged Report Date"));
    QCOMPARE(exchanged.YearList()->currentText(), QString("2001"));
}

void ReportCommandsTest::yearDialogRefusesNoYear()
{
    // With no cashed bonds the year list is empty; accepting then shows "Invalid Year" and leaves
    // the dialog unaccepted (result 0) with Year() at -1.
    CReportYearDialog dialog(F().Doc().GetBondList(), "CI");
    dialog.accept();
    QCOMPARE(F().Captions(), std::vector<std::string>{"Invalid Year"});
    QCOMPARE(F().LastText(), std::string("Please choose a year."));
    QCOMPARE(dialog.Year(), -1);
    QCOMPARE(dialog.result(), 0);
}

void ReportCommandsTest::cashedReportAsksForTheYear_data()
{
    QTest::addColumn<bool>("chooseYear");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void ReportCommandsTest::cashedReportAsksForTheYear()
{
    QFETCH(bool, chooseYear);
    F().Add("MM", 100, "03/1995", BondStatus::Cashed, "06/2005");
    // The handler answers the year dialog once RunCommand opens it; OK keeps the preselected 2005.
    WhenModal<CReportYearDialog>([chooseYear](CReportYearDialog& dialog) {
        if (chooseYear)
            dialog.accept();
        else
            dialog.reject();
    });
    F().frame->RunCommand(cmd::ReportCashed);
    // The job carries the report's title: the cashed report of the chosen year.
    QCOMPARE(m_print->jobName, chooseYear ? QString("Redeemed Bonds Report for 2005") : QString());
    QCOMPARE(m_print->previewsShown, chooseYear ? 1 : 0);
    QCOMPARE(PdfPages(m_print->previewFile), chooseYear ? 1 : -1);
    // The report list is empty after the preview, so the preview does not leave a report in the
    // document.
    QVERIFY(F().Doc().GetReportList().IsEmpty());
}

void ReportCommandsTest::openInventoriesChecks()
{
    AddBonds(1);
    CTallyvestView* second = F().NewInventory();
    QVERIFY(second);
    std::string errorText;
    // The second inventory is priced for 01/2020 while the first keeps its own date, so the report
    // across open inventories is refused.
    QVERIFY(second->GetDocument().SetPricingDate(tv::MonthIndex(2020, 1), errorText) ==
            tv::CTallyvestDoc::PricingChange::Repriced);
    F().frame->RunCommand(cmd::ReportOpenInventories);
    QCOMPARE(F().Captions(), std::vector<std::string>{"Mismatched Redemption Dates"});
    QCOMPARE(m_print->previewsShown, 0);

    // Earlier prompts are cleared so the next check sees only those from the second run.
    F().tables.prompt.Clear();
    QVERIFY(second->GetDocument().SetPricingDate(F().Doc().GetPricingDate(), errorText) ==
            tv::CTallyvestDoc::PricingChange::Repriced);
    F().frame->RunCommand(cmd::ReportOpenInventories);
    QVERIFY(F().tables.prompt.shown().empty());
    QCOMPARE(m_print->previewsShown, 1);
}

void ReportCommandsTest::commandsStartTheirReports_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("report");
    QTest::newRow("print preview") << cmd::FilePrintPreview << "Inventory Report";
    QTest::newRow("active inventory") << cmd::ReportActive << "Inventory Report";
    QTest::newRow("year-to-date interest") << cmd::ReportYearToDate << "Interest Report";
    QTest::newRow("accrual bonds") << cmd::ReportAccrual << "Accrual Bonds Report";
    // A command with no report behind it runs no job, so the job name stays empty.
    QTest::newRow("not a report") << 32822 << "";
}

// Each command previews the report it names, whatever report ran before it.
void ReportCommandsTest::commandsStartTheirReports()
{
    QFETCH(int, command);
    QFETCH(QString, report);
    AddBonds(1);
    // A report runs first and the job name is then cleared, so the check sees only the job started
    // by the command under test.
    F().frame->RunCommand(cmd::ReportAccrual);
    QCOMPARE(m_print->jobName, QString("Accrual Bonds Report"));
    m_print->jobName.clear();
    F().frame->RunCommand(command);
    QCOMPARE(m_print->jobName, report);
}

void ReportCommandsTest::filePrint_data()
{
    QTest::addColumn<int>("bonds");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pages");
    // A from and to of 0 print the whole report: 30 bonds fit with their totals on one page, and a
    // 31st pushes the totals onto a second page.
    QTest::newRow("one page") << 30 << true << 0 << 0 << 1;
    QTest::newRow("totals on a page of their own") << 31 << true << 0 << 0 << 2;
    QTest::newRow("page 2 of 3") << 70 << true << 2 << 2 << 1;
    // When the print dialog is answered no, no file is written, so the count is -1.
    QTest::newRow("cancelled") << 3 << false << 0 << 0 << -1;
}

void ReportCommandsTest::filePrint()
{
    QFETCH(int, bonds);
    QFETCH(bool, answer);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pages);
    AddBonds(bonds);
    m_print->printAnswer = answer;
    m_print->printFrom = from;
    m_print->printTo = to;
    F().frame->RunCommand(cmd::FilePrint);
    QCOMPARE(m_print->jobName, QString("Inventory Report"));
    QCOMPARE(m_print->printDialogsShown, 1);
    // The page count offered in the print dialog: 1 up to 30 bonds, 2 for 31 to 38, and 3 above
    // 38, so 70 bonds offer 3.
    QCOMPARE(m_print->offeredPages, bonds > 38 ? 3 : bonds > 30 ? 2 : 1);
    QCOMPARE(PdfPages(m_print->printFile), pages);
    QVERIFY(F().Doc().GetReportList().IsEmpty());
}

void ReportCommandsTest::previewSavesPdf()
{
    AddBonds(40);
    m_print->saveFromPreview = true;
    // The name is given without an extension; the saved file gets ".pdf" added.
    const QString saved = F().dir.filePath("copy");
    F().dialogs.SetNextFileName(saved);
    F().frame->RunCommand(cmd::FilePrintPreview);
    QCOMPARE(m_print->previewsShown, 1);
    QCOMPARE(PdfPages(m_print->previewFile), 2);
    QCOMPARE(PdfPages(saved + ".pdf"), 2);
    QVERIFY(F().tables.prompt.shown().empty());
}

void ReportCommandsTest::pageRangeEndsWithItsJob()
{
    // Pages 2 to 3 of a three-page report, then a preview and another print of the same report,
    // then a print of a one-page report.
    AddBonds(70);
    m_print->printFrom = 2;
    m_print->printTo = 3;
    F().frame->RunCommand(cmd::FilePrint);
    // Pages 2 to 3 of the three-page report print 2 pages, while the preview that follows still
    // shows all 3.
    QCOMPARE(PdfPages(m_print->printFile), 2);
    F().frame->RunCommand(cmd::FilePrintPreview);
    QCOMPARE(PdfPages(m_print->previewFile), 3);
    m_print->printFrom = 0;
    m_print->printTo = 0;
    F().frame->RunCommand(cmd::FilePrint);
    // The next print offers the whole range 1 to 3, so the earlier range was not kept after its
    // own job.
    QCOMPARE(m_print->presetRange, std::make_pair(1, 3));
    QCOMPARE(PdfPages(m_print->printFile), 3);
    m_print->printFrom = 2;
    m_print->printTo = 3;
    F().frame->RunCommand(cmd::FilePrint);
    F().Select({0});
    F().frame->RunCommand(cmd::ReportSelected); // the bonds selected in the list: one page
    // A one-bond report of the selection previews one page, so the 2 to 3 range from the print
    // before it is not applied to it.
    QCOMPARE(PdfPages(m_print->previewFile), 1);
}

QTEST_MAIN(ReportCommandsTest)
#include "ReportCommandsTest.moc"
