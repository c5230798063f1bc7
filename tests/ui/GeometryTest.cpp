// Every text of the inventory window and its dialogs fits its control at the desktop font sizes
// people use, and every window stays on the screen. Run at 1x, 1.5x and 2x (QT_SCALE_FACTOR).
#include "DialogFixture.h"

#include "controls/Contrast.h"
#include "controls/DesktopFont.h"
#include "controls/OXNumericEdit.h"
#include "controls/OXSeparator.h"
#include "controls/Placement.h"
#include "tests/support/ModalWatch.h"
#include "ui/dialogs/AdvancedSortDialog.h"
#include "ui/dialogs/CurrentDateDialog.h"
#include "ui/dialogs/EasyInventoryDialog.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/RetireBondDialog.h"
#include "ui/history/ValueHistoryWindow.h"
#include "ui/inventory/ChildFrame.h"
#include "ui/inventory/TallyvestListCtrl.h"
#include "ui/planning/CashInPlanWindow.h"
#include "ui/planning/SinceSummaryWindow.h"
#include "ui/reports/ReportPrintDialogs.h"
#include "ui/reports/ReportYearDialog.h"
#include "ui/shell/HelpWindow.h"
#include "ui/shell/Pictures.h"
#include "update/RedemptionValuesDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextBrowser>

#include <cmath>

using namespace tv::ui;

namespace {

// Strips mnemonic ampersands and keeps doubled ones as one: "&Save && Close" becomes "&Save \x01
// Close", then "Save \x01 Close", then "Save & Close".
QString Plain(QString text)
{
    return text.replace("&&", "\x01").remove('&').replace("\x01", "&");
}

// Why a control's text does not fit it, or an empty text when it does.
QString Misfit(const QWidget* widget)
{
    // The widget's own font is used, so the point size set by textsFit is what gets measured.
    const QFontMetrics metrics(widget->font());
    const QSize size = widget->size();
    // Returns empty when both needs fit, else a reason such as "needs 120x18, has 100x18".
    const auto tooSmall = [&](int width, int height) -> QString {
        if (width <= size.width() && height <= size.height())
            return {};
        return QStringLiteral("needs %1x%2, has %3x%4").arg(width).arg(height).arg(size.width()).arg(size.height());
    };
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // Empty labels and labels showing a pixmap have no text to measure.
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        if (label->wordWrap())
            return tooSmall(0, label->heightForWidth(size.width()));
        // Plain-text labels are measured as they are; other formats are measured with mnemonic
        // ampersands removed.
        const QString text = label->textFormat() == Qt::PlainText ? label->text() : Plain(label->text());
        int width = 0;
        // Width is the widest line; height is one line height per line, so two lines need twice
        // metrics.height().
        for (const QString& line : text.split('\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
        return tooSmall(width + 2 * label->margin() + 2 * label->frameWidth(),
                        metrics.height() * static_cast<int>(text.count('\n') + 1));
    }
    // Checkboxes and radio buttons need the indicator plus its gap, taken from the style for the
    // kind at hand, plus the text.
    if (const auto* box = qobject_cast<const QCheckBox*>(widget); box || qobject_cast<const QRadioButton*>(widget)) {
        const auto* button = static_cast<const QAbstractButton*>(widget);
        const bool radio = !box;
        const int indicator =
            widget->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth);
        const int spacing =
            widget->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing);
        return tooSmall(indicator + spacing + metrics.horizontalAdvance(Plain(button->text())), metrics.height());
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return tooSmall(metrics.horizontalAdvance(Plain(button->text())) + 8, metrics.height() + 4);
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        // An edit with neither text nor placeholder is checked only for height.
        if (edit->text().isEmpty() && edit->placeholderText().isEmpty())
            return tooSmall(0, metrics.height() + 2);
        return tooSmall(metrics.horizontalAdvance(edit->text()) + 6, metrics.height() + 2);
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        // The style's edit field of the combo, not the whole combo, is where items are drawn, and
        // every item must fit that field.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
        if (widest > field.width() || metrics.height() > field.height())
            return QStringLiteral("items need %1x%2, field has %3x%4")
                .arg(widest)
                .arg(metrics.height())
                .arg(field.width())
                .arg(field.height());
        return {};
    }
    if (const auto* separator = qobject_cast<const COXSeparator*>(widget))
        return tooSmall(metrics.horizontalAdvance(separator->GetCaption()), metrics.height());
    // Any other kind of widget is not checked.
    return {};
}

// Checks every shown control under `root`; inside a dialog, also that it lies within the dialog.
void CheckControls(QWidget* root, bool insideRoot)
{
    // findChildren searches the whole tree; widgets hidden under root, or belonging to another
    // window opened from it, are skipped.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root) || widget->window() != root->window())
            continue;
        const QString name = widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName() + " \"" +
                             widget->property("text").toString() + "\"";
        const QString misfit = Misfit(widget);
        QVERIFY2(misfit.isEmpty(), qPrintable(root->objectName() + ": " + name + ": " + misfit));
        // Only direct children are checked for lying inside, since a widget's geometry is in its
        // parent's coordinates.
        if (insideRoot && widget->parentWidget() == root) {
            QVERIFY2(root->rect().contains(widget->geometry()),
                     qPrintable(root->objectName() + ": " + name + " reaches outside the window"));
        }
    }
}

// The dialog's caption is not cut short in its title bar (the icon and buttons of the bar need some 60
// pixels at least).
void CheckTitle(QWidget* dialog)
{
    // The title bar's font is taken to be the application font in bold.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int needed = metrics.horizontalAdvance(dialog->windowTitle()) + 60;
    QVERIFY2(dialog->width() >= needed,
             qPrintable(dialog->windowTitle() +
                        QStringLiteral(": %1 wide, the title needs %2").arg(dialog->width()).arg(needed)));
}

// Why a window, frame and title bar included, or one of its command buttons cannot all be seen
// on the screen's free area; an empty text when they can.
QString OffScreen(QWidget* window)
{
    // The available geometry leaves out panels and docks, and the frame geometry includes the
    // title bar, so both must match.
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!area.contains(frame))
        return QStringLiteral("%1,%2 %3x%4 (frame) is not inside %5x%6")
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(area.width())
            .arg(area.height());
    // Only buttons whose text, with mnemonics removed, is one of these commands must be wholly in
    // sight.
    static const QStringList commands = {"OK", "Cancel", "Apply", "Help", "Close", "Print...", "Save as PDF..."};
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->isVisible() || !commands.contains(Plain(button->text())))
            continue;
        // The part of the button its parents (a scrolled area among them) leave in sight.
        QRect shown = button->rect();
        // Each step moves the rectangle into the parent's coordinates and cuts it to the parent's
        // rectangle; an 80x24 OK button half under a scroll area's edge leaves 80x12 and gives "OK
        // is cut to 80x12".
        for (QWidget* widget = button; widget != window; widget = widget->parentWidget()) {
            shown.translate(widget->pos());
            shown &= widget->parentWidget()->rect();
        }
        if (shown.size() != button->size())
            return Plain(button->text()) + QStringLiteral(" is cut to %1x%2").arg(shown.width()).arg(shown.height());
    }
    return {};
}

} // namespace

// cleanup puts back the desktop font and drops the screen override after each test, since textsFit
// and inventoryWindowShowsEveryColumnAndWholeRows change them.
class GeometryTest : public QObject {
    Q_OBJECT
private slots:
    // Saved before any row changes the application font, so every row starts from the same desktop
    // font.
    void initTestCase() { m_desktop = QApplication::font(); }
    void cleanup()
    {
        QApplication::setFont(m_desktop);
        SetScreenOverride(std::nullopt);
    }

    void textsFit_data();
    void textsFit();
    void clampToArea_data();
    void clampToArea();
    void savedPlacementsComeBackOnTheScreen();
    void windowsStayOnTheScreen();
    void inventoryWindowShowsEveryColumnAndWholeRows();
    void toolbarPicturesReadableOnDark();

private:
    QFont m_desktop;
};

void GeometryTest::textsFit_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("9 pt") << 9.0;
    QTest::newRow("12 pt") << 12.0;
    QTest::newRow("16 pt") << 16.0;
}

void GeometryTest::textsFit()
{
    QFETCH(double, points);
    QFont desktop = m_desktop;
    desktop.setPointSizeF(points);
    // The font goes through DesktopFont before becoming the application font, so the dialogs are
    // measured with the font they get.
    QApplication::setFont(DesktopFont(desktop));
    DialogFixture f;
    // Waiting until the frame is exposed gives the layouts their real sizes before anything is
    // measured.
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get(), tv::test::WaitBoundMs));
    f.Add("MM", 10000, "01/1999", tv::BondStatus::Active, "", 0, "C123456789MM");
    f.Add("R", 10000, "01/1990", tv::BondStatus::Active, "", 1234.56, "R5001R");
    // CheckControls begins each failure message with the root's object name.
    f.view->setObjectName("InventoryView");
    CheckControls(f.view, false);
    // A QVERIFY2 failing inside a helper returns only from the helper, so the test has to stop
    // here itself.
    if (QTest::currentTestFailed())
        return;
    // In a window 1,000 pixels wide every control of the form can be seen (the entry strip goes
    // under the pricing date when the two do not fit side by side).
    f.view->resize(1000, 600);
    // Every pair of visible line edits is compared, each pair twice, and none may overlap.
    const QList<QLineEdit*> fields = f.view->findChildren<QLineEdit*>();
    for (const QLineEdit* a : fields)
        for (const QLineEdit* b : fields)
            if (a != b && a->isVisibleTo(f.view) && b->isVisibleTo(f.view))
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " overlaps " + b->objectName()));
    for (QWidget* widget : f.view->findChildren<QWidget*>()) {
        // FocusTrap is left out; every other direct child must end left of the view's right edge.
        if (widget->isVisibleTo(f.view) && widget->parentWidget() == f.view && widget->objectName() != "FocusTrap")
            QVERIFY2(widget->geometry().right() < f.view->width(),
                     qPrintable(widget->objectName() + QStringLiteral(" ends at %1").arg(widget->geometry().right())));
    }

    f.Select({0});
    CEditDialog edit(f.view);
    CRetireBondDialog cash(*f.view, tv::BondStatus::Cashed);
    CRetireBondDialog exchange(*f.view, tv::BondStatus::Exchanged);
    CAdvancedSortDialog sort(f.Doc());
    CEasyInventoryDialog builder(f.frame.get(), f.view);
    COptionsDialog options;
    CReportYearDialog year(f.Doc().GetBondList(), "CI");
    CCurrentDateDialog currentDate;
    // The summary window is opened through its own Show, so the dialog checked here is the one
    // Show returns.
    QDialog* since = CSinceSummaryWindow::Show(*f.view, tv::MonthIndex(1999, 1), true);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&edit, &cash, &exchange, &sort, &builder, &options, &year,
                                                           &currentDate, since}) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog, tv::test::WaitBoundMs));
        // Dialogs with no object name are named after their title, so failure messages say which
        // dialog it was.
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(dialog->windowTitle());
        CheckControls(dialog, true);
        CheckTitle(dialog);
        // The dialog fits the screen's free area.
        const QRect area = dialog->screen()->availableGeometry();
        QVERIFY2(dialog->width() <= area.width() && dialog->height() <= area.height(),
                 qPrintable(dialog->windowTitle() + " is larger than the screen"));
        dialog->hide();
        // Stops at the first dialog that fails, as QVERIFY2 in the helpers cannot end the test.
        if (QTest::currentTestFailed())
            return;
    }
}

void GeometryTest::clampToArea_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1280, 860);
    QTest::newRow("inside stays") << QRect(10, 20, 800, 600) << screen << QRect(10, 20, 800, 600);
    // A rectangle larger than the area is cut to the area's size and placed at its corner.
    QTest::newRow("saved at 1.0, back at 1.5") << QRect(0, 0, 1632, 1012) << screen << QRect(0, 0, 1280, 860);
    QTest::newRow("preview at 2x") << QRect(-100, 50, 2000, 1440) << screen << QRect(0, 0, 1280, 860);
    // 1000 + 600 passes 1280, so x becomes 1280 - 600 = 680; 700 + 400 passes 860, so y becomes
    // 860 - 400 = 460.
    QTest::newRow("off the right and bottom") << QRect(1000, 700, 600, 400) << screen << QRect(680, 460, 600, 400);
    QTest::newRow("area below a top panel")
        << QRect(0, 0, 400, 300) << QRect(0, 30, 1280, 830) << QRect(0, 30, 400, 300);
    // An empty area leaves the rectangle as it is.
    QTest::newRow("no area: left alone") << QRect(5, 5, 50, 50) << QRect() << QRect(5, 5, 50, 50);
}

void GeometryTest::clampToArea()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    QCOMPARE(ClampToArea(wanted, area), expected);
}

void GeometryTest::savedPlacementsComeBackOnTheScreen()
{
    // Saved on a larger screen (or at a smaller scale): the main window and an inventory window.
    DialogFixture f;
    const QRect area = f.frame->screen()->availableGeometry();
    // The stored main window starts halfway across and is twice the area wide and high.
    f.profile->WriteInt("Initialization", "HorizPos", area.width() / 2);
    f.profile->WriteInt("Initialization", "VertPos", 0);
    f.profile->WriteInt("Initialization", "Width", area.width() * 2);
    f.profile->WriteInt("Initialization", "Height", area.height() * 2);
    // A stored inventory window 3000 by 2000 pixels, larger than most screens.
    WindowPlacement child;
    child.left = 300;
    child.top = 200;
    child.right = 300 + 3000;
    child.bottom = 200 + 2000;
    f.profile->WriteBinary("ChildWnd", "WindowPlacement", child.ToBytes());

    CMainFrame frame(*f.profile);
    frame.Create();
    // The frame made from those stored values lies inside the available area.
    QVERIFY2(
        area.contains(frame.geometry()),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    CTallyvestView* view = f.NewInventory();
    QVERIFY(view);
    QWidget* window = view->ChildFrame();
    // The new inventory window lies inside the area of its parent.
    QVERIFY(window->parentWidget()->rect().contains(window->geometry()));
}

void GeometryTest::windowsStayOnTheScreen()
{
    // Every window, opened as the program opens it, lies on the screen with its title bar and
    // its command buttons, however small the screen and large the scale.
    DialogFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get(), tv::test::WaitBoundMs));
    // Twelve bonds give the dialogs and windows content to lay out.
    for (int i = 0; i < 12; ++i)
        f.Add("MM", 100, "01/1999");
    f.Select({0});
    // A guide page wider than any screen.
    QVERIFY(QDir().mkpath(HelpFolder()));
    QImage wide(1600, 300, QImage::Format_RGB32);
    wide.fill(Qt::darkBlue);
    QVERIFY(wide.save(QDir(HelpFolder()).filePath("wide.png")));
    QFile page(QDir(HelpFolder()).filePath("index.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Help</h1><p><a href=\"other.htm\">Other</a></p><img src=\"wide.png\"></body></html>");
    page.close();
    QFile other(QDir(HelpFolder()).filePath("other.htm"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("<html><body><h1>Other</h1></body></html>");
    other.close();

    // A failing QVERIFY inside the lambda returns only from the lambda, hence the
    // currentTestFailed checks after each call.
    const auto check = [](QWidget* window, const QString& name) {
        QVERIFY2(window, qPrintable(name + " did not open"));
        QVERIFY(QTest::qWaitForWindowExposed(window, tv::test::WaitBoundMs));
        const QString off = OffScreen(window);
        QVERIFY2(off.isEmpty(), qPrintable(name + ": " + off));
    };
    CEditDialog edit(f.view);
    CEasyInventoryDialog builder(f.frame.get(), f.view);
    tv::update::CRedemptionValuesDialog values(f.frame.get());
    for (QDialog* dialog : std::initializer_list<QDialog*>{&edit, &builder, &values}) {
        dialog->show();
        check(dialog, dialog->windowTitle());
        dialog->hide();
        if (QTest::currentTestFailed())
            return;
    }

    CValueHistoryWindow* history = CValueHistoryWindow::Show(*f.view);
    check(history, "Value History");
    if (QTest::currentTestFailed())
        return;
    // Escape closes it, as it does a dialog.
    QPointer<CValueHistoryWindow> open(history);
    QVERIFY(QTest::qWaitForWindowActive(history, tv::test::WaitBoundMs));
    // Escape goes to the focused widget when there is one, else to the window.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : history, Qt::Key_Escape);
    // The QPointer turns null if the window is deleted on closing, so either deleted or hidden
    // counts as closed.
    QTRY_VERIFY_WITH_TIMEOUT(!open || !open->isVisible(), tv::test::WaitBoundMs);

    // The cash-in planner likewise, its texts whole, with a plan's figures and a note shown.
    CCashInPlanWindow* planner = CCashInPlanWindow::Show(*f.view);
    check(planner, "Plan a Cash-In");
    if (QTest::currentTestFailed())
        return;
    // The spy is attached before the amount is set, so the Planned signal cannot be missed; the
    // wait ensures the figures and note are shown before the texts are checked.
    QSignalSpy planned(planner, &CCashInPlanWindow::Planned);
    planner->AmountField()->SetValue(1234567.89);
    QVERIFY(planned.wait(tv::test::WaitBoundMs));
    CheckControls(planner, true);
    if (QTest::currentTestFailed())
        return;
    QPointer<CCashInPlanWindow> plannerOpen(planner);
    QVERIFY(QTest::qWaitForWindowActive(planner, tv::test::WaitBoundMs));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : planner, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!plannerOpen || !plannerOpen->isVisible(), tv::test::WaitBoundMs);

    QVERIFY(ShowHelpTopic(f.frame.get()));
    QTextBrowser* help = nullptr;
    // The last visible top-level window named HelpWindow is taken as the help window.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "HelpWindow" && window->isVisible())
            help = qobject_cast<QTextBrowser*>(window);
    check(help, "Help");
    if (QTest::currentTestFailed())
        return;
    // The picture is shown no wider than the page; Back and Forward go through the pages read.
    QVERIFY2(help->horizontalScrollBar()->maximum() == 0, "the help page scrolls sideways");
    help->setSource(QUrl::fromLocalFile(QDir(HelpFolder()).filePath("other.htm")));
    auto* back = help->findChild<QPushButton*>("HelpBack");
    auto* forward = help->findChild<QPushButton*>("HelpForward");
    // After one move, Back is enabled and Forward is not; Back then returns to index.html and
    // enables Forward.
    QVERIFY(back && forward && back->isVisible() && back->isEnabled() && !forward->isEnabled());
    back->click();
    QVERIFY(help->source().fileName() == "index.html");
    QVERIFY(forward->isEnabled());
    help->close();

    // Print Preview, as the report commands open it.
    QString previewOff = "never shown";
    // The watch measures the window named PrintPreview once it is exposed, then closes it; if it
    // never appears, previewOff keeps "never shown" and the check fails.
    tv::test::CWindowWatch watch(tv::test::Named("PrintPreview"), [&previewOff](QWidget& preview) {
        if (QTest::qWaitForWindowExposed(&preview, tv::test::WaitBoundMs))
            previewOff = OffScreen(&preview);
        preview.close();
    });
    QPrinter printer;
    // Three pages whose drawing callback paints nothing, since only the preview window's placement
    // is checked.
    ReportPrintDialogs().Preview(
        printer, f.frame.get(), 3, [](QPainter&, int) {}, [](QPrinter&) {}, [] {});
    QVERIFY2(previewOff.isEmpty(), qPrintable("Print Preview: " + previewOff));
}

void GeometryTest::inventoryWindowShowsEveryColumnAndWholeRows()
{
    // A first inventory window (no placement saved) is as wide as its columns need where the
    // screen leaves room for it, and its list shows whole rows only. The screen is taken to be a
    // large one, the main window as large as it allows.
    SetScreenOverride(ScreenInfo{1600, 1000, 96, QRect()});
    DialogFixture f;
    f.frame->resize(1500, 900);
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get(), tv::test::WaitBoundMs));
    CTallyvestView* view = f.NewInventory();
    QVERIFY(view);
    // Forty bonds are more rows than the list can show, so how many whole rows fit is what
    // matters.
    for (int i = 0; i < 40; ++i) {
        std::string errorText;
        view->GetDocument().AddBond("", "MM", 100, tv::TextToMonth("01/1999"), 0, tv::BondStatus::Active, -1,
                                    errorText);
    }
    CTallyvestListCtrl* list = view->List();
    QWidget* child = view->ChildFrame();
    const int area = child->parentWidget()->width();
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), tv::test::WaitBoundMs);
    const int columns = list->horizontalHeader()->length();
    const int shown = list->viewport()->width();
    // Either the header fits the viewport, or the window already takes the whole width of its
    // area.
    QVERIFY2(columns <= shown || child->width() >= area,
             qPrintable(QStringLiteral("columns need %1, the list shows %2 in a window %3 wide of %4")
                            .arg(columns)
                            .arg(shown)
                            .arg(child->width())
                            .arg(area)));
    const int rowHeight = list->verticalHeader()->defaultSectionSize();
    // With rows 20 pixels high a 400-pixel viewport passes and a 410-pixel one fails, as it would
    // show part of a row; at least three rows must show.
    QCOMPARE(list->viewport()->height() % rowHeight, 0);
    QVERIFY(list->viewport()->height() >= 3 * rowHeight);
}

void GeometryTest::toolbarPicturesReadableOnDark()
{
    // Every picture keeps strokes that stand out on a dark grey toolbar as on a light one.
    for (int index = 0; index <= 14; ++index) {
        const QPixmap picture = ToolBarImage(index);
        // Dark grey 53,53,53 and light grey 239,239,239 backgrounds.
        for (const QColor& background : {QColor(53, 53, 53), QColor(239, 239, 239)}) {
            QImage shown(picture.size(), QImage::Format_RGB32);
            shown.fill(background);
            QPainter(&shown).drawPixmap(0, 0, picture);
            int standingOut = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (ContrastRatio(shown.pixelColor(x, y), background) >= GraphicContrast)
                        ++standingOut;
            QVERIFY2(standingOut >= 10, qPrintable(QStringLiteral("picture %1 on %2: %3 pixels stand out")
                                                       .arg(index)
                                                       .arg(background.name())
                                                       .arg(standingOut)));
        }
    }
}

QTEST_MAIN(GeometryTest)
#include "GeometryTest.moc"
