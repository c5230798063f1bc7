// The pictures of the inventory window in the guide and the README show the program's menus and
// toolbar: each picture's outline (written beside it by scripts/guide-pictures.sh) is the one the
// program has now. When the menus change, retake the pictures with that script.
#include "InventoryWindow.h"

#include "ui/app/MenuOutline.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace tv::ui;

class GuidePicturesTest : public QObject {
    Q_OBJECT
private slots:
    void picturesShowTheProgramsMenus_data();
    void picturesShowTheProgramsMenus();
    void outlineFollowsMenuChanges_data();
    void outlineFollowsMenuChanges();
};

void GuidePicturesTest::picturesShowTheProgramsMenus_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("guide") << "docs/guide/images/inventory-window.png";
    QTest::newRow("README") << "docs/screenshot-inventory.png";
}

void GuidePicturesTest::picturesShowTheProgramsMenus()
{
    QFETCH(QString, picture);
    const QString root = QStringLiteral(TALLYVEST_SOURCE_DIR "/");
    QVERIFY2(QFile::exists(root + picture), qPrintable(picture));
    QFile recorded(root + picture.chopped(4) + ".menus.txt");
    QVERIFY2(recorded.open(QIODevice::ReadOnly),
             qPrintable(recorded.fileName() + " is missing: run scripts/guide-pictures.sh"));
    const QStringList shown = QString::fromUtf8(recorded.readAll()).split('\n');

    InventoryWindow window; // with an inventory open, as in the pictures
    QVERIFY(window.NewInventory());
    const QStringList program = MenuOutline(*window.frame).split('\n');
    if (shown != program) {
        for (qsizetype i = 0; i < std::max(shown.size(), program.size()); ++i)
            if (shown.value(i) != program.value(i)) {
                qWarning("line %lld: the picture shows \"%s\", the program has \"%s\"", static_cast<long long>(i + 1),
                         qPrintable(shown.value(i)), qPrintable(program.value(i)));
                break;
            }
        QFAIL(qPrintable("The menus of " + picture + " are not the program's: run scripts/guide-pictures.sh"));
    }
}

// A change anywhere in the menus, a submenu's included, or in the toolbar changes the outline.
void GuidePicturesTest::outlineFollowsMenuChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a submenu moved to the menu bar") << "move Bond";
    QTest::newRow("a command renamed in a submenu") << "rename Sort";
    QTest::newRow("a toolbar button removed") << "remove button";
    QTest::newRow("a menu added") << "add menu";
}

void GuidePicturesTest::outlineFollowsMenuChanges()
{
    QFETCH(QString, change);
    InventoryWindow window;
    QVERIFY(window.NewInventory());
    const QString before = MenuOutline(*window.frame);
    QMenuBar* bar = window.frame->menuBar();
    auto* bond = window.frame->findChild<QMenu*>("BondMenu");
    QVERIFY(bond);
    if (change == "move Bond") {
        bar->actions().at(1)->menu()->removeAction(bond->menuAction());
        bar->insertMenu(bar->actions().at(2), bond);
    } else if (change == "rename Sort") {
        bond->actions().back()->setText("&Sort Bonds...");
    } else if (change == "remove button") {
        auto* toolBar = window.frame->findChild<QWidget*>("ToolBar");
        QVERIFY(toolBar);
        toolBar->removeAction(toolBar->actions().back());
    } else {
        bar->addMenu("&Extra")->addAction("Nothing");
    }
    QVERIFY(MenuOutline(*window.frame) != before);
}

QTEST_MAIN(GuidePicturesTest)
#include "GuidePicturesTest.moc"
