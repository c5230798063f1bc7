#pragma once

#include "document/TallyvestDoc.h"
#include "history/BondHistory.h"
#include "history/EarningTimeline.h"
#include "history/InventoryHistory.h"
#include "ui/inventory/InventoryToolWindow.h"

#include <QWidget>

#include <functional>
#include <vector>

template <typename T> class QFutureWatcher;
class QChart;
class QDateTimeAxis;
class QImage;
class QPainter;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QValueAxis;

namespace tv::ui {

class CChartLegend;
class CHistoryChartView;
class COXMaskedEdit;
class CTallyvestView;
class CTimelineTableModel;

// "Value History": the active inventory's value and interest month by month, stacked by series
// (or one line per bond selected in the list), and its earning timeline: the value that has
// stopped earning by month and a sortable table of when each held bond stops earning. It follows
// the document through the same update hints as the inventory view, and the list's selection.
// The inventory's figures are computed on a worker thread from copies of the bonds and the tables,
// with a progress bar and Cancel; the window opens at once and draws when they are ready.
class CValueHistoryWindow : public CInventoryToolWindow {
    Q_OBJECT
public:
    explicit CValueHistoryWindow(CTallyvestView& view);
    ~CValueHistoryWindow() override;

    // Shows the view's window, made the first time.
    static CValueHistoryWindow* Show(CTallyvestView& view) { return ShowFor<CValueHistoryWindow>(view); }
    static CValueHistoryWindow* Find(const CTallyvestView& view) { return FindFor<CValueHistoryWindow>(view); }
    // For the tests: called on the worker thread as it reaches each stage ("pricing" before the
    // first figure); it may block there. An empty function removes it.
    static void SetWorkerStageHook(std::function<void(const char* stage)> hook);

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
    // The month of the keyboard's cursor on the charts, or -1 for none.
    int CursorMonth() const { return m_cursorMonth; }
    void SetCursorMonth(int month);
    // The chart of the tab shown with its legend, as copied and saved.
    QImage Picture() const;
    bool IsComputing() const { return m_watcher != nullptr; }

    // Narrows (or widens) the charts to these months, within the history's range.
    void SetVisibleRange(CMonthRange range);
    void ShowFiguresFor(int month); // as hovering over the month does
    // The commands of the window's buttons, on the chart of the tab shown.
    void CopyChart();
    bool SaveChart(const QString& path); // PNG, or SVG by the name's suffix
    bool ExportCsv(const QString& path);
    void PrintChart();
    // Stops the figures being computed; the window keeps what it showed before.
    void CancelComputation();

signals:
    // The figures were computed again and drawn.
    void Refreshed();
    // The computation was cancelled before it ended.
    void ComputationStopped();

private:
    struct Computed;

    void BuildControls();
    // Computes the inventory's figures again when the document changed, else draws the selection.
    void Refresh() override;
    void StartComputation();
    void OnComputed();
    void ShowProgress(bool computing, const QString& text);
    void Draw();
    void FillValueChart();
    void FillTimelineChart();
    void FillTimelineTable();
    void FillFiguresTable();
    void ApplyVisibleRange();
    void OnRangeFieldsEdited();
    void OnAxisRangeChanged();
    void OnSaveChart();
    void OnExportCsv();
    CHistoryChartView* CurrentChartView() const;
    CChartLegend* CurrentLegend() const;
    QSize PictureSize() const;
    void RenderPicture(QPainter& painter) const;
    void MoveMonthCursor(int key);
    QString ChartSummary(bool timeline) const;
    static QString BondName(const CBondHistory& bond);
    QString FiguresText(int month) const;
    std::vector<int32_t> SelectedRows() const;

    bool m_settingRange = false;
    bool m_stopped = false; // the last computation was cancelled

    QFutureWatcher<Computed>* m_watcher = nullptr; // the computation running

    CInventoryHistory m_history;
    CMonthRange m_range;                       // the months computed
    CMonthRange m_visible;                     // the months shown
    std::vector<CBondHistory> m_bondHistories; // the selected bonds, when any
    std::vector<CEarningEntry> m_timeline;

    QTabWidget* m_tabs = nullptr;
    CHistoryChartView* m_valueView = nullptr;
    CHistoryChartView* m_timelineView = nullptr;
    CChartLegend* m_valueLegend = nullptr;
    CChartLegend* m_timelineLegend = nullptr;
    int m_cursorMonth = -1;
    QDateTimeAxis* m_valueAxisX = nullptr;
    QValueAxis* m_valueAxisY = nullptr;
    QDateTimeAxis* m_timelineAxisX = nullptr;
    QValueAxis* m_timelineAxisY = nullptr;
    QPushButton* m_showTable = nullptr;
    QStackedWidget* m_valueStack = nullptr;
    QTableView* m_figuresTable = nullptr;
    QStandardItemModel* m_figuresModel = nullptr;
    COXMaskedEdit* m_fromField = nullptr;
    COXMaskedEdit* m_toField = nullptr;
    QLabel* m_figures = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_progressRow = nullptr;
    QLabel* m_progressText = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_computeAgain = nullptr;
    CTimelineTableModel* m_tableModel = nullptr;
    QTableView* m_table = nullptr;
};

} // namespace tv::ui
