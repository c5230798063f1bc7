#pragma once

#include "document/TallyvestDoc.h"
#include "ui/inventory/BondSelection.h"

#include <QWidget>

#include <cstdint>
#include <span>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tv::ui {

class CChildFrame;
class CMainFrame;
class COXMaskedEdit;
class COXNumericEdit;
class COXSeparator;
class CTallyvestListCtrl;
struct KillFocusNotice;

// The form that fills an inventory window: the pricing date, the "Add a Bond" entry strip, the
// bond list and the totals. It changes the inventory only through its document and redraws
// itself from the document's update hints. It is also the command target of the inventory's
// Edit, Bond and Reports commands (see ViewCommands.cpp).
class CTallyvestView : public QWidget, public IDocumentObserver {
    Q_OBJECT
public:
    CTallyvestView(CTallyvestDoc& document, CMainFrame* frame, QWidget* parent = nullptr);
    ~CTallyvestView() override;

    CTallyvestDoc& GetDocument() const { return m_doc; }
    CMainFrame* Frame() const { return m_frame; }
    CTallyvestListCtrl* List() const { return m_list; }
    // The inventory window holding this form (the form sits in a scroll area inside it).
    CChildFrame* ChildFrame() const;

    // Stops listening to the document (before the document goes away).
    void Detach();
    // Fills the form from the document the first time it is shown; restores the window placement.
    void OnInitialUpdate();
    void OnUpdate(UpdateHint hint, const CBond* bond, std::span<const int32_t> removed) override;
    void OnBeforeReorder() override;

    // Puts the focus on the form's first control (the pricing date), where typing starts.
    void FocusFirstControl();

signals:
    // The document repriced its bonds (a new pricing date, new tables).
    void Repriced();
    // Sent once, when the form stops listening to the document: windows that follow the same
    // document stop too, because the document may go before they do.
    void Detaching();

public:
    void ApplyPricingDate();
    void OnToday();
    void RefreshTotals();
    void ShowNoteLegendFor(int row);
    void RefreshNoteLegend(); // for the first selected bond, or the opening entry
    void LayoutControls(int cx, int cy);
    // The narrowest form whose list shows every column whole at the current font, up to the
    // screen's width.
    int WidthForAllColumns();
    int ListRowHeight() const;
    // Saves the inventory window's placement (when the window closes).
    void SaveWindowPlacement();

    // The edit commands and their rules, by the focus: a text field or the bond list.
    bool ListHasFocus() const;
    QLineEdit* FocusedField() const;
    void DeleteSelectedBonds(); // asks, then deletes the selected rows
    void SortByColumn(int column);
    void CopyBonds(bool cut);
    void PasteBonds();
    void ReduceSelectionToOne();

    // The series code and the denomination in dollars a bond added from the entry strip gets, as
    // the strip's boxes show them.
    std::string EntrySeries() const;
    int EntryDenomination() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ShowPricingDate(int month);
    void OnSeriesChanged();
    void AddBondFromStrip(KillFocusNotice* notice);
    void OnPricingDateLosingFocus(KillFocusNotice* notice);
    void UpdateInterestTitle();
    void StepProgress(int steps); // when the document's progress window is open
    void EditDetailIfPointerInList();
    void ShowContextMenu(const QPoint& globalPos);
    QList<QWidget*> TabOrder() const;
    bool IsFormControl(const QWidget* widget) const;
    void RestoreWindowPlacement();

    CTallyvestDoc& m_doc;
    CMainFrame* m_frame;
    bool m_initialised = false;
    bool m_attached = true;
    QWidget* m_lastFocusOut = nullptr;   // the form's control that last lost the focus
    CBondSelection m_keptSelection;      // the selected bonds while a sort or undo reorders them
    QString m_listedSeries;              // the series code whose denominations the strip's box lists
    bool m_issueDateLeftForTrap = false; // the issue date gave the focus to the trap to add its bond

    COXSeparator* m_pricingHeader = nullptr;
    QLabel* m_priceForLabel = nullptr;
    COXMaskedEdit* m_pricingDate = nullptr;
    QLabel* m_priceForLabel2 = nullptr;
    QPushButton* m_today = nullptr;
    COXSeparator* m_entryHeader = nullptr;
    QLabel* m_seriesLabel = nullptr;
    QComboBox* m_series = nullptr;
    QLabel* m_denominationLabel = nullptr;
    QComboBox* m_denomination = nullptr;
    QLabel* m_deferredLabel = nullptr;
    COXNumericEdit* m_deferred = nullptr;
    QLabel* m_serialLabel = nullptr;
    COXMaskedEdit* m_serial = nullptr;
    QLabel* m_issueLabel = nullptr;
    COXMaskedEdit* m_issueDate = nullptr;
    QLineEdit* m_focusTrap = nullptr;
    COXSeparator* m_inventoryHeader = nullptr;
    CTallyvestListCtrl* m_list = nullptr;
    COXSeparator* m_totalsHeader = nullptr;
    // The totals strip, left to right.
    enum Total { TotalBonds, TotalYearToDate, TotalDeferred, TotalPrice, TotalInterest, TotalValue, TotalCount };
    QLabel* m_totalLabels[TotalCount] = {};
    QLineEdit* m_totalFields[TotalCount] = {};
};

} // namespace tv::ui
