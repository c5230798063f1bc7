// What assistive technology reads from the program's widgets, through Qt's accessibility
// interfaces (the same ones the accessibility bus serves): every control that takes the focus has
// a name, two alike controls are told apart, headings are headings, menu items carry their name
// without the shortcut, and no field out of sight takes the focus. (What the accessibility bus
// carries, focus events included, is checked over the bus itself by x11/accessibility_test.sh.)
#include "DialogFixture.h"

#include "controls/AccessibleFactories.h"
#include "controls/OXSeparator.h"
#include "ui/app/ProgressDialog.h"
#include "ui/inventory/BondTableModel.h"
#include "ui/inventory/LegendBar.h"
#include "ui/reports/ReportPreview.h"
#include "ui/shell/CommandIds.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <map>
#include <tuple>

using namespace tv::ui;

namespace {

// Checks what assistive technology reads from the program's widgets by querying Qt's accessibility
// interfaces. The widgets come from the main window, its dialogs, menus, legend bar, report
// preview and Qt's file dialog. Most tests build a fresh `DialogFixture`, add bonds and set a
// pricing date where needed, then inspect names, descriptions, roles and focus movement.
// `NamingFaults` and `TabStopFaults` gather every problem as one text line each, so a comparison
// with an empty list reports all faults at once. `Text` returns an empty string when a widget has
// no accessible interface, so a missing interface shows up as a failed name comparison.
QString Text(QObject* object, QAccessible::Text text)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(text) : QString();
}

// Every control of `window` that Tab or a click can focus, as assistive technology lists them:
// each must have a name, and two with the same name and role must differ in description. Returns
// what is wrong, one line each.
QStringList NamingFaults(QWidget& window)
{
    // Maps each (name, role, description) to the widgets that share it. An entry with more than
    // one widget is a set of controls a screen reader cannot tell apart.
    QStringList faults;
    std::map<std::tuple<QString, int, QString>, QStringList> alike;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Skips widgets that never take focus, are hidden within `window`, or pass focus to a
        // proxy. The proxy is checked on its own.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&window) || widget->focusProxy())
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        // The accessible state can still report a widget as invisible or not focusable after the
        // widget checks pass.
        if (!iface || iface->state().invisible || !iface->state().focusable)
            continue;
        // A combo box's own list and a scroll area's viewport are parts of their control.
        if (iface->role() == QAccessible::List && qobject_cast<QWidget*>(widget->parent()) &&
            widget->parentWidget()->inherits("QComboBox"))
            continue;
        // Class and object name identify the widget in the fault text.
        const QString what = QString("%1 \"%2\"").arg(widget->metaObject()->className(), widget->objectName());
        const QString name = iface->text(QAccessible::Name).trimmed();
        // Trimming makes a name of only spaces count as missing.
        if (name.isEmpty())
            faults << what + " has no name";
        else
            alike[{name, iface->role(), iface->text(QAccessible::Description)}] << what;
    }
    // For example, two line edits both named "Price", with the same role and description, produce
    // one line listing both widgets.
    for (const auto& [key, widgets] : alike)
        if (widgets.size() > 1)
            faults << QString("\"%1\" names %2 alike controls: %3")
                          .arg(std::get<0>(key))
                          .arg(widgets.size())
                          .arg(widgets.join(", "));
    return faults;
}

// A group of radio buttons with a checked one is one Tab stop, on that one.
QStringList TabStopFaults(QWidget& window)
{
    QStringList faults;
    // A group with nothing checked is skipped, since Tab has no single button to land on.
    for (QButtonGroup* group : window.findChildren<QButtonGroup*>()) {
        if (!group->checkedButton())
            continue;
        // Testing the `TabFocus` bit also catches `StrongFocus`, which includes it.
        for (QAbstractButton* button : group->buttons())
            if (button != group->checkedButton() && (button->focusPolicy() & Qt::TabFocus))
                faults << "Tab stops on the unchecked \"" + button->text() + "\"";
    }
    return faults;
}

} // namespace

// Qt Test runs each private slot as a test. The `_data` slot feeds rows to the slot of the same
// name.
class AccessibleNamesTest : public QObject {
    Q_OBJECT
private slots:
    void mainWindowFieldsAreNamedByTheirLabels_data();
    void mainWindowFieldsAreNamedByTheirLabels();
    void everyFocusableControlIsNamedAndToldApart();
    void groupCaptionsAreHeadings();
    void menuItemsAreNamedWithoutTheirShortcut();
    void listHeadersAndNoteCellsReadWell();
    void noHiddenFieldTakesTheFocus();
    void fileDialogBoxesAreNamedByTheirLabels();
    void closedProgressWindowLeavesNoWindow();
    void legendButtonsAreNamedAndAnnounceTheEntry();
    void f6TakesTheFocusToTheLegendAndBack();
};

// Columns are the object name, the expected accessible name and the expected description. The
// description names the group, so "Deferred Interest" in "Add a Bond" and in "Inventory Totals"
// are told apart.
void AccessibleNamesTest::mainWindowFieldsAreNamedByTheirLabels_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("pricing date") << "PricingDate"
                                  << "Price for"
                                  << "Pricing Date";
    QTest::newRow("series, not its value") << "Series"
                                           << "Series"
                                           << "Add a Bond";
    QTest::newRow("denomination, not its value") << "Denomination"
                                                 << "Denomination"
                                                 << "Add a Bond";
    QTest::newRow("deferred interest of the entry") << "DeferredInterest"
                                                    << "Deferred Interest"
                                                    << "Add a Bond";
    QTest::newRow("serial number") << "SerialNumber"
                                   << "Serial Number"
                                   << "Add a Bond";
    QTest::newRow("issue date") << "IssueDate"
                                << "Issue Date"
                                << "Add a Bond";
    QTest::newRow("bond list") << "BondList"
                               << "Inventory"
                               << "Inventory";
    QTest::newRow("bonds total") << "TotalBonds"
                                 << "Bonds"
                                 << "Inventory Totals";
    QTest::newRow("deferred interest total") << "TotalDeferred"
                                             << "Deferred Interest"
                                             << "Inventory Totals";
    QTest::newRow("price total") << "TotalPrice"
                                 << "Price"
                                 << "Inventory Totals";
    QTest::newRow("interest total") << "TotalInterest"
                                    << "Interest"
                                    << "Inventory Totals";
    QTest::newRow("value total") << "TotalValue"
                                 << "Value"
                                 << "Inventory Totals";
}

// The bond list is reached through `List()` rather than by object name.
void AccessibleNamesTest::mainWindowFieldsAreNamedByTheirLabels()
{
    QFETCH(QString, object);
    QFETCH(QString, name);
    QFETCH(QString, description);
    DialogFixture fixture;
    QWidget* widget =
        object == "BondList" ? static_cast<QWidget*>(fixture.view->List()) : fixture.view->findChild<QWidget*>(object);
    QVERIFY2(widget, qPrintable(object));
    QCOMPARE(Text(widget, QAccessible::Name), name);
    QCOMPARE(Text(widget, QAccessible::Description), description);
}

// Two MM bonds, one cashed, and a pricing date give the view rows and a selection, so the commands
// below are enabled and open their dialogs.
void AccessibleNamesTest::everyFocusableControlIsNamedAndToldApart()
{
    DialogFixture fixture;
    fixture.tables.WriteMMRows(tv::MonthIndex(1995, 3), tv::MonthIndex(2004, 6), 20.00, 19.50);
    QCOMPARE(fixture.Add("MM", 50, "03/1995"), std::string());
    QCOMPARE(fixture.Add("MM", 100, "03/1995", tv::BondStatus::Cashed, "01/2000"), std::string());
    fixture.SetPricingDate("06/2004");
    QCOMPARE(NamingFaults(*fixture.view), QStringList());
    QCOMPARE(NamingFaults(*fixture.frame->findChild<CLegendBar*>()), QStringList());

    const std::pair<int, const char*> commands[] = {
        {cmd::EditDetail, "Edit Detail"},
        {cmd::MarkCashed, "Mark as Cashed"},
        {cmd::Sort, "Sort"},
        {cmd::EasyInventory, "Easy Inventory Builder"},
        {cmd::RedemptionValues, "Redemption Values"},
        {cmd::Options, "Options"},
        {32815, "Reports > Bonds Cashed In"},
    };
    for (const auto& [command, name] : commands) {
        // Reselecting and refreshing command states before each trigger keeps the action enabled
        // after the previous dialog closed.
        fixture.Select({0});
        fixture.frame->UpdateCommandStates();
        QStringList faults;
        QString firstAfterAutomatic;
        // The handler is installed before the trigger because the modal dialog blocks it. Faults
        // are stored and checked after `reject()` lets `trigger()` return.
        WhenModal<QDialog>([&](QDialog& dialog) {
            faults = NamingFaults(dialog) + TabStopFaults(dialog);
            // Down the Redemption Values dialog as it reads: the server field after the button
            // above it.
            if (auto* automatic = dialog.findChild<QWidget*>("automaticUpdate")) {
                // Walks the focus chain past widgets that Tab skips, stopping if it comes back
                // round to the start.
                QWidget* next = automatic->nextInFocusChain();
                while (next != automatic && !(next->focusPolicy() & Qt::TabFocus))
                    next = next->nextInFocusChain();
                firstAfterAutomatic = next->objectName();
            }
            dialog.reject();
        });
        fixture.frame->Action(command)->trigger();
        QVERIFY2(faults.isEmpty(), qPrintable(QString(name) + ": " + faults.join("; ")));
        if (command == cmd::RedemptionValues)
            QCOMPARE(firstAfterAutomatic, QString("updateServer"));
    }

    CReportPreview preview(3, [](QPainter&, int) {});
    preview.show();
    // The report preview is a separate window, so it is checked on its own.
    QCOMPARE(NamingFaults(preview), QStringList());
}

void AccessibleNamesTest::groupCaptionsAreHeadings()
{
    // A separator with text reads as a heading. One without text stays a plain separator.
    COXSeparator heading("Sort Criteria 2");
    COXSeparator line;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&heading);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Heading);
    QCOMPARE(iface->text(QAccessible::Name), QString("Sort Criteria 2"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&line)->role(), QAccessible::Separator);
}

void AccessibleNamesTest::menuItemsAreNamedWithoutTheirShortcut()
{
    DialogFixture fixture;
    int shortcuts = 0;
    for (QMenu* menu : fixture.frame->menuBar()->findChildren<QMenu*>()) {
        // Emitting `aboutToShow` first means any items a menu builds in response are there to
        // inspect.
        emit menu->aboutToShow();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(iface);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* item = iface->child(i);
            const QString name = item->text(QAccessible::Name);
            // A tab in the name would mean the shortcut text is read as part of the name. The
            // shortcut belongs in `Accelerator` instead.
            QVERIFY2(!name.contains('\t'), qPrintable(name));
            if (name == "Delete" || name == "Undo") {
                QVERIFY2(!item->text(QAccessible::Accelerator).isEmpty(), qPrintable(name));
                ++shortcuts;
            }
        }
    }
    // Both "Delete" and "Undo" must have been found, each with a shortcut.
    QCOMPARE(shortcuts, 2);
}

void AccessibleNamesTest::listHeadersAndNoteCellsReadWell()
{
    DialogFixture fixture;
    fixture.tables.WriteMMRows(tv::MonthIndex(1995, 3), tv::MonthIndex(2004, 6), 20.00, 19.50);
    QCOMPARE(fixture.Add("MM", 50, "03/1995"), std::string());
    fixture.SetPricingDate("06/2004");
    CBondTableModel* model = fixture.view->List()->Model();
    for (int column = 0; column < model->columnCount(); ++column) {
        // Column titles must be non-empty and on one line when read as text.
        const QString title = model->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
        QVERIFY2(!title.isEmpty() && !title.contains('\n'), qPrintable(title));
    }
    const QModelIndex note = model->index(0, tv::SortNote);
    const QString explanation = model->data(note, Qt::ToolTipRole).toString();
    QVERIFY(!explanation.isEmpty());
    // The note cell's spoken description is the same explanation as its tooltip.
    QCOMPARE(model->data(note, Qt::AccessibleDescriptionRole).toString(), explanation);
}

void AccessibleNamesTest::noHiddenFieldTakesTheFocus()
{
    DialogFixture fixture;
    // Focus only moves inside an active window, so the test waits for activation first.
    fixture.frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.frame.get()));
    // Every field of the form is where it can be seen: none out of sight takes the focus on its
    // way somewhere else (assistive technology would announce it last).
    for (auto* field : fixture.view->findChildren<QLineEdit*>())
        QVERIFY2(fixture.view->rect().contains(field->geometry()), qPrintable(field->objectName()));
    // Tab from the empty issue date goes on to the list; a bond added by the issue date's last
    // digit leaves the focus where the next bond starts.
    auto* issueDate = fixture.view->findChild<QLineEdit*>("IssueDate");
    const std::tuple<const char*, const char*, QWidget*> cases[] = {
        {"Tab from the empty issue date", "\t", fixture.view->List()},
        {"the last digit adds the bond", "012020", issueDate}};
    // The issue date is refocused before each case, so each starts from the same field.
    for (const auto& [name, keys, focus] : cases) {
        issueDate->setFocus();
        QTRY_VERIFY(issueDate->hasFocus());
        QTest::keyClicks(issueDate, keys);
        QVERIFY2(QApplication::focusWidget() == focus, name);
    }
    // Only the second case adds a bond. Tab on an empty date adds nothing.
    QCOMPARE(fixture.Doc().GetBondList().GetCount(), 1);
}

void AccessibleNamesTest::fileDialogBoxesAreNamedByTheirLabels()
{
    // The import and export dialogs are Qt's own file dialog: its boxes ("Look in", "Files of
    // type") have labels in another frame of the dialog.
    InstallAccessibleFactories();
    QFileDialog dialog(nullptr, "Open");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({"CSV Files (*.csv)", "Quotewell Files (*.htm)"});
    dialog.show();
    const QList<QComboBox*> boxes = dialog.findChildren<QComboBox*>();
    QVERIFY(!boxes.isEmpty());
    // A name equal to the box's current text would mean the box is read by its value, not its
    // label.
    for (QComboBox* box : boxes)
        if (box->isVisible())
            QVERIFY2(Text(box, QAccessible::Name) != box->currentText(), qPrintable(box->currentText()));
}

void AccessibleNamesTest::closedProgressWindowLeavesNoWindow()
{
    DialogFixture fixture;
    CProgressDialog progress;
    progress.Open("Updating Inventory - Please Wait...", 10, nullptr);
    QVERIFY(progress.IsOpen());
    progress.Close();
    // After `Close()`, no top-level widget named "ProgressWindow" may remain.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(window->objectName() != "ProgressWindow");
}

void AccessibleNamesTest::legendButtonsAreNamedAndAnnounceTheEntry()
{
    CLegendBar bar;
    for (QToolButton* button : {bar.PreviousButton(), bar.NextButton()}) {
        // Both buttons must be reachable by Tab, and their descriptions must not tell the user to
        // click.
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        QVERIFY(!Text(button, QAccessible::Description).contains("Click"));
    }
    QCOMPARE(Text(bar.PreviousButton(), QAccessible::Name), QString("Previous note description"));
    QCOMPARE(Text(bar.NextButton(), QAccessible::Name), QString("Next note description"));
    bar.NextButton()->click();
    // After moving to an entry, the button's description is that entry's text.
    QCOMPARE(Text(bar.NextButton(), QAccessible::Description), CLegendBar::EntryText(1));
}

void AccessibleNamesTest::f6TakesTheFocusToTheLegendAndBack()
{
    DialogFixture fixture;
    fixture.frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.frame.get()));
    fixture.view->FocusFirstControl();
    QTRY_VERIFY(fixture.view->isAncestorOf(QApplication::focusWidget()));
    auto* legend = fixture.frame->findChild<CLegendBar*>();
    // Shift+F6 from the form moves to the legend's Previous button. F6 returns to the pricing date
    // field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), legend->PreviousButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("PricingDate"));
}

QTEST_MAIN(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
