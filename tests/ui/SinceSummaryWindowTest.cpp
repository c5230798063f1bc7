#include "DialogFixture.h"

#include "ui/app/MainFrame.h"
#include "ui/planning/SinceSummaryWindow.h"
#include "ui/shell/CommandIds.h"

#include "platform/Settings.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace tv::ui;

// The summary after a move of the pricing date: shown once for each move to a later month, never
// for a move to an earlier one, not at all with the setting off, and again from View.
class SinceSummaryWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_fixture = std::make_unique<DialogFixture>();
        // A bond that reaches its final maturity in 06/2005.
        QCOMPARE(QString::fromStdString(F().Add("M", 100, "06/1975", tv::BondStatus::Active, "", 0, "Q1")), QString());
    }
    void cleanup() { m_fixture.reset(); }

    void laterMoveShowsOnceEarlierNever();
    void settingOffLeavesItToView();

private:
    DialogFixture& F() { return *m_fixture; }
    // The window, once the events the reprice posted have run.
    CSinceSummaryWindow* Window()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        auto* window = F().frame->findChild<CSinceSummaryWindow*>();
        return window && window->isVisible() ? window : nullptr;
    }
    std::unique_ptr<DialogFixture> m_fixture;
};

void SinceSummaryWindowTest::laterMoveShowsOnceEarlierNever()
{
    F().SetPricingDate("01/2005"); // from 12/2026: earlier
    QVERIFY(!Window());
    F().SetPricingDate("12/2005");
    QTRY_VERIFY_WITH_TIMEOUT(Window(), tv::test::WaitBoundMs);
    CSinceSummaryWindow* window = Window();
    QCOMPARE(window->SinceField()->text(), QString("01/2005"));
    QVERIFY2(window->SummaryText()->toPlainText().contains("06/2005  M $100 Q1"),
             qPrintable(window->SummaryText()->toPlainText()));
    // Every control has a name a screen reader can read.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus)
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(),
                 qPrintable(control->metaObject()->className() + QString(" ") + control->objectName()));
    }
    window->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), tv::test::WaitBoundMs);
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!Window(), tv::test::WaitBoundMs);
    // The same move is not shown twice: a reprice for the same month, as after new tables.
    F().SetPricingDate("12/2005");
    QVERIFY(!Window());
    // A new move to a later month is.
    F().SetPricingDate("12/2006");
    QTRY_VERIFY_WITH_TIMEOUT(Window(), tv::test::WaitBoundMs);
    QCOMPARE(Window()->SinceField()->text(), QString("12/2005"));
}

void SinceSummaryWindowTest::settingOffLeavesItToView()
{
    tv::Settings().showSinceSummary = "NO";
    F().SetPricingDate("01/2005");
    F().SetPricingDate("12/2005");
    QVERIFY(!Window());
    F().frame->RunCommand(cmd::ViewSinceSummary);
    QTRY_VERIFY_WITH_TIMEOUT(Window(), tv::test::WaitBoundMs);
    CSinceSummaryWindow* window = Window();
    QCOMPARE(window->SinceField()->text(), QString("01/2005"));
    // Another month, typed in.
    window->SinceField()->setText("07/2005");
    emit window->SinceField()->editingFinished();
    QVERIFY(!window->SummaryText()->toPlainText().contains("Q1"));
    window->SinceField()->setText("01/2007");
    emit window->SinceField()->editingFinished();
    QVERIFY(window->SummaryText()->toPlainText().contains("before the pricing date"));
}

QTEST_MAIN(SinceSummaryWindowTest)
#include "SinceSummaryWindowTest.moc"
