// The manual update and the Redemption Values dialog: the real dialogs on the offscreen platform,
// starting copies of the update package the build made, and the tables priced afterwards.
#include "controls/Contrast.h"
#include "tests/support/ModalWatch.h"
#include "tests/update/UpdateFixture.h"

#include "tests/support/ScriptedFileDialogs.h"
#include "update/ManualUpdateDialog.h"
#include "update/RedemptionValuesDialog.h"

#include "engine/CRVManager.h"
#include "engine/Series.h"
#include "tables/TableInstall.h"
#include "tables/TablesFolder.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using tv::CCRVManager;
using tv::SeriesId;
using tv::test::CUpdateFixture;
using tv::update::CManualUpdateDialog;
using tv::update::CRedemptionValuesDialog;

namespace {

// Name of the file that the Text item's commands would create if a shell ran them; update checks
// that it never appears in the program folder.
constexpr const char* ShellMark = "ran-through-a-shell";

// What the folder the user types a path into holds. A package is copied with its signature and
// without the execute bit, as a downloaded file is.
enum class OnDisk { Nothing, Package, UnsignedPackage, Text, Folder, TableSet, BrokenTableSet };

// Creates the requested OnDisk item at path. Package copies the signature and then falls through
// to copy the package, so UnsignedPackage is the same copy without the ".sig"; both leave the
// package without the execute bit.
void Put(const QString& path, OnDisk what)
{
    switch (what) {
    case OnDisk::Nothing:
        break;
    case OnDisk::Package:
        QFile::copy(tv::test::PackagePath() + ".sig", path + ".sig");
        [[fallthrough]];
    case OnDisk::UnsignedPackage:
        QFile::copy(tv::test::PackagePath(), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        break;
    case OnDisk::TableSet:
        tv::test::WriteSampleSet(path);
        break;
    case OnDisk::BrokenTableSet: {
        tv::test::WriteSampleSet(path);
        QFile file(path + "/crvx_v.txt");
        file.open(QIODevice::ReadWrite);
        file.resize(100); // cut off in the middle of a row
        break;
    }
    case OnDisk::Text: {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // Commands for a shell: started as it should be, directly, it cannot run at all.
        file.write(QByteArray("touch ") + ShellMark + "\n");
        // The execute bit is set, so permissions alone do not stop the file from starting; the
        // expected refusal is because it has no signature.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        break;
    }
    case OnDisk::Folder:
        QDir().mkpath(path);
        break;
    }
}

// Finds a button by object name among all of the dialog's descendants, returning null when no
// widget has that name.
QPushButton* Button(QWidget& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(name);
}

} // namespace

// Registers OnDisk with the meta-type system so that addColumn<OnDisk> and QFETCH can carry it.
Q_DECLARE_METATYPE(OnDisk)

class ManualUpdateTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs each private slot as a test and feeds a slot the rows of the slot with the same
    // name plus "_data".
    void update_data();
    void update();
    void updateAgainBeforeClosing();
    void keysWhileIdle_data();
    void keysWhileIdle();
    void browse();
    void band();
    void afterManualUpdate_data();
    void afterManualUpdate();
    void help();
    void restorePrevious();
    void userFolderWhenProgramFolderIsReadOnly();
};

// Each row puts fileName under the fixture's temp folder and types typed into the dialog. It then
// expects either no message and an installed set, or exactly one message box whose text starts
// with text.
void ManualUpdateTest::update_data()
{
    QTest::addColumn<QString>("typed");    // relative to the package folder; "" stays empty
    QTest::addColumn<QString>("fileName"); // what is put in the package folder
    QTest::addColumn<OnDisk>("onDisk");
    QTest::addColumn<QString>("caption"); // the message shown; empty for a successful update
    QTest::addColumn<QString>("text");

    const QString invalid = "Invalid File";
    const QString missing = "The file location and name specified does not exist.";
    QTest::newRow("empty") << ""
                           << "" << OnDisk::Nothing << invalid << "Please enter a file location and name.";
    QTest::newRow("another name") << "setup.exe"
                                  << "setup.exe" << OnDisk::Package << invalid
                                  << "Please specify location and name for the file 'tvxcrv.exe'";
    QTest::newRow("no such file") << "tvxcrv.exe"
                                  << "" << OnDisk::Nothing << invalid << missing;
    QTest::newRow("an empty folder") << "tvxcrv.exe"
                                     << "tvxcrv.exe" << OnDisk::Folder << "Update Failed"
                                     << "The redemption values could not be updated.\n\nThe tables in";
    // The typed capitals miss the lower-case file, so the existence check fails. The next row
    // passes, which shows that the name check itself ignores case.
    QTest::newRow("capitals typed, lower case on disk") << "TVXCRV.EXE"
                                                        << "tvxcrv.exe" << OnDisk::Package << invalid << missing;
    QTest::newRow("capitals typed, capitals on disk") << "TVXCRV.EXE"
                                                      << "TVXCRV.EXE" << OnDisk::Package << ""
                                                      << "";
    QTest::newRow("mixed case folder") << "Disk/tvxcrv.exe"
                                       << "Disk/tvxcrv.exe" << OnDisk::Package << ""
                                       << "";
    // A suffix after the expected name still passes the name check.
    QTest::newRow("name followed by .bak") << "tvxcrv.exe.bak"
                                           << "tvxcrv.exe.bak" << OnDisk::Package << ""
                                           << "";
    QTest::newRow("not a program, unsigned") << "tvxcrv.exe"
                                             << "tvxcrv.exe" << OnDisk::Text << "Update Failed"
                                             << "The redemption values could not be updated.\n\nThe update file has "
                                                "no signature. It was not started.";
    QTest::newRow("package without its signature") << "tvxcrv.exe"
                                                   << "tvxcrv.exe" << OnDisk::UnsignedPackage << "Update Failed"
                                                   << "The redemption values could not be updated.\n\nThe update "
                                                      "file has no signature. It was not started.";
    // A folder path is taken as a table set rather than a package.
    QTest::newRow("a folder holding a set") << "values"
                                            << "values" << OnDisk::TableSet << ""
                                            << "";
    QTest::newRow("a folder holding a broken set") << "values"
                                                   << "values" << OnDisk::BrokenTableSet << "Update Failed"
                                                   << "The redemption values could not be updated.\n\nThe tables in";
}

void ManualUpdateTest::update()
{
    QFETCH(QString, typed);
    QFETCH(QString, fileName);
    QFETCH(OnDisk, onDisk);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    CUpdateFixture fixture;
    const QDir folder(fixture.TempFolder());
    // An empty fileName puts nothing on disk. Otherwise the parent folders are made first, which
    // the "Disk/" row needs.
    if (!fileName.isEmpty()) {
        folder.mkpath(QFileInfo(folder.filePath(fileName)).path());
        Put(folder.filePath(fileName), onDisk);
    }

    CManualUpdateDialog dialog;
    dialog.show();
    // An empty typed value leaves the field empty instead of naming the temp folder itself.
    dialog.findChild<QLineEdit*>("updateFilePath")->setText(typed.isEmpty() ? "" : folder.filePath(typed));
    Button(dialog, "update")->click();

    // An empty expected caption marks a row that should update.
    const bool updated = caption.isEmpty();
    const auto& shown = fixture.tables.prompt.shown();
    if (updated) {
        QVERIFY(shown.empty());
    } else {
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(QString::fromStdString(shown[0].caption), caption);
        QVERIFY2(QString::fromStdString(shown[0].text).startsWith(text), shown[0].text.c_str());
        // "Update Failed" messages carry the stop icon; the other rejections carry the exclamation
        // icon.
        const unsigned icon = caption == "Update Failed" ? tv::MsgStyle::IconStop : tv::MsgStyle::IconExclamation;
        QCOMPARE(shown[0].style, tv::MsgStyle::Ok | icon);
    }
    QCOMPARE(dialog.findChild<QLabel*>("taskText")->text(), updated ? "Update Complete !" : "");
    // The checked set is shown: its range and rows, or its problems.
    const QString result = dialog.findChild<QLabel*>("resultText")->text();
    // A successful row must show the range and row count of the set it installed. A broken set
    // must instead show its problem by file and line.
    if (updated)
        QVERIFY2(result.startsWith("01/1992 through 12/2026; M 197870 rows"), qPrintable(result));
    if (onDisk == OnDisk::BrokenTableSet)
        QVERIFY2(result.contains("crvx_v.txt line 4:"), qPrintable(result));
    // All three buttons are enabled again afterwards, whether or not the update worked.
    for (const char* name : {"browse", "update", "cancel"})
        QVERIFY2(Button(dialog, name)->isEnabled(), name);
    QCOMPARE(Button(dialog, "cancel")->text(), updated ? "Close" : "Cancel");
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // The mark's absence shows that the Text row's file was never run through a shell.
    QVERIFY(!QFile::exists(QDir(fixture.ProgramFolder()).filePath(ShellMark)));

    // An update unloads the tables and the next pricing reads the files the package wrote.
    QCOMPARE(CCRVManager::Instance().IsLoaded(SeriesId::MM), !updated);
    const double value = CUpdateFixture::PriceMM();
    QCOMPARE(value != CUpdateFixture::OldValue, updated);
    CCRVManager::Instance().LoadPeriods();
    QCOMPARE(CCRVManager::Instance().GetLastMonth(), updated ? 1028 : CUpdateFixture::OldLast);
    // The "tables" folder appears in the program folder only when something was installed.
    QCOMPARE(QFile::exists(QDir(fixture.ProgramFolder()).filePath("tables")), updated);

    Button(dialog, "cancel")->click();
    // The result is Accepted only after an update, when the button reads "Close".
    QCOMPARE(dialog.result(), updated ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void ManualUpdateTest::updateAgainBeforeClosing()
{
    // Update stays enabled after success: a second installation runs and the dialog still closes with OK.
    CUpdateFixture fixture;
    const QString package = QDir(fixture.TempFolder()).filePath("tvxcrv.exe");
    Put(package, OnDisk::Package);
    CManualUpdateDialog dialog;
    dialog.show();
    dialog.findChild<QLineEdit*>("updateFilePath")->setText(package);
    Button(dialog, "update")->click();
    // Pricing loads the tables from the first install, so the IsLoaded check below shows that the
    // second, identical install left them loaded instead of unloading them.
    CUpdateFixture::PriceMM();
    Button(dialog, "update")->click();
    // The same set again changes nothing and says so.
    QVERIFY(CCRVManager::Instance().IsLoaded(SeriesId::MM));
    QCOMPARE(dialog.findChild<QLabel*>("taskText")->text(),
             "The tables are unchanged: the new set equals the one in use.");
    QTest::keyClick(&dialog, Qt::Key_Escape); // Escape acts as the button, which reads "Close"
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void ManualUpdateTest::keysWhileIdle_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("message"); // what the Update button said, or "" when the dialog closed
    QTest::newRow("Enter presses Update") << int(Qt::Key_Return) << "Please enter a file location and name.";
    QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << "";
}

void ManualUpdateTest::keysWhileIdle()
{
    QFETCH(int, key);
    QFETCH(QString, message);
    CUpdateFixture fixture;
    CManualUpdateDialog dialog;
    dialog.show();
    // Key events reach the focused field only in the active window. Return there falls through to
    // the default Update, which shows the empty-path prompt; Escape rejects the dialog.
    QApplication::setActiveWindow(&dialog);
    dialog.findChild<QLineEdit*>("updateFilePath")->setFocus();
    QTest::keyClick(dialog.findChild<QLineEdit*>("updateFilePath"), Qt::Key(key));
    if (message.isEmpty()) {
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    } else {
        QVERIFY(dialog.isVisible());
        QCOMPARE(fixture.tables.prompt.shown().size(), size_t(1));
        QCOMPARE(QString::fromStdString(fixture.tables.prompt.shown()[0].text), message);
    }
}

void ManualUpdateTest::browse()
{
    // The chosen path lands in the field; cancelling the choice leaves the field alone.
    CUpdateFixture fixture;
    CManualUpdateDialog dialog;
    tv::ui::CScriptedFileDialogs files;
    // The scripted dialogs stand in for the file dialogs for as long as useFiles lives.
    const tv::ui::CScopedFileDialogs useFiles(&files);
    // Only one name is queued, so the second browse sees a cancelled dialog and the field keeps
    // its text.
    files.SetNextFileName("/media/disk/tvxcrv.exe"); // and then a cancelled dialog
    auto* field = dialog.findChild<QLineEdit*>("updateFilePath");
    field->setText("typed");
    Button(dialog, "browse")->click();
    // The field's current text is offered as the starting path.
    QCOMPARE(files.offeredPaths, QStringList{"typed"});
    QCOMPARE(field->text(), "/media/disk/tvxcrv.exe");
    Button(dialog, "browse")->click();
    QCOMPARE(field->text(), "/media/disk/tvxcrv.exe");
}

void ManualUpdateTest::band()
{
    CUpdateFixture fixture;
    CRedemptionValuesDialog dialog;
    auto* title = dialog.findChild<QLabel*>("title");
    QCOMPARE(title->text(), "Available Redemption Values");
    QVERIFY(title->font().bold());
    // These texts, and the black colour, come from the fixture's starting range before any update.
    QCOMPARE(dialog.findChild<QLabel*>("rangeLine1")->text(),
             "Currently, the Tallyvest can price bonds with redemption");
    QCOMPARE(dialog.findChild<QLabel*>("rangeLine2")->text(), "dates of 06/1995 through 06/2015.");
    for (const char* name : {"title", "rangeLine1", "rangeLine2"})
        QCOMPARE(dialog.findChild<QLabel*>(name)->palette().color(QPalette::WindowText), QColor(Qt::black));
    QVERIFY(Button(dialog, "close")->isDefault());
    QCOMPARE(dialog.windowTitle(), "Redemption Values");
}

void ManualUpdateTest::afterManualUpdate_data()
{
    QTest::addColumn<bool>("install");
    QTest::newRow("installed and closed") << true;
    QTest::newRow("cancelled") << false;
}

void ManualUpdateTest::afterManualUpdate()
{
    QFETCH(bool, install);
    CUpdateFixture fixture;
    const QString package = QDir(fixture.TempFolder()).filePath("tvxcrv.exe");
    Put(package, OnDisk::Package);
    // Only the cancelled case rewrites the range file. That lets it show the band keeps its old
    // text even though the manager now reads 700 to 900.
    if (!install)
        fixture.tables.WriteRange(700, 900); // the range file changes meanwhile

    CRedemptionValuesDialog dialog;
    // WhenModal runs the callback on the manual dialog once it is shown modally inside the click
    // below; in the install case the update is pressed before the dialog is closed.
    tv::test::WhenModal<CManualUpdateDialog>([&](CManualUpdateDialog& manual) {
        if (install) {
            manual.findChild<QLineEdit*>("updateFilePath")->setText(package);
            Button(manual, "update")->click();
        }
        Button(manual, "cancel")->click();
    });
    // The click is queued so it runs once exec's event loop is going. reject then ends exec after
    // the manual dialog has returned.
    QTimer::singleShot(0, &dialog, [&] {
        Button(dialog, "manualUpdate")->click();
        dialog.reject();
    });
    dialog.exec();

    auto* line1 = dialog.findChild<QLabel*>("rangeLine1");
    auto* line2 = dialog.findChild<QLabel*>("rangeLine2");
    // Red, in the shade of it that reads on the band's white.
    const QColor colour = install ? tv::ui::ReadableShade(QColor(255, 0, 0), {Qt::white}) : QColor(Qt::black);
    QCOMPARE(line1->palette().color(QPalette::WindowText), colour);
    QCOMPARE(line2->palette().color(QPalette::WindowText), colour);
    if (install) {
        QCOMPARE(line1->text(), "The Tallyvest can now price bonds with redemption");
        QCOMPARE(line2->text(), "dates of 01/1992 through 12/2026.");
    } else {
        QCOMPARE(line1->text(), "Currently, the Tallyvest can price bonds with redemption");
        QCOMPARE(line2->text(), "dates of 06/1995 through 06/2015.");
        QCOMPARE(CCRVManager::Instance().GetFirstMonth(), 700);
        QCOMPARE(CCRVManager::Instance().GetLastMonth(), 900);
    }
}

void ManualUpdateTest::help()
{
    CUpdateFixture fixture;
    QStringList topics;
    // The handler appends to the local list by reference, so it is cleared before the list goes
    // out of scope. The button and F1 must both give the same topic.
    CRedemptionValuesDialog::SetHelpHandler([&](QWidget*, const QString& topic) { topics << topic; });
    CRedemptionValuesDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    Button(dialog, "help")->click();
    QTest::keyClick(&dialog, Qt::Key_F1);
    CRedemptionValuesDialog::SetHelpHandler({});
    QCOMPARE(topics, QStringList({"::/05UsingMenus_05Tools_03Values.htm", "::/05UsingMenus_05Tools_03Values.htm"}));
}

void ManualUpdateTest::restorePrevious()
{
    // After an installation the previous set comes back with one click, and the band says so.
    CUpdateFixture fixture;
    const QString set = QDir(fixture.TempFolder()).filePath("values");
    Put(set, OnDisk::TableSet);
    // The set is installed and switched to directly, without the dialog, so the dialog opens with
    // a previous set to go back to.
    tv::tables::InstallOptions options;
    options.tableFolder = tv::tables::InstallFolder();
    QCOMPARE(tv::tables::InstallFolderSet(set.toStdString(), options).status, tv::tables::InstallStatus::Installed);
    tv::tables::UseChosenTablesFolder();
    CCRVManager::Instance().LoadPeriods();
    QCOMPARE(CCRVManager::Instance().GetLastMonth(), 1028);
    int changes = 0;
    CRedemptionValuesDialog::SetTablesChangedHandler([&] { ++changes; });

    CRedemptionValuesDialog dialog;
    // The notice and the source line show that the set in use came from that folder.
    QVERIFY(dialog.findChild<QLabel*>("sampleNotice")->isVisibleTo(&dialog));
    QVERIFY(dialog.findChild<QLabel*>("tablesSource")->text().contains("folder " + set));
    QVERIFY(Button(dialog, "restorePrevious")->isEnabled());
    Button(dialog, "restorePrevious")->click();
    CRedemptionValuesDialog::SetTablesChangedHandler({});

    QVERIFY(fixture.tables.prompt.shown().empty());
    // One click fires the tables-changed handler exactly once and brings back the fixture's old
    // range and price.
    QCOMPARE(changes, 1);
    QCOMPARE(dialog.findChild<QLabel*>("rangeLine2")->text(), "dates of 06/1995 through 06/2015.");
    QCOMPARE(CUpdateFixture::PriceMM(), CUpdateFixture::OldValue);
    QVERIFY(!dialog.findChild<QLabel*>("sampleNotice")->isVisibleTo(&dialog));
}

void ManualUpdateTest::userFolderWhenProgramFolderIsReadOnly()
{
    // Without write access to the program folder the set goes into the user's tables folder,
    // which the program then uses and names.
    if (geteuid() == 0)
        QSKIP("the superuser can write every folder");
    CUpdateFixture fixture;
    const QString set = QDir(fixture.TempFolder()).filePath("values");
    Put(set, OnDisk::TableSet);
    // Without write permission on the program folder, the install must fall back to the user's
    // tables folder.
    QFile::setPermissions(fixture.ProgramFolder(), QFile::ReadOwner | QFile::ExeOwner);
    CManualUpdateDialog dialog;
    dialog.findChild<QLineEdit*>("updateFilePath")->setText(set);
    Button(dialog, "update")->click();
    // Permissions are restored before any check, since a failing QVERIFY returns at once and would
    // otherwise leave the folder unwritable for what follows.
    QFile::setPermissions(fixture.ProgramFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(fixture.tables.prompt.shown().empty());
    QCOMPARE(CCRVManager::Directory(), tv::tables::SetInUse(tv::tables::UserTablesFolder()));
    // The user tables folder must lie under XDG_DATA_HOME.
    QVERIFY(tv::tables::UserTablesFolder().string().starts_with(qgetenv("XDG_DATA_HOME").toStdString()));
    CCRVManager::Instance().LoadPeriods();
    QCOMPARE(CCRVManager::Instance().GetLastMonth(), 1028);
    QVERIFY(tv::update::SourceText().startsWith("Tables from your tables folder"));
}

// QTEST_MAIN supplies main with a QApplication. The moc include is needed because a Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(ManualUpdateTest)
#include "ManualUpdateTest.moc"
