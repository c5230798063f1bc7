#pragma once

#include "InventoryWindow.h"

#include "tests/support/ScriptedReportPrintDialogs.h"
#include "ui/reports/ReportPrintDialogs.h"

#include "engine/BondStatus.h"
#include "engine/Month.h"
#include "tools/tvxcrv/TableWriter.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <memory>
#include <string>

// The months the tables of PricedInventory cover; today is the last.
constexpr int First = tv::MonthIndex(2000, 1);
constexpr int Last = tv::MonthIndex(2006, 12);

// What the tests of an inventory's own windows (Value History, Plan a Cash-In) start from: a main
// window over tables written by tvxcrv for First .. Last, a new inventory priced for Last, and
// report printing scripted. A test's init() calls Open() and adds its bonds; cleanup() calls Close().
class PricedInventory : public QObject {
protected:
    void Open()
    {
        m_serial = 0;
        m_app = std::make_unique<InventoryWindow>();
        tv::crvgen::WriteTables(m_app->tables.directory(), {First, Last});
        m_app->tables.Reload();
        tv::ui::SetReportPrintDialogs(&m_printDialogs);
        m_view = m_app->NewInventory();
        QVERIFY(m_view);
        QCOMPARE(m_view->GetDocument().GetPricingDate(), Last);
    }
    void Close()
    {
        tv::ui::SetReportPrintDialogs(nullptr);
        m_view = nullptr;
        m_app.reset();
    }
    // Adds a bond with the next serial number; the inventory must take it.
    void AddBond(const char* series, int denomination, int issue, tv::BondStatus status = tv::BondStatus::Active,
                 int retire = -1)
    {
        std::string errorText;
        m_view->GetDocument().AddBond("S" + std::to_string(m_serial++), series, denomination, issue, 0.0, status,
                                      retire, errorText);
        QVERIFY2(errorText.empty(), errorText.c_str());
    }

    // Clicks the button named `button` of `window` with `file`, in the test's folder, as the file
    // chosen: the print button ("print") through the scripted print dialogs, any other through the
    // scripted file dialog. `bytes` gets what was written there.
    void WriteThrough(QWidget& window, const QString& button, const QString& file, QByteArray& bytes)
    {
        const QString path = m_app->dir.filePath(file);
        if (button == "print")
            m_printDialogs.printFile = path;
        else
            m_app->dialogs.SetNextFileName(path);
        window.findChild<QPushButton*>(button)->click();
        QFile written(path);
        QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(path));
        bytes = written.readAll();
    }

    std::unique_ptr<InventoryWindow> m_app;
    tv::ui::CTallyvestView* m_view = nullptr;
    tv::ui::CScriptedReportPrintDialogs m_printDialogs;

private:
    int m_serial = 0;
};
