/*
 * Qt Test cases for the main window and the helpers around it. They cover default frame and child
 * placements worked out from a screen's size and DPI, the byte record of a window placement, and
 * saving and restoring geometry and bar visibility through a settings file. They also cover the
 * legend bar's stepping, the splash picture and About box, the extension added on Save As, the
 * File menu texts and the command table's refusal of duplicates. Each test gets a fresh temporary
 * directory and test environment from init, and cleanup undoes the process-wide overrides and any
 * splash. Tests that reopen a frame read back the settings file the previous frame wrote when it
 * closed.
 */
#include "ui/app/MainFrame.h"
#include "controls/FileDialogs.h"
#include "controls/Placement.h"
#include "tests/support/ModalWatch.h"
#include "ui/app/AboutBox.h"
#include "ui/app/SplashWnd.h"
#include "ui/inventory/LegendBar.h"
#include "ui/shell/CommandIds.h"
#include "ui/shell/Pictures.h"
#include "ui/shell/Profile.h"

#include "tests/support/TestEnvironment.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <optional>
#include <stdexcept>

using namespace tv::ui;

class MainFrameTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each test starts with an empty folder and therefore an
    // empty settings.ini.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // The environment is held in an optional so cleanup can destroy it and init can build a
        // new one for the next test.
        m_environment.emplace();
    }
    void cleanup()
    {
        // The screen and assistive-technology overrides are reset to nullopt here so a value set
        // by one test does not carry into the next.
        SetScreenOverride(std::nullopt);
        SetAssistiveTechnologyActive(std::nullopt);
        // A splash left up by a test, such as the start-up picture at the end of
        // aboutReadsForAssistiveTechnology, is taken down before the environment goes.
        CSplashWnd::HideSplash();
        m_environment.reset();
    }

    void defaultFramePlacement_data();
    void defaultFramePlacement();
    void defaultChildPlacement_data();
    void defaultChildPlacement();
    void placementRecordIs44Bytes();
    void firstStartUsesDefaultPlacement();
    void closingWritesPlacementAndBars();
    void closingMaximisedKeepsNormalRectangle();
    void hiddenLegendBarStaysHidden();
    void legendButtonsStopAtTheEnds();
    void splashSwallowsFirstKey();
    void splashGoesWhenItsTimerEnds();
    void aboutReadsForAssistiveTechnology();
    void splashClickMovesFocusOnly_data();
    void splashClickMovesFocusOnly();
    void saveAsAddsTheExtension_data();
    void saveAsAddsTheExtension();
    void noInventoryMenuTexts();
    void secondRegistrationIsRefused();

private:
    // Valid only after init has created m_dir; every frame in these tests reads and writes
    // placement and bar settings in this file.
    QString IniPath() const { return m_dir->filePath("settings.ini"); }
    std::unique_ptr<QTemporaryDir> m_dir;
    std::optional<tv::test::CTestEnvironment> m_environment;
};

// Each row gives a screen and the rectangle and show command expected back, with a read size of
// 400x300 passed in. At 1280x1024 the left of 96 is (1280-1088)/2 and the top of 128 is
// (1024-768)/2, so the window is centred. At 1000x700 the left of 5 is (1000-990)/2 and the top of
// 35 is (700-630)/2.
void MainFrameTest::defaultFramePlacement_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("showCmd");
    QTest::newRow("1280x1024") << 1280 << 1024 << 96 << QRect(96, 128, 1088, 768) << ShowCmd::Normal;
    // Same screen as the next row. Only the DPI differs, 120 against 96, and it alone turns the
    // expected show command from Normal to Maximized.
    QTest::newRow("1000x700 large fonts") << 1000 << 700 << 120 << QRect(5, 35, 990, 630) << ShowCmd::Maximized;
    QTest::newRow("1000x700") << 1000 << 700 << 96 << QRect(5, 35, 990, 630) << ShowCmd::Normal;
    // The 400x300 passed at the call is what comes back here, centred: (640-400)/2 = 120 and
    // (480-300)/2 = 90.
    QTest::newRow("640x480 keeps the sizes read") << 640 << 480 << 96 << QRect(120, 90, 400, 300) << ShowCmd::Maximized;
}

void MainFrameTest::defaultFramePlacement()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, dpi);
    QFETCH(QRect, rect);
    QFETCH(int, showCmd);
    // The fourth ScreenInfo field is left as an empty QRect in every row.
    const FramePlacement placement = DefaultFramePlacement(ScreenInfo{w, h, dpi, QRect()}, 400, 300);
    QCOMPARE(QRect(placement.left, placement.top, placement.width, placement.height), rect);
    QCOMPARE(placement.showCmd, showCmd);
}

// At 640x480 and 800x600 a 120 DPI row expects Maximized while 96 DPI expects Normal, with the
// same size either way. The 1280x1024 row at 120 DPI still expects Normal, so large fonts alone do
// not force a maximised child.
void MainFrameTest::defaultChildPlacement_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("showCmd");
    QTest::newRow("640x480") << 640 << 480 << 96 << QSize(630, 335) << ShowCmd::Normal;
    QTest::newRow("640x480 large fonts") << 640 << 480 << 120 << QSize(630, 335) << ShowCmd::Maximized;
    QTest::newRow("800x600") << 800 << 600 << 96 << QSize(780, 400) << ShowCmd::Normal;
    QTest::newRow("800x600 large fonts") << 800 << 600 << 120 << QSize(780, 400) << ShowCmd::Maximized;
    QTest::newRow("1280x1024") << 1280 << 1024 << 120 << QSize(850, 420) << ShowCmd::Normal;
}

void MainFrameTest::defaultChildPlacement()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, dpi);
    QFETCH(QSize, size);
    QFETCH(int, showCmd);
    const ChildPlacement placement = DefaultChildPlacement(ScreenInfo{w, h, dpi, QRect()});
    QCOMPARE(QSize(placement.width, placement.height), size);
    QCOMPARE(placement.showCmd, showCmd);
}

// ToBytes must give exactly 44 bytes with the fixed leading four bytes compared below. FromBytes
// must round-trip the show command and normal rectangle and must refuse a record one byte short.
void MainFrameTest::placementRecordIs44Bytes()
{
    WindowPlacement placement;
    placement.showCmd = ShowCmd::Maximized;
    placement.left = 10;
    placement.top = 20;
    placement.right = 860;
    placement.bottom = 440;
    const QByteArray bytes = placement.ToBytes();
    QCOMPARE(bytes.size(), 44);
    QCOMPARE(bytes.left(4), QByteArray::fromHex("2c000000"));
    const auto back = WindowPlacement::FromBytes(bytes);
    QVERIFY(back);
    // NormalRect turns right and bottom into a size: 860-10 = 850 wide and 440-20 = 420 high.
    QCOMPARE(back->NormalRect(), QRect(10, 20, 850, 420));
    QCOMPARE(back->showCmd, quint32(ShowCmd::Maximized));
    QVERIFY(!WindowPlacement::FromBytes(bytes.left(43)));
}

// With a 1280x1024, 96 DPI screen and no saved settings, Create must place the frame as the first
// row of defaultFramePlacement_data and show all three bars.
void MainFrameTest::firstStartUsesDefaultPlacement()
{
    SetScreenOverride(ScreenInfo{1280, 1024, 96, QRect()});
    CProfile profile(IniPath());
    CMainFrame frame(profile);
    QVERIFY(frame.Create());
    QCOMPARE(frame.geometry(), QRect(96, 128, 1088, 768));
    QCOMPARE(frame.InitialShowCmd(), ShowCmd::Normal);
    QVERIFY(frame.ToolBarVisible() && frame.StatusBarVisible() && frame.LegendBarVisible());
}

// The inner block destroys the frame and its profile before a new profile reopens the file, so the
// checks read what closing actually wrote.
void MainFrameTest::closingWritesPlacementAndBars()
{
    SetScreenOverride(ScreenInfo{1280, 1024, 96, QRect()});
    {
        CProfile profile(IniPath());
        CMainFrame frame(profile);
        frame.Create();
        frame.ShowWithPlacement();
        frame.setGeometry(50, 60, 700, 500);
        // Hides the tool bar. It must be saved as ViewToolBar 0, while the untouched status bar is
        // saved as 1.
        frame.RunCommand(cmd::ViewToolBar);
        QVERIFY(frame.close());
    }
    CProfile profile(IniPath());
    QCOMPARE(profile.GetInt("Initialization", "HorizPos", -1), 50);
    QCOMPARE(profile.GetInt("Initialization", "VertPos", -1), 60);
    QCOMPARE(profile.GetInt("Initialization", "Width", -1), 700);
    QCOMPARE(profile.GetInt("Initialization", "Height", -1), 500);
    QCOMPARE(profile.GetInt("Initialization", "ShowCmd", -1), ShowCmd::Normal);
    QCOMPARE(profile.GetInt("Initialization", "ViewToolBar", -1), 0);
    QCOMPARE(profile.GetInt("Initialization", "ViewStatusBar", -1), 1);
    // A frame built from the saved settings must restore both the geometry and the tool bar's
    // hidden state, including the unchecked menu action.
    CMainFrame again(profile);
    again.Create();
    QCOMPARE(again.geometry(), QRect(50, 60, 700, 500));
    QVERIFY(!again.ToolBarVisible());
    QVERIFY(!again.Action(cmd::ViewToolBar)->isChecked());
}

// Seeds a normal rectangle, then closes while maximised. ShowCmd must become Maximized while the
// stored position and size stay the seeded ones, not the maximised geometry.
void MainFrameTest::closingMaximisedKeepsNormalRectangle()
{
    CProfile profile(IniPath());
    profile.WriteInt("Initialization", "HorizPos", 11);
    profile.WriteInt("Initialization", "VertPos", 12);
    profile.WriteInt("Initialization", "Width", 613);
    profile.WriteInt("Initialization", "Height", 414);
    CMainFrame frame(profile);
    frame.Create();
    frame.showMaximized();
    // Maximising goes through the window system, so the test waits for it instead of checking at
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(frame.isMaximized(), tv::test::WaitBoundMs);
    frame.close();
    QCOMPARE(profile.GetInt("Initialization", "ShowCmd", -1), ShowCmd::Maximized);
    QCOMPARE(profile.GetInt("Initialization", "Width", -1), 613);
    QCOMPARE(profile.GetInt("Initialization", "HorizPos", -1), 11);
    CMainFrame again(profile);
    again.Create();
    QCOMPARE(again.InitialShowCmd(), ShowCmd::Maximized);
    QCOMPARE(again.geometry(), QRect(11, 12, 613, 414));
}

// Unchecking ViewNoteDesc hides the legend bar. After a close and reopen, the bar must stay hidden
// and the action unchecked.
void MainFrameTest::hiddenLegendBarStaysHidden()
{
    {
        CProfile profile(IniPath());
        CMainFrame frame(profile);
        frame.Create();
        frame.show();
        QVERIFY(frame.Action(cmd::ViewNoteDesc)->isChecked());
        frame.Action(cmd::ViewNoteDesc)->trigger();
        QVERIFY(!frame.LegendBar()->isVisible());
        QVERIFY(!frame.Action(cmd::ViewNoteDesc)->isChecked());
        frame.close();
    }
    CProfile profile(IniPath());
    CMainFrame frame(profile);
    frame.Create();
    frame.show();
    QVERIFY(!frame.LegendBar()->isVisible());
    QVERIFY(!frame.Action(cmd::ViewNoteDesc)->isChecked());
}

// Previous at the first entry must leave the index at 0. Thirteen Next clicks from 0 would reach
// 13 if it existed, so ending at 12 shows that 12 is the last entry and Next stops there.
void MainFrameTest::legendButtonsStopAtTheEnds()
{
    CProfile profile(IniPath());
    CMainFrame frame(profile);
    frame.Create();
    frame.show();
    CLegendBar* bar = frame.LegendBar();
    QTest::mouseClick(bar->PreviousButton(), Qt::LeftButton);
    QCOMPARE(frame.legendEntry(), 0);
    QCOMPARE(bar->Text(), QString("<-- Click here to view note descriptions"));
    for (int i = 0; i < 13; ++i)
        QTest::mouseClick(bar->NextButton(), Qt::LeftButton);
    QCOMPARE(frame.legendEntry(), 12);
    QCOMPARE(bar->Text(), QString("MA - bond is MAtured and not earning interest"));
    // One step back from the last entry must show entry 11's text.
    QTest::mouseClick(bar->PreviousButton(), Qt::LeftButton);
    QCOMPARE(bar->Text(), QString("(EX) - bond was EXchanged for an RR bond but is being priced on a date prior to "
                                  "exchanged date"));
}

// While the start-up picture is up, About is ignored and the first key only takes the picture
// away. Ctrl+N must not reach the FileNew action.
void MainFrameTest::splashSwallowsFirstKey()
{
    CProfile profile(IniPath());
    CMainFrame frame(profile);
    frame.Create();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame, tv::test::WaitBoundMs));
    CSplashWnd::ShowSplash(CSplashWnd::StartupPicture, &frame);
    QVERIFY(CSplashWnd::Current());
    // The picture's own timer is held, so it stays up however slowly the test runs.
    auto* timer = CSplashWnd::Current()->findChild<QTimer*>();
    QVERIFY(timer);
    QCOMPARE(timer->interval(), CSplashWnd::ShowMilliseconds);
    // The timer's interval is checked first, then the timer is stopped so the picture cannot
    // vanish before the key is sent.
    timer->stop();
    QCOMPARE(CSplashWnd::Current()->size(), QSize(350, 274));
    // About does nothing while the start-up picture is up.
    frame.RunCommand(cmd::AppAbout);
    // Unchanged at 350x274, the start-up picture's size, whereas the About picture is 350x400, so
    // About did not replace it.
    QCOMPARE(CSplashWnd::Current()->size(), QSize(350, 274));
    bool toggled = false;
    QObject::connect(frame.Action(cmd::FileNew), &QAction::triggered, [&] { toggled = true; });
    QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!CSplashWnd::Current());
    QVERIFY(!toggled);
}

// The picture's timer is single-shot. When it fires, the splash must stop being Current and the
// window itself must be destroyed, which the QPointer going null shows.
void MainFrameTest::splashGoesWhenItsTimerEnds()
{
    CProfile profile(IniPath());
    CMainFrame frame(profile);
    frame.Create();
    frame.show();
    CSplashWnd::ShowSplash(CSplashWnd::AboutPicture, &frame);
    QPointer<CSplashWnd> splash = CSplashWnd::Current();
    QVERIFY(splash);
    auto* timer = splash->findChild<QTimer*>();
    QVERIFY(timer && timer->isActive() && timer->isSingleShot());
    // The time is up now rather than after 3.75 s.
    timer->start(0);
    QTRY_VERIFY_WITH_TIMEOUT(!CSplashWnd::Current(), tv::test::WaitBoundMs);
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), tv::test::WaitBoundMs);
}

// With assistive technology off, About shows the picture, exposing its drawn lines through its
// accessible description. With it on, About opens a CAboutDialog holding the same texts, which
// keys do not close.
void MainFrameTest::aboutReadsForAssistiveTechnology()
{
    CProfile profile(IniPath());
    CMainFrame frame(profile);
    frame.Create();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame, tv::test::WaitBoundMs));
    const QStringList drawn = PictureText(CSplashWnd::AboutPicture);
    QVERIFY(drawn.contains("Prices every bond of an inventory for one month"));

    // With no assistive technology, About is the picture; its texts are its name and description.
    SetAssistiveTechnologyActive(false);
    frame.RunCommand(cmd::AppAbout);
    QVERIFY(CSplashWnd::Current());
    QCOMPARE(CSplashWnd::Current()->size(), QSize(350, 400));
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(CSplashWnd::Current());
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Name), QString("Tallyvest"));
    // Each drawn line after the first must appear in the picture's accessible description.
    for (const QString& line : drawn.mid(1))
        QVERIFY2(picture->text(QAccessible::Description).contains(line), qPrintable(line));
    CSplashWnd::HideSplash();

    // With one, the same texts in a dialog that a key does not close and whose text can be selected.
    SetAssistiveTechnologyActive(true);
    QString shown;
    bool selectable = false, stayed = false;
    // The hook runs once the dialog is modal. It records the class name and texts, then sends
    // Right and A to check the dialog stays open with no timer, then rejects it so RunCommand
    // returns.
    tv::test::WhenModal<QDialog>([&](QDialog& dialog) {
        shown = dialog.metaObject()->className();
        auto* text = dialog.findChild<QLabel*>("text");
        if (text) {
            // Selectable only if keyboard selection is on and the text label already holds the
            // focus.
            selectable = (text->textInteractionFlags() & Qt::TextSelectableByKeyboard) && dialog.focusWidget() == text;
            shown += "\n" + dialog.findChild<QLabel*>("name")->text() + "\n" + text->text();
        }
        QTest::keyClick(&dialog, Qt::Key_Right);
        QTest::keyClick(&dialog, Qt::Key_A);
        stayed = dialog.isVisible() && !dialog.findChildren<QTimer*>().size();
        dialog.reject();
    });
    frame.RunCommand(cmd::AppAbout);
    QVERIFY(!CSplashWnd::Current());
    QVERIFY2(shown.startsWith("tv::ui::CAboutDialog\nTallyvest\n"), qPrintable(shown));
    for (const QString& line : PictureText(CSplashWnd::AboutPicture, false))
        QVERIFY2(shown.contains(line), qPrintable(line));
    // The picture's click prompt must not be copied into the dialog.
    QVERIFY(!shown.contains("Click anywhere"));
    QVERIFY(selectable);
    QVERIFY(stayed);

    // The start-up picture stays a picture, named like the About picture.
    CSplashWnd::ShowSplash(CSplashWnd::StartupPicture, &frame);
    QVERIFY(CSplashWnd::Current());
    QCOMPARE(QAccessible::queryAccessibleInterface(CSplashWnd::Current())->text(QAccessible::Name),
             QString("Tallyvest"));
}

// A click on a field or a button moves focus there. A click on the label or on the picture itself
// leaves focus on pricing, the field that had it before.
void MainFrameTest::splashClickMovesFocusOnly_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("focused");
    QTest::newRow("a field") << "serial"
                             << "serial";
    QTest::newRow("a button") << "button"
                              << "button";
    QTest::newRow("a label") << "label"
                             << "pricing";
    QTest::newRow("the picture") << "picture"
                                 << "pricing";
}

// The click that takes the start-up picture away is not delivered (no button is pressed), but
// the focus moves to the control under the pointer that a click focuses, so that what is typed
// next lands where the user clicked.
void MainFrameTest::splashClickMovesFocusOnly()
{
    // The form is built with pricing first and focused. The splash's timer is stopped so only the
    // click takes it away.
    QFETCH(QString, clicked);
    QFETCH(QString, focused);
    CProfile profile(IniPath());
    CMainFrame frame(profile);
    frame.Create();
    frame.show();
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* pricing = new QLineEdit(&form);
    auto* label = new QLabel("Serial Number", &form);
    auto* serial = new QLineEdit(&form);
    auto* button = new QPushButton("Today", &form);
    for (QWidget* widget : {static_cast<QWidget*>(pricing), static_cast<QWidget*>(label), static_cast<QWidget*>(serial),
                            static_cast<QWidget*>(button)})
        layout->addWidget(widget);
    form.move(0, 0);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form, tv::test::WaitBoundMs));
    pricing->setFocus();
    bool pressed = false;
    QObject::connect(button, &QPushButton::pressed, [&] { pressed = true; });
    CSplashWnd::ShowSplash(CSplashWnd::StartupPicture, &frame);
    QVERIFY(CSplashWnd::Current());
    CSplashWnd::Current()->findChild<QTimer*>()->stop();
    QVERIFY(QTest::qWaitForWindowExposed(CSplashWnd::Current(), tv::test::WaitBoundMs));
    const std::map<QString, QWidget*> widgets = {{"serial", serial},
                                                 {"button", button},
                                                 {"label", label},
                                                 {"pricing", pricing},
                                                 {"picture", CSplashWnd::Current()}};
    // Through the native window, as the window system delivers a click.
    QWidget* target = widgets.at(clicked);
    // The click position is the target's centre mapped into its top-level window, because the
    // event is sent to that window's handle.
    QTest::mouseClick(target->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      target->mapTo(target->window(), target->rect().center()));
    QVERIFY(!CSplashWnd::Current());
    QCOMPARE(form.focusWidget(), widgets.at(focused));
    // The button must not have been pressed, and serial must still be empty, so the click itself
    // did nothing beyond moving focus.
    QVERIFY(!pressed);
    QVERIFY(serial->text().isEmpty());
}

// The extension is added only when the file name has none. A dot in a folder name does not count,
// an existing extension is kept, and an empty choice (cancelled) stays empty.
void MainFrameTest::saveAsAddsTheExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::newRow("plain name") << "/home/me/bonds"
                                << "/home/me/bonds.tvx";
    QTest::newRow("dotted folder") << "/home/me/my.docs/bonds"
                                   << "/home/me/my.docs/bonds.tvx";
    QTest::newRow("own extension") << "/home/me/bonds.old"
                                   << "/home/me/bonds.old";
    QTest::newRow("inventory") << "/home/me/bonds.tvx"
                               << "/home/me/bonds.tvx";
    QTest::newRow("cancelled") << ""
                               << "";
}

void MainFrameTest::saveAsAddsTheExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    QCOMPARE(WithInventoryExtension(chosen), saved);
}

// The first menu bar entry is taken as the File menu. aboutToShow is emitted by hand so anything
// that fills the menu on showing runs without opening it. With no inventory open, "&Import" must
// be among the texts.
void MainFrameTest::noInventoryMenuTexts()
{
    CProfile profile(IniPath());
    CMainFrame frame(profile);
    frame.Create();
    QMenu* file = frame.menuBar()->actions().front()->menu();
    emit file->aboutToShow();
    QStringList texts;
    for (QAction* action : file->actions())
        texts << action->text();
    QVERIFY2(texts.contains("&Import"), qPrintable(texts.join('|')));
}

// A command registered twice is an error in every build, and the first handler stays.
void MainFrameTest::secondRegistrationIsRefused()
{
    // A second Register for the same id must throw std::logic_error. Execute must still succeed
    // and run the first handler exactly once.
    CCommandTable table;
    int ran = 0;
    table.Register(cmd::Options, [&ran](const CommandContext&) { ++ran; });
    QVERIFY_THROWS_EXCEPTION(std::logic_error, table.Register(cmd::Options, [](const CommandContext&) {}));
    QVERIFY(table.Execute(cmd::Options, CommandContext{}));
    QCOMPARE(ran, 1);
}

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
