#pragma once

#include "document/TallyvestDoc.h"
#include "planning/CashInPlanner.h"
#include "ui/inventory/InventoryToolWindow.h"

#include <QWidget>

#include <string>
#include <tuple>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace tv::ui {

class COXMaskedEdit;
class COXNumericEdit;
class CPlanTableModel;
class CTallyvestView;

// "Plan a Cash-In": which held bonds of the active inventory to cash in a month to raise an
// amount, giving up the least interest. The table lists every bond that can be cashed that month,
// the plan's first, each with a Keep box that leaves it out of the plan; below it the plan's
// figures and what two simple rules would give up instead. "Mark these as Cashed" marks the plan's
// bonds with its month through the Mark path, as one undoable change. The plan follows the
// document through its update hints; it is computed on the window's thread (a large inventory
// takes a fraction of a second).
class CCashInPlanWindow : public CInventoryToolWindow {
    Q_OBJECT
public:
    explicit CCashInPlanWindow(CTallyvestView& view);

    // Shows the view's window, made the first time.
    static CCashInPlanWindow* Show(CTallyvestView& view) { return ShowFor<CCashInPlanWindow>(view); }
    static CCashInPlanWindow* Find(const CTallyvestView& view) { return FindFor<CCashInPlanWindow>(view); }

    void OnUpdate(UpdateHint hint, const CBond* bond, std::span<const int32_t> removed) override;

    // What the window shows, for the tests.
    COXNumericEdit* AmountField() const { return m_amount; }
    COXMaskedEdit* MonthField() const { return m_month; }
    QTableView* Table() const { return m_table; }
    CPlanTableModel* Model() const { return m_model; }
    // The plan shown; `HasPlan` is false while there is none (no amount, or a month the tables
    // cannot price).
    const CCashInPlan& Plan() const { return m_plan; }
    bool HasPlan() const { return m_hasPlan; }

    // Keeps the inventory's bond at `inventoryRow` out of the plan, or lets the plan use it again.
    void SetKept(int inventoryRow, bool kept);
    // The commands of the window's buttons.
    void MarkPlanAsCashed();
    bool ExportCsv(const QString& path);
    void PrintPlan();

signals:
    // The plan was worked out again and shown.
    void Planned();

private:
    // A bond as the Keep boxes remember it, so a sort or an undo of the inventory keeps the right
    // bonds: its fields, and which of the bonds with equal fields it is in the list.
    using BondKey = std::tuple<std::string, int32_t, std::string, int32_t, int>;

    void BuildControls();
    // Works the plan out again for the request and the inventory as they are, and shows it.
    void Refresh() override;
    void ShowFigures();
    void FillFigures();
    void FitColumns();
    void ShowNote(const QString& text, bool problem);
    void OnExportCsv();
    std::vector<BondKey> KeysOfList() const;
    std::vector<int32_t> KeptRows() const;
    QString PlanHtml() const;

    int32_t m_pricingDate = -1; // the month field follows the pricing date until it is changed

    std::vector<CPlanBond> m_bonds; // every bond that can be cashed in `m_bondsMonth`, none kept
    int32_t m_bondsMonth = -1;
    std::vector<BondKey> m_kept;
    CCashInPlan m_plan;
    bool m_hasPlan = false;
    QString m_marked; // what the last "Mark these as Cashed" did

    COXNumericEdit* m_amount = nullptr;
    COXMaskedEdit* m_month = nullptr;
    QLabel* m_sampleNotice = nullptr;
    CPlanTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_surplus = nullptr;
    QLabel* m_givenUp = nullptr;
    QLabel* m_taxable = nullptr;
    QLabel* m_oldest = nullptr;
    QLabel* m_fewest = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_mark = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_export = nullptr;
};

} // namespace tv::ui
