// Saves a picture of each dialog of the inventory and main menus, for the documentation and for
// looking at them: DialogScreenshots FOLDER (run under a display or xvfb-run).
#include "DialogFixture.h"

#include "ui/dialogs/AdvancedSortDialog.h"
#include "ui/dialogs/CurrentDateDialog.h"
#include "ui/dialogs/EasyInventoryDialog.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/RetireBondDialog.h"
#include "ui/reports/ReportCommands.h"
#include "ui/reports/ReportYearDialog.h"
#include "update/RedemptionValuesDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTimer>

using namespace tv::ui;

namespace {

// Shows the dialog and processes pending events so its layout and painting are done before grab()
// renders it into FOLDER/name.png; hiding it afterwards leaves the screen free for the next
// dialog.
void Save(QWidget& dialog, const QDir& folder, const QString& name)
{
    dialog.show();
    QApplication::processEvents();
    dialog.grab().save(folder.filePath(name + ".png"));
    dialog.hide();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // A fixed font and size make the pictures independent of the desktop's default font.
    QApplication::setFont(QFont("Liberation Sans", 9));
    // Pictures go to the folder named by the first argument, or to the working directory when none
    // is given.
    const QDir folder(argc > 1 ? argv[1] : ".");
    DialogFixture fixture;
    // Row 0 is an Active RR bond with a deferred amount, row 1 a Cashed MM bond with a retire
    // month, and row 2 an MM bond from 05/2026, seven months old at the fixture's 12/2026 pricing.
    fixture.Add("RR", 1000, "05/1990", tv::BondStatus::Active, "", 125.5, "C123456789RR");
    fixture.Add("MM", 100, "03/2003", tv::BondStatus::Cashed, "06/2005", 0, "L987654321MM");
    fixture.Add("MM", 50, "05/2026", tv::BondStatus::Active, "", 0, "Q5555");
    // CEditDialog reads the view's selected row when constructed, so each selection decides which
    // bond the next picture shows.
    fixture.Select({2});
    {
        CEditDialog dialog(fixture.view);
        Save(dialog, folder, "edit-detail");
    }
    fixture.Select({1});
    {
        CEditDialog dialog(fixture.view);
        Save(dialog, folder, "edit-detail-cashed");
    }
    fixture.Select({0});
    {
        CRetireBondDialog dialog(*fixture.view, tv::BondStatus::Cashed);
        Save(dialog, folder, "mark-as-cashed");
    }
    {
        CEasyInventoryDialog dialog(fixture.frame.get(), fixture.view);
        // Ticking the boxes at indexes 2 and 4 puts some choices into the builder's picture.
        dialog.DenominationBox(2)->click();
        dialog.DenominationBox(4)->click();
        Save(dialog, folder, "easy-inventory-builder");
    }
    {
        CAdvancedSortDialog dialog(fixture.Doc());
        Save(dialog, folder, "sort");
    }
    {
        COptionsDialog dialog;
        Save(dialog, folder, "options");
    }
    {
        CCurrentDateDialog dialog;
        Save(dialog, folder, "current-date-notice");
    }
    {
        CReportYearDialog dialog(fixture.Doc().GetBondList(), "CI");
        Save(dialog, folder, "report-year");
    }
    {
        tv::update::CRedemptionValuesDialog dialog;
        Save(dialog, folder, "redemption-values");
    }
    // The print preview of the Active Inventory report, with "Save as PDF" beside Print.
    for (int i = 0; i < 12; ++i)
        fixture.Add("MM", 100, "03/1995", tv::BondStatus::Active, "", 0, "L" + std::to_string(1000 + i) + "EE");
    // PreviewReport opens the preview modally, so the grab is queued before calling it: after 1.5
    // seconds the timer saves whatever modal widget is active and closes it, which lets
    // PreviewReport return; if nothing modal is up by then, no picture is saved.
    QTimer::singleShot(1500, [&folder] {
        if (QWidget* preview = QApplication::activeModalWidget()) {
            preview->grab().save(folder.filePath("print-preview.png"));
            preview->close();
        }
    });
    PreviewReport(*fixture.view, tv::ReportKind::ActiveInventory);
    return 0;
}
