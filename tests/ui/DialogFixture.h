#pragma once

#include "InventoryWindow.h"

#include "ui/inventory/TallyvestListCtrl.h"

#include "engine/Bond.h"
#include "engine/Month.h"

#include <QApplication>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <string>

// An inventory window to run the dialogs on (priced for 12/2026 over tables of zero figures), with
// bonds added through the document and rows selected in the list.
struct DialogFixture : InventoryWindow {
    DialogFixture() : view(NewInventory()) {}

    tv::CTallyvestDoc& Doc() const { return view->GetDocument(); }
    // Adds a bond; returns the document's refusal, empty when added.
    std::string Add(const std::string& series, int denomination, const char* issue,
                    tv::BondStatus status = tv::BondStatus::Active, const char* retired = "", double deferred = 0,
                    const std::string& serial = "")
    {
        std::string errorText;
        Doc().AddBond(serial, series, denomination, tv::TextToMonth(issue), deferred, status, tv::TextToMonth(retired),
                      errorText);
        return errorText;
    }
    const tv::CBond& Bond(int row) const { return *Doc().bondList->GetAt(row); }
    void Select(std::initializer_list<int> rows)
    {
        bool first = true;
        for (int row : rows) {
            view->List()->SelectRow(row, !first);
            first = false;
        }
    }
    void SetPricingDate(const char* month)
    {
        Doc().pricingDate = tv::TextToMonth(month);
        std::string errorText;
        Doc().RepriceAll(errorText, view);
    }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (const auto& shown : tables.prompt.shown())
            captions.push_back(shown.caption);
        return captions;
    }
    std::string LastText() const { return tables.prompt.shown().empty() ? "" : tables.prompt.shown().back().text; }

    tv::ui::CTallyvestView* view;
};

// Acts on the next modal dialog of type T from the event loop, as a user would once it is up.
template <typename T> void WhenModal(std::function<void(T&)> act)
{
    auto* timer = new QTimer;
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, attempts] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog && ++*attempts < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            act(*dialog);
    });
    timer->start(10);
}
