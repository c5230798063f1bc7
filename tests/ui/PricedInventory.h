#pragma once

#include "InventoryWindow.h"

#include "tests/support/ScriptedReportPrintDialogs.h"
#include "ui/reports/ReportPrintDialogs.h"

#include "engine/BondStatus.h"
#include "engine/Month.h"
#include "tools/tvxcrv/TableWriter.h"

#include <QObject>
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

    std::unique_ptr<InventoryWindow> m_app;
    tv::ui::CTallyvestView* m_view = nullptr;
    tv::ui::CScriptedReportPrintDialogs m_printDialogs;

private:
    int m_serial = 0;
};
