// The help window with the built help pages: the guide's link to the CSV template offers the file
// to save, and the page stays shown.
#include "ui/shell/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

using namespace tv::ui;

// Each data row of templateLink runs between init and cleanup, so it gets an empty temporary
// folder and a save chooser that records every suggested name and hands back whatever m_answer
// holds at the moment of the click.
class HelpFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void templateLink_data();
    void templateLink();

private:
    // Clicks the middle of the link text `text` of the shown page.
    static void ClickLink(QTextBrowser* browser, const QString& text)
    {
        // find gives a null cursor when the text is not on the page; QVERIFY2 then fails and
        // leaves only this helper, which is why templateLink checks currentTestFailed after
        // calling it.
        QTextCursor found = browser->document()->find(text);
        QVERIFY2(!found.isNull(), qPrintable(text));
        QTextCursor middle(browser->document());
        // Putting the cursor at the midpoint of the match keeps the click inside the anchor. For a
        // match from 100 to 120 the cursor goes to 110, away from either edge.
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        browser->setTextCursor(middle);
        // Scrolling first ensures that cursorRect gives a point inside the viewport, where the
        // mouse click can land.
        browser->ensureCursorVisible();
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(middle).center());
    }

    // This folder is replaced in init for every row, so a file written by one row cannot satisfy
    // the checks of the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_suggested;
    // The chooser returns this value as the chosen path. The cancelled row leaves it as a null
    // QString.
    QString m_answer;
};

void HelpFilesTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_suggested.clear();
    // The lambda captures this, so cleanup must clear the chooser before the test object is
    // destroyed.
    SetHelpFileSaveChooser([this](QWidget*, const QString& suggested) {
        m_suggested << suggested;
        return m_answer;
    });
}

void HelpFilesTest::cleanup()
{
    // Closing every help window as well means the next row's search for a visible HelpWindow finds
    // only the window it opened itself.
    SetHelpFileSaveChooser(nullptr);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "HelpWindow")
            window->close();
}

void HelpFilesTest::templateLink_data()
{
    QTest::addColumn<QString>("answer");    // the name chosen in Save As, "" for Cancel
    QTest::addColumn<QByteArray>("before"); // what the chosen file held before, "-" for no file
    QTest::addColumn<bool>("saved");
    QTest::newRow("new file") << "copy.csv" << QByteArray("-") << true;
    QTest::newRow("replaces a file the user chose") << "old.csv" << QByteArray("old text\n") << true;
    QTest::newRow("cancelled") << "" << QByteArray("-") << false;
}

void HelpFilesTest::templateLink()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, before);
    QFETCH(bool, saved);
    QFile shipped(QDir(HelpFolder()).filePath("bonds-template.csv"));
    QVERIFY2(shipped.open(QIODevice::ReadOnly), qPrintable(shipped.fileName()));
    const QByteArray csv = shipped.readAll();
    QVERIFY(csv.startsWith("Series,"));
    // The cancelled row still needs a path, so that the check at the end can confirm that no file
    // appeared there.
    const QString target = answer.isEmpty() ? m_dir->filePath("copy.csv") : m_dir->filePath(answer);
    if (before != "-") {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(before);
    }
    m_answer = answer.isEmpty() ? QString() : target;

    QVERIFY(ShowHelpTopic(nullptr, "::/entering-bonds.htm"));
    QTextBrowser* browser = nullptr;
    // The help window is the QTextBrowser itself, found by its object name; qobject_cast yields
    // null for any other kind of widget.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "HelpWindow" && window->isVisible())
            browser = qobject_cast<QTextBrowser*>(window);
    QVERIFY(browser);
    QVERIFY(QTest::qWaitForWindowExposed(browser));
    // The page is recorded before the click, to prove afterwards that following the link did not
    // navigate away.
    const QUrl page = browser->source();
    ClickLink(browser, "Download the template");
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(m_suggested.size(), 1);
    // The suggestion may carry a folder in front of it, so only its file name is compared.
    QCOMPARE(QFileInfo(m_suggested[0]).fileName(), QString("bonds-template.csv"));
    QCOMPARE(browser->source(), page);
    // The browser must not be showing the CSV as a page; the shipped template starts with
    // "Series,".
    QVERIFY(!browser->toPlainText().startsWith("Series,"));
    QFile written(target);
    if (saved) {
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), csv);
    } else {
        QVERIFY(!written.exists());
    }
}

QTEST_MAIN(HelpFilesTest)
#include "HelpFilesTest.moc"
