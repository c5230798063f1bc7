#pragma once

#include "document/TallyvestDoc.h"
#include "ui/inventory/BondSelection.h"

#include <QPointer>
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
class IMainWindow;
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
    CTallyvestView(CTallyvestDoc& document, IMainWindow* frame, QWidget* parent = nullptr);
    ~CTallyvestView() override;

    CTallyvestDoc& GetDocument() const { return m_doc; }
    IMainWindow* Frame() const { return m_frame; }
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
    // The window's two panes, for F6 and Shift+F6 (the main window adds the note legend after
    // them). The form takes back the field it had when the focus left it, else the focus goes to
    // its first control.
    enum class Pane { None, Form, List };
    Pane FocusedPane() const;
    void FocusPane(Pane pane);

signals:
    // The document repriced its bonds (a new pricing date, new tables).
    void Repriced();
    // Sent once, when the form stops listening to the document: windows that follow the same
    // document stop too, because the document may go before they do.
    void Detaching();
    // The state of the commands may have changed: the selection, a field's text or selection, or
    // the document changed. The main window refreshes its menus and buttons.
    void CommandStatesChanged();
    // The note legend should explain this entry (0 .. 12): the selected bond's note, or the opening
    // entry when no bond is selected.
    void LegendEntryChanged(int entry);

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
    // Tab (or the issue date's last digit) going forward from the issue date: adds the bond the
    // strip holds and puts the focus where the next one starts, or goes on to the list.
    void AddBondFromStrip();
    void OnPricingDateLosingFocus(KillFocusNotice* notice);
    void UpdateInterestTitle();
    void StepProgress(int steps); // when the document's progress window is open
    void EditDetailIfPointerInList();
    void ShowContextMenu(const QPoint& globalPos);
    QList<QWidget*> TabOrder() const;
    bool IsFormControl(const QWidget* widget) const;
    void RestoreWindowPlacement();

    CTallyvestDoc& m_doc;
    IMainWindow* m_frame;
    bool m_initialised = false;
    bool m_attached = true;
    CBondSelection m_keptSelection; // the selected bonds while a sort or undo reorders them
    QString m_listedSeries;         // the series code whose denominations the strip's box lists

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
    QPointer<QWidget> m_formFocus; // the form's field when the focus last left it by F6
    COXSeparator* m_inventoryHeader = nullptr;
    CTallyvestListCtrl* m_list = nullptr;
    COXSeparator* m_totalsHeader = nullptr;
    // The totals strip, left to right.
    enum Total { TotalBonds, TotalYearToDate, TotalDeferred, TotalPrice, TotalInterest, TotalValue, TotalCount };
    QLabel* m_totalLabels[TotalCount] = {};
    QLineEdit* m_totalFields[TotalCount] = {};
};

} // namespace tv::ui
