// Every colour the program chooses reads on its background, in a light and in a dark palette:
// text at 4.5:1, the lines of the charts and the focus marks at 3:1.
#include "DialogFixture.h"

#include "controls/Contrast.h"
#include "controls/OXSeparator.h"
#include "tests/support/ModalWatch.h"
#include "ui/app/SplashWnd.h"
#include "ui/dialogs/AdvancedSortDialog.h"
#include "ui/dialogs/CurrentDateDialog.h"
#include "ui/dialogs/EasyInventoryDialog.h"
#include "ui/dialogs/EditDialog.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/dialogs/RetireBondDialog.h"
#include "ui/history/HistoryChartView.h"
#include "ui/history/TimelineTableModel.h"
#include "ui/history/ValueHistoryWindow.h"
#include "ui/reports/ReportYearDialog.h"
#include "ui/shell/Pictures.h"
#include "update/RedemptionValuesDialog.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QLabel>
#include <QLineSeries>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

using namespace tv::ui;

namespace {

// Builds a dark palette by hand for the dark row of everyColourReads: dark grey Window, Base,
// AlternateBase and Button, white text roles, and a mid blue Highlight and Link; roles not set
// here keep a default QPalette's colours.
QPalette DarkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(42, 42, 42));
    palette.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor(53, 53, 53));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(42, 130, 218));
    return palette;
}

// Formats a pair and its ratio as "#rrggbb on #rrggbb: 4.50:1" (two decimals), so a failed check
// names the colours it measured.
QString Describe(const QColor& colour, const QColor& background)
{
    return QStringLiteral("%1 on %2: %3:1")
        .arg(colour.name(), background.name())
        .arg(ContrastRatio(colour, background), 0, 'f', 2);
}

// The colour behind a label: the window's, or that of the nearest box that fills its own.
QColor BackgroundOf(const QWidget* widget)
{
    // Walks up from the widget and stops at its window: the first widget that fills its own
    // background, or the window itself, gives its backgroundRole colour in the Active group, which
    // is what the text is drawn over.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(QPalette::Active, w->backgroundRole());
    return widget->palette().color(QPalette::Active, QPalette::Window);
}

// Every heading, and every label whose text colour the program set, under `window`.
void CheckTexts(QWidget* window)
{
    // findChildren searches recursively, so labels inside group boxes and nested layouts are
    // checked too.
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        QColor text;
        // Separators report their heading colour through GetTextColor; a plain label is checked
        // only when its palette has WindowText explicitly set, since a label that inherits the
        // palette's text colour is not a colour the program chose.
        if (const auto* heading = qobject_cast<const COXSeparator*>(widget))
            text = heading->GetTextColor();
        else if (qobject_cast<const QLabel*>(widget) &&
                 widget->palette().isBrushSet(QPalette::Active, QPalette::WindowText))
            text = widget->palette().color(QPalette::Active, QPalette::WindowText);
        else
            continue;
        // The background is taken per widget, so a label on a filled box is measured against the
        // box, not the window.
        const QColor background = BackgroundOf(widget);
        QVERIFY2(ContrastRatio(text, background) >= TextContrast,
                 qPrintable(window->objectName() + "/" + widget->objectName() + ": " + Describe(text, background)));
    }
}

} // namespace

// Plain QObject test with no fixture of its own; everyColourReads builds its DialogFixture locally
// for each palette row.
class ContrastTest : public QObject {
    Q_OBJECT
private slots:
    // Restores the style's standard palette after each test function and row, so the dark palette
    // set by everyColourReads cannot leak into the light row or later tests.
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void readableShade_data();
    void readableShade();
    void headingsReadOnTheirWindow_data();
    void headingsReadOnTheirWindow();
    void picturesTextReads();
    void everyColourReads_data();
    void everyColourReads();
};

// Each row gives a colour, its background, the ratio it must reach, and whether ReadableShade
// should hand back the colour unchanged because it already reads.
void ContrastTest::readableShade_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("kept");
    QTest::newRow("black on white, kept") << QColor(Qt::black) << QColor(Qt::white) << TextContrast << true;
    QTest::newRow("pure red on white, darkened") << QColor(255, 0, 0) << QColor(Qt::white) << TextContrast << false;
    QTest::newRow("deep red on black, lightened")
        << QColor(0xa0, 0x30, 0x40) << QColor(Qt::black) << TextContrast << false;
    QTest::newRow("orange line on white") << QColor(0xf2, 0x8e, 0x2b) << QColor(Qt::white) << GraphicContrast << false;
    QTest::newRow("blue line on white, kept")
        << QColor(0x4e, 0x79, 0xa7) << QColor(Qt::white) << GraphicContrast << true;
    // A saturation-zero grey on a nearly equal grey: the hue checks in readableShade are skipped
    // for it, because a grey has no hue to keep.
    QTest::newRow("grey on mid grey") << QColor(128, 128, 128) << QColor(119, 119, 119) << TextContrast << false;
}

void ContrastTest::readableShade()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    QFETCH(double, minimum);
    QFETCH(bool, kept);
    // ReadableShade takes a list of backgrounds; one is enough here to test the single-background
    // case.
    const QColor shade = ReadableShade(colour, {background}, minimum);
    QVERIFY2(ContrastRatio(shade, background) >= minimum, qPrintable(Describe(shade, background)));
    QCOMPARE(shade == colour, kept);
    // Kept colours and greys have nothing more to check: a grey's hue is undefined, so comparing
    // hues would mean nothing.
    if (kept || colour.hslSaturation() == 0)
        return;
    // A shade of the same colour, no further from it than it must be.
    QVERIFY2(std::abs(shade.hslHue() - colour.hslHue()) <= 2, qPrintable(shade.name()));
    // The step points from the shade back towards the original's lightness: +1 if the shade was
    // darkened, -1 if it was lightened.
    const int step = shade.lightness() < colour.toHsl().lightness() ? 1 : -1;
    const QColor nearer = QColor::fromHsl(colour.hslHue(), colour.hslSaturation(), shade.lightness() + step);
    // Proves the shade is minimal: one lightness unit nearer the original must fail the minimum.
    // For example, if red was darkened to lightness L, the colour at L+1 must read below 4.5:1.
    QVERIFY2(ContrastRatio(nearer, background) < minimum, qPrintable(nearer.name() + " reads too"));
}

// Rows pair a window colour with a highlight, and say whether ActiveCaptionColor should use the
// highlight as it is.
void ContrastTest::headingsReadOnTheirWindow_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<bool>("kept");
    QTest::newRow("light: a blue highlight at 3.2:1, darkened")
        << QColor(239, 239, 239) << QColor(48, 140, 198) << false;
    QTest::newRow("light: a dark highlight, kept") << QColor(239, 239, 239) << QColor(0, 0, 128) << true;
    QTest::newRow("dark: a dark blue highlight, lightened") << QColor(53, 53, 53) << QColor(0, 0, 128) << false;
    QTest::newRow("dark: a bright highlight at 3.1:1, lightened")
        << QColor(53, 53, 53) << QColor(42, 130, 218) << false;
    QTest::newRow("high contrast: yellow on black, kept") << QColor(Qt::black) << QColor(Qt::yellow) << true;
}

void ContrastTest::headingsReadOnTheirWindow()
{
    QFETCH(QColor, window);
    QFETCH(QColor, highlight);
    QFETCH(bool, kept);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Highlight, highlight);
    // The heading colour is derived from the palette's Window and Highlight roles only, so a bare
    // QPalette with those two set is enough.
    const QColor caption = COXSeparator::ActiveCaptionColor(palette);
    QVERIFY2(ContrastRatio(caption, window) >= TextContrast, qPrintable(Describe(caption, window)));
    // The caption equals the highlight exactly when no adjustment was needed.
    QCOMPARE(caption == highlight, kept);
    if (!kept)
        QVERIFY2(std::abs(caption.hslHue() - highlight.hslHue()) <= 2, qPrintable(caption.name()));
}

// Samples a column three pixels in from the left edge, over the sky behind the white captions.
void ContrastTest::picturesTextReads()
{
    // The white texts of the start-up and About pictures lie on the sky, from the top to the foot.
    for (int id : {CSplashWnd::StartupPicture, CSplashWnd::AboutPicture}) {
        const QImage picture = LoadPicture(id).toImage();
        // Skips two rows at the top and at the foot, so every row from y = 2 to height − 3 is
        // measured.
        for (int y = 2; y < picture.height() - 2; ++y) {
            const QColor sky = picture.pixelColor(3, y);
            QVERIFY2(ContrastRatio(Qt::white, sky) >= TextContrast,
                     qPrintable(QStringLiteral("picture %1, row %2: ").arg(id).arg(y) + Describe(Qt::white, sky)));
        }
    }
}

void ContrastTest::everyColourReads_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

void ContrastTest::everyColourReads()
{
    QFETCH(bool, dark);
    // The light row uses the style's own standard palette, the same one cleanup restores.
    const QPalette palette = dark ? DarkPalette() : QApplication::style()->standardPalette();
    QApplication::setPalette(palette);
    DialogFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get(), tv::test::WaitBoundMs));
    // The 1971 M bond gives the Value History timeline a bond that has stopped earning, so its row
    // colour is drawn and checked.
    f.Add("MM", 100, "01/1999");
    f.Add("M", 25, "06/1971");
    f.Select({0});
    // Object names are set only so that a failure message says where the text was found.
    f.view->setObjectName("InventoryView");
    CheckTexts(f.view);

    CEditDialog edit(f.view);
    CRetireBondDialog cash(*f.view, tv::BondStatus::Cashed);
    CAdvancedSortDialog sort(f.Doc());
    CEasyInventoryDialog builder(f.frame.get(), f.view);
    COptionsDialog options;
    CReportYearDialog year(f.Doc().GetBondList(), "CI");
    CCurrentDateDialog currentDate;
    tv::update::CRedemptionValuesDialog values(f.frame.get());
    for (QDialog* dialog :
         std::initializer_list<QDialog*>{&edit, &cash, &sort, &builder, &options, &year, &currentDate, &values}) {
        // Each dialog is named by its title for failure messages.
        dialog->setObjectName(dialog->windowTitle());
        CheckTexts(dialog);
        // A QVERIFY2 inside CheckTexts returns only from CheckTexts, so the loop checks for a
        // failure itself and stops at the first dialog that fails.
        if (QTest::currentTestFailed())
            return;
    }

    // Value History: its texts, the timeline's rows of bonds that stopped earning, the charts'
    // lines and areas, and the month cursor and focus frame.
    CValueHistoryWindow* history = CValueHistoryWindow::Show(*f.view);
    // The spy is connected before waiting, and the checks run only after the window has drawn its
    // data, because the labels and series are filled in by that refresh.
    QSignalSpy drawn(history, &CValueHistoryWindow::Refreshed);
    QVERIFY(drawn.wait(tv::test::WaitBoundMs));
    QVERIFY(QTest::qWaitForWindowExposed(history, tv::test::WaitBoundMs));
    CheckTexts(history);
    // The error label is measured whether or not its colour was set explicitly, which CheckTexts
    // alone would not guarantee.
    auto* error = history->findChild<QLabel*>("error");
    const QColor alert = error->palette().color(QPalette::WindowText);
    QVERIFY2(ContrastRatio(alert, BackgroundOf(error)) >= TextContrast,
             qPrintable(Describe(alert, BackgroundOf(error))));
    // Timeline rows alternate between Base and AlternateBase, so the stopped-earning colour must
    // read on both.
    const QColor stopped = CTimelineTableModel::StoppedEarningColor(palette);
    for (QPalette::ColorRole row : {QPalette::Base, QPalette::AlternateBase})
        QVERIFY2(ContrastRatio(stopped, palette.color(row)) >= TextContrast,
                 qPrintable("stopped earning: " + Describe(stopped, palette.color(row))));
    for (QChart* chart : {history->ValueChart(), history->TimelineChart()}) {
        const QColor background = chart->backgroundBrush().color();
        // Chart backgrounds follow the palette: below lightness 128 in the dark row, and at 128 or
        // above in the light row.
        QCOMPARE(background.lightness() < 128, dark);
        QVERIFY(!chart->series().isEmpty());
        for (QAbstractSeries* series : chart->series()) {
            // The drawn colour is a line series' pen colour or an area series' fill colour; both
            // are graphics and need only 3:1.
            QColor drawn;
            if (auto* line = qobject_cast<QLineSeries*>(series))
                drawn = line->pen().color();
            else if (auto* area = qobject_cast<QAreaSeries*>(series))
                drawn = area->color();
            QVERIFY2(ContrastRatio(drawn, background) >= GraphicContrast,
                     qPrintable(chart->title() + ", " + series->name() + ": " + Describe(drawn, background)));
        }
        // Chart titles are text, so they are held to 4.5:1.
        QVERIFY2(ContrastRatio(chart->titleBrush().color(), background) >= TextContrast,
                 qPrintable("title: " + Describe(chart->titleBrush().color(), background)));
    }
    // Each chart view draws its month cursor and focus frame in MarkColor, measured against that
    // view's chart background.
    for (auto* chartView : history->findChildren<CHistoryChartView*>()) {
        const QColor background = chartView->chart()->backgroundBrush().color();
        QVERIFY2(ContrastRatio(chartView->MarkColor(), background) >= GraphicContrast,
                 qPrintable("cursor and focus frame: " + Describe(chartView->MarkColor(), background)));
    }
    // Closes the history window before the fixture and dialogs go out of scope.
    history->close();
}

QTEST_MAIN(ContrastTest)
#include "ContrastTest.moc"
