#pragma once

#include "document/TallyvestDoc.h"
#include "history/BondHistory.h"
#include "history/EarningTimeline.h"
#include "history/InventoryHistory.h"

#include <QWidget>

#include <vector>

class QChart;
class QDateTimeAxis;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QValueAxis;

namespace tv::ui {

class CHistoryChartView;
class COXMaskedEdit;
class CTallyvestView;
class IFileDialogs;

// "Value History": the active inventory's value and interest month by month, stacked by series
// (or one line per bond selected in the list), and its earning timeline: the value that has
// stopped earning by month and a sortable table of when each held bond stops earning. It follows
// the document through the same update hints as the inventory view, and the list's selection.
class CValueHistoryWindow : public QWidget, public IDocumentObserver {
    Q_OBJECT
public:
    explicit CValueHistoryWindow(CTallyvestView& view);
    ~CValueHistoryWindow() override;

    // Shows the view's window, made the first time.
    static CValueHistoryWindow* Show(CTallyvestView& view);
    static CValueHistoryWindow* Find(const CTallyvestView& view);
    // The save dialogs of Save Chart and Export; null restores Qt's. The caller keeps ownership.
    static void SetFileDialogs(IFileDialogs* dialogs);

    void OnUpdate(UpdateHint hint, const CBond* bond, std::span<const int32_t> removed) override;

    // What the window shows, for the commands and the tests.
    const CInventoryHistory& History() const { return m_history; }
    const std::vector<CBondHistory>& BondHistories() const { return m_bondHistories; }
    const std::vector<CEarningEntry>& Timeline() const { return m_timeline; }
    QChart* ValueChart() const;
    QChart* TimelineChart() const;
    QTableView* TimelineTable() const { return m_table; }
    QTabWidget* Tabs() const { return m_tabs; }
    QString HoverText() const;
    CMonthRange VisibleRange() const { return m_visible; }

    // Narrows (or widens) the charts to these months, within the history's range.
    void SetVisibleRange(CMonthRange range);
    void ShowFiguresFor(int month); // as hovering over the month does
    // The commands of the window's buttons, on the chart of the tab shown.
    void CopyChart();
    bool SaveChart(const QString& path); // PNG, or SVG by the name's suffix
    bool ExportCsv(const QString& path);
    void PrintChart();

signals:
    // The figures were computed again and drawn.
    void Refreshed();

private:
    void BuildControls();
    void ScheduleRefresh(bool documentChanged);
    void Refresh();
    void FillValueChart();
    void FillTimelineChart();
    void FillTimelineTable();
    void ApplyVisibleRange();
    void OnRangeFieldsEdited();
    void OnAxisRangeChanged();
    void OnSaveChart();
    void OnExportCsv();
    CHistoryChartView* CurrentChartView() const;
    // Stops listening to the document (when the inventory's form does, or when this window goes).
    void DetachFromDocument();
    QString FiguresText(int month) const;
    std::vector<int32_t> SelectedRows() const;

    CTallyvestView& m_view;
    CTallyvestDoc& m_doc;
    bool m_attached = true; // listening to the document, which may go before this window
    bool m_refreshPending = false;
    bool m_documentChanged = true; // the inventory's figures need computing again
    bool m_settingRange = false;

    CInventoryHistory m_history;
    CMonthRange m_range;                       // the months computed
    CMonthRange m_visible;                     // the months shown
    std::vector<CBondHistory> m_bondHistories; // the selected bonds, when any
    std::vector<CEarningEntry> m_timeline;

    QTabWidget* m_tabs = nullptr;
    CHistoryChartView* m_valueView = nullptr;
    CHistoryChartView* m_timelineView = nullptr;
    QDateTimeAxis* m_valueAxisX = nullptr;
    QValueAxis* m_valueAxisY = nullptr;
    QDateTimeAxis* m_timelineAxisX = nullptr;
    QValueAxis* m_timelineAxisY = nullptr;
    COXMaskedEdit* m_fromField = nullptr;
    COXMaskedEdit* m_toField = nullptr;
    QLabel* m_figures = nullptr;
    QLabel* m_error = nullptr;
    QStandardItemModel* m_tableModel = nullptr;
    QSortFilterProxyModel* m_sortedTable = nullptr;
    QTableView* m_table = nullptr;
};

} // namespace tv::ui
