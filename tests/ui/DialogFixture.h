#pragma once

#include "InventoryWindow.h"

#include "controls/ParentWindow.h"
#include "ui/inventory/TallyvestListCtrl.h"

#include "tests/support/ModalWatch.h"

#include "engine/Bond.h"
#include "engine/Month.h"

#include <functional>
#include <initializer_list>
#include <string>

// An inventory window to run the dialogs on (priced for 12/2026 over tables of zero figures), with
// bonds added through the document and rows selected in the list.
struct DialogFixture : InventoryWindow {
    DialogFixture() : view(NewInventory()) {}
    // A test whose awaited dialog never came up fails, naming the dialog.
    ~DialogFixture() { tv::test::CModalOnce::FailUnseen(); }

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
    const tv::CBond& Bond(int row) const { return *Doc().GetBondList().GetAt(row); }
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
        std::string errorText;
        Doc().SetPricingDate(tv::TextToMonth(month), errorText, tv::ui::ParentOf(view));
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

// Acts on the next modal dialog of type T once it is up; a dialog that never comes up fails the test.
using tv::test::WhenModal;
