// Every command that opens a dialog, run the way a user runs it: through its menu action in a
// main window with an inventory open. A command left unwired, or wired to the wrong dialog,
// fails here.
#include "DialogFixture.h"

#include "ui/shell/CommandIds.h"

#include <QAction>
#include <QDialog>
#include <QTest>

using namespace tv::ui;

class MenuDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void everyDialogCommandOpensItsDialog();
};

void MenuDialogsTest::everyDialogCommandOpensItsDialog()
{
    struct Case {
        int command;
        const char* name;
        const char* dialogClass;
    };
    const Case cases[] = {
        {cmd::EditDetail, "Bond > Detail", "tv::ui::CEditDialog"},
        {cmd::MarkCashed, "Bond > Mark Cashed", "tv::ui::CRetireBondDialog"},
        {cmd::MarkExchanged, "Bond > Mark Exchanged", "tv::ui::CRetireBondDialog"},
        {cmd::Sort, "Bond > Sort", "tv::ui::CAdvancedSortDialog"},
        {cmd::EasyInventory, "Tools > Easy Inventory Builder", "tv::ui::CEasyInventoryDialog"},
        {cmd::RedemptionValues, "Tools > Redemption Values", "tv::update::CRedemptionValuesDialog"},
        {cmd::Options, "Tools > Options", "tv::ui::COptionsDialog"},
        {32815, "Reports > Bonds Cashed In", "tv::ui::CReportYearDialog"},
    };
    DialogFixture fixture;
    // Priced from a real row before bonds stopped being exchanged, so that every Bond command is open.
    fixture.tables.WriteMMRows(tv::MonthIndex(1995, 3), tv::MonthIndex(2004, 6), 20.00, 19.50);
    QCOMPARE(fixture.Add("MM", 50, "03/1995"), std::string());
    QCOMPARE(fixture.Add("MM", 100, "03/1995", tv::BondStatus::Cashed, "01/2000"), std::string());
    fixture.SetPricingDate("06/2004");
    for (const Case& c : cases) {
        fixture.Select({0});
        fixture.frame->UpdateCommandStates();
        QAction* action = fixture.frame->Action(c.command);
        QVERIFY2(action, c.name);
        QVERIFY2(action->isEnabled(), c.name);
        QString opened;
        WhenModal<QDialog>([&opened](QDialog& dialog) {
            opened = dialog.metaObject()->className();
            dialog.reject();
        });
        action->trigger();
        QVERIFY2(opened == c.dialogClass, qPrintable(QString("%1 opened \"%2\"").arg(c.name, opened)));
        QVERIFY2(fixture.tables.prompt.shown().empty(), c.name); // no placeholder, no refusal
    }
}

QTEST_MAIN(MenuDialogsTest)
#include "MenuDialogsTest.moc"
