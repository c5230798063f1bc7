#include "ui/history/ValueHistoryWindow.h"

#include "controls/Contrast.h"
#include "controls/FileDialogs.h"
#include "controls/OXMaskedEdit.h"
#include "controls/ScreenFit.h"
#include "engine/Amount.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/Series.h"
#include "engine/TallyvestException.h"
#include "history/HistoryCsv.h"
#include "ui/history/HistoryChartView.h"
#include "ui/history/TimelineTableModel.h"
#include "ui/inventory/TallyvestListCtrl.h"
#include "ui/inventory/TallyvestView.h"
#include "ui/reports/ReportPrintDialogs.h"
#include "ui/reports/ReportPrinting.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

namespace tv::ui {

namespace {

std::function<void(const char*)>& StageHook()
{
    static std::function<void(const char*)> hook;
    return hook;
}

// What the worker reads: its own copy of the bonds and its own hold on the tables, so the
// document and the tables may change (or go) while it runs.
struct HistoryJob {
    CBondList bonds;
    CTableSnapshot tables;
    CMonthRange range;
    int32_t pricingDate = -1;
};

// The progress bar's steps.
constexpr int ProgressSteps = 1000;

QString Dollars(double amount)
{
    return QString::fromStdString("$" + FormatAmount(amount, true));
}

QString MonthText(int32_t month)
{
    return QString::fromStdString(MonthToText(month));
}

QString SeriesName(const std::string& code)
{
    const SeriesInfo* info = FindSeries(code);
    return QString::fromLatin1(info ? info->displayName : code.c_str());
}

// The colours of the lines, with their names for a screen reader. Each is drawn in the nearest
// shade of it that stands out (3:1) on the chart's background.
struct NamedColour {
    const char* rgb;
    const char* name;
};
constexpr NamedColour LineColours[] = {
    {"#4e79a7", "blue"},   {"#f28e2b", "orange"}, {"#59a14f", "green"},  {"#e15759", "red"},  {"#76b7b2", "teal"},
    {"#b07aa1", "purple"}, {"#9c755f", "brown"},  {"#edc948", "yellow"}, {"#ff9da7", "pink"}, {"#79706e", "grey"}};
constexpr size_t LineColourCount = sizeof(LineColours) / sizeof(LineColours[0]);

struct NamedStyle {
    Qt::PenStyle style;
    const char* name;
};
constexpr NamedStyle LineStyles[] = {{Qt::SolidLine, "solid"},
                                     {Qt::DashLine, "dashed"},
                                     {Qt::DotLine, "dotted"},
                                     {Qt::DashDotLine, "dash-dot"},
                                     {Qt::DashDotDotLine, "dash-dot-dot"}};
constexpr size_t LineStyleCount = sizeof(LineStyles) / sizeof(LineStyles[0]);

QColor ChartBackground(const QChart* chart)
{
    return chart->backgroundBrush().color();
}

QColor OnChart(const QChart* chart, const QColor& colour)
{
    return ReadableShade(colour, {ChartBackground(chart)}, GraphicContrast);
}

// The look of the n-th line of a chart: colour and dash pattern both change from one line to the
// next, and no two of the first fifty lines look alike.
LegendEntry LineLook(const QChart* chart, size_t n, const QString& name)
{
    const NamedColour& colour = LineColours[n % LineColourCount];
    const NamedStyle& style = LineStyles[(n + n / LineColourCount) % LineStyleCount];
    QPen pen(OnChart(chart, QColor(colour.rgb)), 2);
    pen.setStyle(style.style);
    return {name, pen, QColor(), QStringLiteral("%1, %2 line").arg(colour.name, style.name)};
}

// The colour of each of the six series' areas, in display order, then grey for any other code.
const NamedColour& SeriesColour(const std::string& code)
{
    size_t i = 0;
    for (const SeriesInfo& info : AllSeries()) {
        if (code == info.code)
            return LineColours[i % LineColourCount];
        ++i;
    }
    return LineColours[LineColourCount - 1];
}

// A chart is one object to a screen reader: its name and description say what it shows; the
// drawing surface and scroll bars inside it are not parts to visit.
class CChartAccessible : public QAccessibleWidget {
public:
    explicit CChartAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Chart) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// The window is a window and its charts are charts to a screen reader (a plain widget reads as a
// filler), each named by its accessible name or title.
QAccessibleInterface* HistoryAccessible(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(CValueHistoryWindow::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String(CHistoryChartView::staticMetaObject.className()))
        return new CChartAccessible(widget);
    if (className == QLatin1String(CChartLegend::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    return nullptr;
}

// A series of the chart over the date axis and the amount axis.
void Attach(QChart* chart, QAbstractSeries* series, QDateTimeAxis* x, QValueAxis* y)
{
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

QChart* MakeChart(const QString& title, QDateTimeAxis*& x, QValueAxis*& y, bool dark)
{
    auto* chart = new QChart;
    // Dark on a dark palette, so the chart does not glare; the colours of its lines are chosen
    // against the theme's background.
    chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    // One colour behind the plot (the theme's gradient, from its first stop), so every line can be
    // measured against it.
    if (const QGradient* gradient = chart->backgroundBrush().gradient(); gradient && !gradient->stops().isEmpty())
        chart->setBackgroundBrush(gradient->stops().front().second);
    chart->setTitle(title);
    // The legend is drawn under the chart, where every name fits whole.
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    x = new QDateTimeAxis;
    x->setFormat("MM/yyyy");
    x->setTickCount(8);
    // Whole-dollar labels with thousands separators, as the program writes denominations.
    y = new QCategoryAxis;
    static_cast<QCategoryAxis*>(y)->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y->setMin(0);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    return chart;
}

// A line two pixels wide in `colour` and `style`, attached like any series.
LegendEntry AttachWideLine(QChart* chart, QLineSeries* line, const QColor& colour, Qt::PenStyle style,
                           const QString& look, QDateTimeAxis* x, QValueAxis* y)
{
    QPen pen(OnChart(chart, colour));
    pen.setStyle(style);
    pen.setWidth(2);
    line->setPen(pen);
    Attach(chart, line, x, y);
    return {line->name(), pen, QColor(), look};
}

// The dashed upright line that marks the pricing date.
LegendEntry AddPricingMark(QChart* chart, QDateTimeAxis* x, QValueAxis* y, int32_t pricingMonth, double top)
{
    auto* mark = new QLineSeries;
    mark->setName(QObject::tr("Pricing Date %1").arg(MonthText(pricingMonth)));
    mark->append(MonthToChartX(pricingMonth), 0);
    mark->append(MonthToChartX(pricingMonth), top);
    return AttachWideLine(chart, mark, chart->titleBrush().color(), Qt::DashLine, QObject::tr("upright dashed line"), x,
                          y);
}

// The amount axis from 0 to `top`, labelled at its quarters.
void SetAmountRange(QValueAxis* axis, double top)
{
    auto* categories = static_cast<QCategoryAxis*>(axis);
    for (const QString& label : categories->categoriesLabels())
        categories->remove(label);
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const double value = top * quarter / 4;
        categories->append(QString::fromStdString("$" + FormatWholeDollars(std::llround(value), true)), value);
    }
    axis->setRange(0, top);
}

// A round top for the amount axis.
double NiceTop(double top)
{
    if (top <= 0)
        return 100.0;
    double step = 1.0;
    while (step * 10 <= top)
        step *= 10;
    for (double factor : {1.0, 2.0, 4.0, 6.0, 8.0, 10.0}) // quarters of round amounts
        if (step * factor >= top * 1.05)
            return step * factor;
    return step * 10;
}

} // namespace

// The worker's answer.
struct CValueHistoryWindow::Computed {
    CMonthRange range;
    CInventoryHistory history;
    std::vector<CEarningEntry> timeline;
    QString error; // a table that could not be read
};

CValueHistoryWindow::CValueHistoryWindow(CTallyvestView& view) : CInventoryToolWindow(view)
{
    setObjectName("ValueHistoryWindow");
    static const bool accessible = [] {
        QAccessible::installFactory(HistoryAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    BuildControls();
    if (QItemSelectionModel* selection = m_view.List()->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this, [this] { ScheduleRefresh(false); });
    // On the screen whole, title bar and buttons included, whatever the scale.
    PlaceOnScreen(*this, QSize(900, 560), &view);
    Refresh();
}

CValueHistoryWindow::~CValueHistoryWindow()
{
    // The worker holds nothing of the window: told to stop, it ends on its own.
    if (m_watcher)
        m_watcher->future().cancel();
    // The controls go after this window's figures: what they signal as they go (a month field
    // losing the focus as the window closes) must not reach it.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void CValueHistoryWindow::SetWorkerStageHook(std::function<void(const char* stage)> hook)
{
    StageHook() = std::move(hook);
}

void CValueHistoryWindow::BuildControls()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tabs");
    // The focus goes on to its tabs; the box itself is named for a screen reader.
    m_tabs->setAccessibleName(tr("Value and earning timeline"));

    // Value tab: the range fields, the chart and the figures under the pointer.
    auto* valuePage = new QWidget;
    m_fromField = new COXMaskedEdit;
    m_fromField->setObjectName("from");
    m_toField = new COXMaskedEdit;
    m_toField->setObjectName("to");
    for (COXMaskedEdit* field : {m_fromField, m_toField}) {
        field->SetMask("##/####");
        field->setFixedWidth(fontMetrics().horizontalAdvance("00/00000") + 12);
        connect(field, &QLineEdit::editingFinished, this, &CValueHistoryWindow::OnRangeFieldsEdited);
    }
    auto* wholeRange = new QPushButton(tr("&Whole Range"));
    wholeRange->setObjectName("wholeRange");
    connect(wholeRange, &QPushButton::clicked, this, [this] { SetVisibleRange(m_range); });
    auto* rangeRow = new QHBoxLayout;
    for (auto [text, field] : {std::pair{tr("From"), m_fromField}, std::pair{tr("To"), m_toField}}) {
        auto* label = new QLabel(text);
        label->setBuddy(field); // names the field for a screen reader
        rangeRow->addWidget(label);
        rangeRow->addWidget(field);
    }
    rangeRow->addWidget(wholeRange);
    // The same figures as a table, month by month, for reading them one by one.
    m_showTable = new QPushButton(tr("Show as table"));
    m_showTable->setObjectName("showTable");
    m_showTable->setCheckable(true);
    rangeRow->addWidget(m_showTable);
    rangeRow->addStretch();
    // The hint wraps, so the window fits a small screen.
    auto* hint = new QLabel(tr("Drag across the chart to narrow the months; right-click to widen them."));
    hint->setObjectName("rangeHint");
    hint->setWordWrap(true);
    rangeRow->addWidget(hint, 1);

    const bool dark = IsDarkPalette(palette());
    m_valueView = new CHistoryChartView(MakeChart(QString(), m_valueAxisX, m_valueAxisY, dark));
    m_valueView->setObjectName("valueChart");
    m_valueLegend = new CChartLegend;
    m_valueLegend->setObjectName("valueLegend");
    m_valueLegend->setAccessibleName(tr("Legend"));
    m_figures = new QLabel;
    m_figures->setObjectName("figures");
    m_figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Not a stop of Tab: the month cursor's figures are read out on the chart itself.
    m_figures->setFocusPolicy(Qt::NoFocus);
    m_figures->setMinimumHeight(fontMetrics().height() * 2);
    m_figures->setWordWrap(true);
    auto* valueLayout = new QVBoxLayout(valuePage);
    valueLayout->addLayout(rangeRow);
    m_figuresModel = new QStandardItemModel(this);
    m_figuresTable = new QTableView;
    m_figuresTable->setObjectName("figuresTable");
    m_figuresTable->setAccessibleName(tr("Figures by month"));
    m_figuresTable->setModel(m_figuresModel);
    m_figuresTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_figuresTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_figuresTable->setTabKeyNavigation(false);
    m_figuresTable->verticalHeader()->hide();
    m_figuresTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_valueStack = new QStackedWidget;
    m_valueStack->addWidget(m_valueView);
    m_valueStack->addWidget(m_figuresTable);
    connect(m_showTable, &QPushButton::toggled, this, [this](bool table) {
        m_valueStack->setCurrentIndex(table ? 1 : 0);
        FillFiguresTable();
    });
    valueLayout->addWidget(m_valueStack, 1);
    valueLayout->addWidget(new CChartLegendBox(m_valueLegend));
    valueLayout->addWidget(m_figures);
    m_tabs->addTab(valuePage, tr("&Value"));

    // Earning timeline tab: the chart of the value that no longer earns, and the table.
    auto* timelinePage = new QWidget;
    m_timelineView = new CHistoryChartView(MakeChart(QString(), m_timelineAxisX, m_timelineAxisY, dark));
    m_timelineView->setObjectName("timelineChart");
    m_timelineLegend = new CChartLegend;
    m_timelineLegend->setObjectName("timelineLegend");
    m_timelineLegend->setAccessibleName(tr("Legend"));
    m_tableModel = new CTimelineTableModel(this);
    m_table = new QTableView;
    m_table->setObjectName("timelineTable");
    m_table->setAccessibleName(tr("When each bond stops earning"));
    m_table->setModel(m_tableModel);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(CTimelineTableModel::ColStops, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table, as it leaves the inventory's list; the arrow keys move in it.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto* timelineLayout = new QVBoxLayout(timelinePage);
    timelineLayout->addWidget(m_timelineView, 3);
    timelineLayout->addWidget(new CChartLegendBox(m_timelineLegend));
    timelineLayout->addWidget(m_table, 2);
    m_tabs->addTab(timelinePage, tr("&Earning Timeline"));

    // The computation under way: its progress and Cancel; once cancelled, a button to start again.
    m_progressRow = new QWidget;
    m_progressRow->setObjectName("progressRow");
    m_progressText = new QLabel;
    m_progressText->setObjectName("progressText");
    // The text gives way rather than widen the window.
    m_progressText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_progress = new QProgressBar;
    m_progress->setObjectName("progress");
    m_progress->setAccessibleName(tr("Progress"));
    m_progress->setRange(0, ProgressSteps);
    // The bar too takes the room there is, so the window still fits a small screen at a large scale.
    m_progress->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_cancel = new QPushButton(tr("Cancel"));
    m_cancel->setObjectName("cancel");
    connect(m_cancel, &QPushButton::clicked, this, &CValueHistoryWindow::CancelComputation);
    m_computeAgain = new QPushButton(tr("C&ompute"));
    m_computeAgain->setObjectName("compute");
    connect(m_computeAgain, &QPushButton::clicked, this, [this] { ScheduleRefresh(true); });
    auto* progressLayout = new QHBoxLayout(m_progressRow);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(m_progressText);
    progressLayout->addWidget(m_progress, 1);
    progressLayout->addWidget(m_cancel);
    progressLayout->addWidget(m_computeAgain);
    m_progressRow->hide();

    // The commands on the chart shown.
    m_error = new QLabel;
    m_error->setObjectName("error");
    QPalette alert = m_error->palette();
    alert.setColor(QPalette::WindowText, AlertTextColor(alert.color(QPalette::Window)));
    m_error->setPalette(alert);
    m_error->hide();
    auto* buttons = new QHBoxLayout;
    struct Button {
        const char* name;
        QString text;
        void (CValueHistoryWindow::*slot)();
    };
    const Button list[] = {{"copy", tr("&Copy Chart"), &CValueHistoryWindow::CopyChart},
                           {"save", tr("&Save Chart..."), &CValueHistoryWindow::OnSaveChart},
                           {"export", tr("E&xport CSV..."), &CValueHistoryWindow::OnExportCsv},
                           {"print", tr("&Print..."), &CValueHistoryWindow::PrintChart}};
    for (const Button& b : list) {
        auto* button = new QPushButton(b.text);
        button->setObjectName(b.name);
        connect(button, &QPushButton::clicked, this, b.slot);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    // In the row of buttons, whose height they keep, so showing them moves no chart.
    buttons->addWidget(m_progressRow, 2);
    auto* close = new QPushButton(tr("Close"));
    close->setObjectName("close");
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_error);
    layout->addLayout(buttons);

    connect(m_valueAxisX, &QDateTimeAxis::rangeChanged, this, &CValueHistoryWindow::OnAxisRangeChanged);
    for (CHistoryChartView* chartView : {m_valueView, m_timelineView}) {
        connect(chartView, &CHistoryChartView::MonthHovered, this, [this](int month, const QPoint& globalPos) {
            ShowFiguresFor(month);
            if (month >= 0)
                QToolTip::showText(globalPos, m_figures->text());
            else
                QToolTip::hideText();
        });
        connect(chartView, &CHistoryChartView::CursorKey, this, &CValueHistoryWindow::MoveMonthCursor);
    }
    // The figures under the keyboard's cursor follow the tab shown.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { SetCursorMonth(m_cursorMonth); });
}

QChart* CValueHistoryWindow::ValueChart() const
{
    return m_valueView->chart();
}

QChart* CValueHistoryWindow::TimelineChart() const
{
    return m_timelineView->chart();
}

QString CValueHistoryWindow::HoverText() const
{
    return m_figures->text();
}

void CValueHistoryWindow::OnUpdate(UpdateHint, const CBond*, std::span<const int32_t>)
{
    ScheduleRefresh(true);
}

std::vector<int32_t> CValueHistoryWindow::SelectedRows() const
{
    std::vector<int32_t> rows;
    for (int row : m_view.List()->SelectedRows())
        rows.push_back(row);
    return rows;
}

void CValueHistoryWindow::Refresh()
{
    setWindowTitle(tr("Value History - %1").arg(QString::fromStdString(m_doc.GetTitle())));
    if (m_documentChanged) {
        m_documentChanged = false;
        StartComputation();
        return;
    }
    // The selection alone changed: the computation under way draws it when it ends, and a
    // cancelled one has no figures to draw it with.
    if (m_watcher || m_stopped)
        return;
    try {
        m_bondHistories = ComputeBondHistories(m_doc.GetBondList(), SelectedRows(), m_range);
    } catch (const CTallyvestException& e) {
        m_bondHistories.clear();
        m_error->setText(QString::fromStdString(e.caption + ": " + e.message));
        m_error->show();
    }
    Draw();
}

// The bonds are copied and the tables taken here, on the window's thread; the worker prices from
// those alone.
void CValueHistoryWindow::StartComputation()
{
    if (m_watcher) {
        m_watcher->disconnect(this);
        m_watcher->future().cancel();
        m_watcher->deleteLater();
        m_watcher = nullptr;
    }
    m_stopped = false;
    auto job = std::make_shared<HistoryJob>();
    const CBondList& bonds = m_doc.GetBondList();
    for (const auto& bond : bonds)
        job->bonds.AddTail(std::make_unique<CBond>(*bond));
    job->range = DefaultHistoryRange(bonds);
    job->tables = HistoryTablesFor(bonds);
    job->pricingDate = m_doc.GetPricingDate();

    m_watcher = new QFutureWatcher<Computed>(this);
    connect(m_watcher, &QFutureWatcherBase::progressValueChanged, m_progress, &QProgressBar::setValue);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &CValueHistoryWindow::OnComputed);
    m_watcher->setFuture(QtConcurrent::run([job](QPromise<Computed>& promise) {
        auto stage = [](const char* name) {
            if (const auto& hook = StageHook())
                hook(name);
        };
        promise.setProgressRange(0, ProgressSteps);
        stage("pricing");
        Computed computed;
        computed.range = job->range;
        try {
            computed.history =
                ComputeInventoryHistory(job->bonds, job->range, job->tables, [&promise](int64_t done, int64_t total) {
                    if (total > 0)
                        promise.setProgressValue(static_cast<int>(done * (ProgressSteps - 1) / total));
                    return !promise.isCanceled();
                });
            computed.timeline = ComputeEarningTimeline(job->bonds, job->pricingDate);
        } catch (const CHistoryStopped&) {
            stage("stopped");
            return;
        } catch (const CTallyvestException& e) {
            computed.history = {};
            computed.timeline.clear();
            computed.error = QString::fromStdString(e.caption + ": " + e.message);
        }
        if (promise.isCanceled()) {
            stage("stopped");
            return;
        }
        promise.setProgressValue(ProgressSteps);
        promise.addResult(std::move(computed));
        stage("done");
    }));
    m_progress->setValue(0);
    ShowProgress(true, tr("Computing the figures..."));
}

void CValueHistoryWindow::CancelComputation()
{
    if (!m_watcher)
        return;
    m_watcher->disconnect(this);
    m_watcher->future().cancel();
    m_watcher->deleteLater();
    m_watcher = nullptr;
    m_stopped = true;
    ShowProgress(false, tr("Stopped before the figures were computed."));
    emit ComputationStopped();
}

void CValueHistoryWindow::ShowProgress(bool computing, const QString& text)
{
    m_progressText->setText(text);
    m_progress->setVisible(computing);
    m_cancel->setVisible(computing);
    m_computeAgain->setVisible(!computing);
    m_progressRow->show();
}

void CValueHistoryWindow::OnComputed()
{
    QFutureWatcher<Computed>* watcher = m_watcher;
    m_watcher = nullptr;
    watcher->deleteLater();
    QFuture<Computed> future = watcher->future();
    if (future.isCanceled() || future.resultCount() == 0) {
        m_stopped = true;
        ShowProgress(false, tr("Stopped before the figures were computed."));
        emit ComputationStopped();
        return;
    }
    m_progressRow->hide();
    Computed computed = future.takeResult();
    const CMonthRange previous = m_range;
    m_range = computed.range;
    m_history = std::move(computed.history);
    m_timeline = std::move(computed.timeline);
    m_error->setVisible(!computed.error.isEmpty());
    m_error->setText(computed.error);
    try {
        m_bondHistories = computed.error.isEmpty() ? ComputeBondHistories(m_doc.GetBondList(), SelectedRows(), m_range)
                                                   : std::vector<CBondHistory>();
    } catch (const CTallyvestException& e) {
        m_bondHistories.clear();
        m_error->setText(QString::fromStdString(e.caption + ": " + e.message));
        m_error->show();
    }
    // Keep a narrowed range while it still fits.
    if (m_visible.IsEmpty() || (previous.first == m_visible.first && previous.last == m_visible.last) ||
        m_visible.first < m_range.first || m_visible.last > m_range.last)
        m_visible = m_range;
    FillTimelineChart();
    FillTimelineTable();
    Draw();
}

// The value chart and both charts' months, from the figures held.
void CValueHistoryWindow::Draw()
{
    // Attaching series to the axes changes their months; those changes are not the user's.
    m_settingRange = true;
    FillValueChart();
    ApplyVisibleRange();
    m_settingRange = false;
    emit Refreshed();
}

void CValueHistoryWindow::FillValueChart()
{
    QChart* chart = ValueChart();
    chart->removeAllSeries();
    QList<LegendEntry> legend;
    const auto& months = m_history.months;
    if (!m_bondHistories.empty()) {
        chart->setTitle(tr("Value of the selected bonds by month"));
        for (const CBondHistory& bond : m_bondHistories) {
            auto* line = new QLineSeries;
            line->setName(BondName(bond));
            QList<QPointF> points;
            points.reserve(static_cast<qsizetype>(bond.months.size()));
            for (const CBondMonth& month : bond.months)
                points.append({MonthToChartX(month.month), month.value});
            line->replace(points);
            const LegendEntry look = LineLook(chart, static_cast<size_t>(legend.size()), line->name());
            line->setPen(look.pen);
            Attach(chart, line, m_valueAxisX, m_valueAxisY);
            legend.append(look);
        }
    } else {
        chart->setTitle(tr("Value by series and interest, by month"));
        // Each series' area lies on the ones before it.
        std::vector<double> base(months.size(), 0.0);
        QLineSeries* lower = nullptr;
        for (size_t slot = 0; slot < m_history.seriesCodes.size(); ++slot) {
            auto* upper = new QLineSeries;
            QList<QPointF> points;
            points.reserve(static_cast<qsizetype>(months.size()));
            for (size_t i = 0; i < months.size(); ++i) {
                base[i] += months[i].bySeries[slot];
                points.append({MonthToChartX(months[i].month), base[i]});
            }
            upper->replace(points);
            auto* area = new QAreaSeries(upper, lower);
            upper->setParent(area);
            area->setName(SeriesName(m_history.seriesCodes[slot]));
            const NamedColour& named = SeriesColour(m_history.seriesCodes[slot]);
            const QColor colour = OnChart(chart, QColor(named.rgb));
            area->setColor(colour);
            // The border sets each area off from the one below it.
            const QPen border(ReadableShade(colour.darker(150), {colour, ChartBackground(chart)}, 1.5), 1);
            area->setPen(border);
            Attach(chart, area, m_valueAxisX, m_valueAxisY);
            legend.append({area->name(), border, colour, tr("%1 area").arg(QLatin1String(named.name))});
            lower = new QLineSeries(area);
            lower->replace(points);
        }
        auto* interest = new QLineSeries;
        interest->setName(tr("Interest"));
        QList<QPointF> points;
        for (const CHistoryMonth& month : months)
            points.append({MonthToChartX(month.month), month.interest});
        interest->replace(points);
        legend.append(AttachWideLine(chart, interest, chart->titleBrush().color(), Qt::DotLine, tr("dotted line"),
                                     m_valueAxisX, m_valueAxisY));
    }
    if (m_range.Contains(m_doc.GetPricingDate()))
        legend.append(AddPricingMark(chart, m_valueAxisX, m_valueAxisY, m_doc.GetPricingDate(), 1.0));
    m_valueLegend->SetEntries(legend);
}

void CValueHistoryWindow::FillTimelineChart()
{
    QChart* chart = TimelineChart();
    chart->removeAllSeries();
    chart->setTitle(tr("Value that has stopped earning (matured bonds still held), by month"));
    auto* upper = new QLineSeries;
    auto* total = new QLineSeries;
    total->setName(tr("Value of the held bonds"));
    QList<QPointF> stopped, all;
    for (const CHistoryMonth& month : m_history.months) {
        stopped.append({MonthToChartX(month.month), month.stoppedValue});
        all.append({MonthToChartX(month.month), month.value});
    }
    upper->replace(stopped);
    total->replace(all);
    auto* area = new QAreaSeries(upper);
    upper->setParent(area);
    area->setName(tr("Stopped earning"));
    const QColor red = OnChart(chart, QColor("#e15759"));
    area->setColor(red);
    const QPen border(ReadableShade(red.darker(150), {red, ChartBackground(chart)}, 1.5), 1);
    area->setPen(border);
    Attach(chart, area, m_timelineAxisX, m_timelineAxisY);
    QList<LegendEntry> legend{{area->name(), border, red, tr("red area")}};
    legend.append(AttachWideLine(chart, total, QColor("#4e79a7"), Qt::SolidLine, tr("blue, solid line"),
                                 m_timelineAxisX, m_timelineAxisY));
    if (m_range.Contains(m_doc.GetPricingDate()))
        legend.append(AddPricingMark(chart, m_timelineAxisX, m_timelineAxisY, m_doc.GetPricingDate(), 1.0));
    m_timelineLegend->SetEntries(legend);
}

void CValueHistoryWindow::FillTimelineTable()
{
    m_tableModel->SetEntries(m_timeline);
    m_table->resizeColumnsToContents();
}

void CValueHistoryWindow::SetVisibleRange(CMonthRange range)
{
    if (m_range.IsEmpty())
        return;
    range.first = std::clamp(range.first, m_range.first, m_range.last);
    range.last = std::clamp(range.last, m_range.first, m_range.last);
    if (range.last < range.first)
        std::swap(range.first, range.last);
    m_visible = range;
    ApplyVisibleRange();
}

void CValueHistoryWindow::ApplyVisibleRange()
{
    const bool wasSetting = m_settingRange;
    m_settingRange = true;
    m_fromField->SetText(MonthText(m_visible.first));
    m_toField->SetText(MonthText(m_visible.last));
    // The amount axis fits the highest figure of the months shown.
    double top = 0;
    const auto& months = m_history.months;
    for (size_t i = 0; i < months.size(); ++i) {
        if (!m_visible.Contains(months[i].month))
            continue;
        if (m_bondHistories.empty())
            top = std::max({top, months[i].value, months[i].interest});
        for (const CBondHistory& bond : m_bondHistories)
            top = std::max(top, bond.months[i].value);
    }
    top = NiceTop(top);
    const bool single = m_visible.first == m_visible.last;
    const qreal from = MonthToChartX(m_visible.first) - (single ? 15 * 86400000.0 : 0);
    const qreal to = MonthToChartX(m_visible.last) + (single ? 15 * 86400000.0 : 0);
    for (QDateTimeAxis* x : {m_valueAxisX, m_timelineAxisX})
        x->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(from), Qt::UTC),
                    QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(to), Qt::UTC));
    SetAmountRange(m_valueAxisY, top);
    double timelineTop = 0;
    for (const CHistoryMonth& month : months)
        if (m_visible.Contains(month.month))
            timelineTop = std::max(timelineTop, month.value);
    SetAmountRange(m_timelineAxisY, NiceTop(timelineTop));
    // The pricing marks reach the top of their charts.
    for (QChart* chart : {ValueChart(), TimelineChart()})
        for (QAbstractSeries* series : chart->series())
            if (auto* mark = qobject_cast<QLineSeries*>(series);
                mark && mark->count() == 2 && mark->at(0).x() == mark->at(1).x())
                mark->replace(1, mark->at(1).x(), chart == ValueChart() ? top : NiceTop(timelineTop));
    m_settingRange = wasSetting;
    SetCursorMonth(m_cursorMonth < 0 ? -1 : std::clamp(m_cursorMonth, m_visible.first, m_visible.last));
    FillFiguresTable();
}

// The value chart's figures for the months shown, one row a month: the totals and each series,
// or each selected bond.
void CValueHistoryWindow::FillFiguresTable()
{
    if (!m_showTable->isChecked())
        return;
    m_figuresModel->clear();
    QStringList headers{tr("Month")};
    if (m_bondHistories.empty()) {
        headers << tr("Bonds") << tr("Value") << tr("Interest");
        for (const std::string& code : m_history.seriesCodes)
            headers << SeriesName(code);
    } else {
        for (const CBondHistory& bond : m_bondHistories)
            headers << BondName(bond);
    }
    m_figuresModel->setHorizontalHeaderLabels(headers);
    const auto cell = [](const QString& text, bool amount) {
        auto* item = new QStandardItem(text);
        if (amount)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    for (size_t i = 0; i < m_history.months.size(); ++i) {
        const CHistoryMonth& month = m_history.months[i];
        if (!m_visible.Contains(month.month))
            continue;
        QList<QStandardItem*> row{cell(MonthText(month.month), false)};
        if (m_bondHistories.empty()) {
            row << cell(QString::number(month.bonds), true) << cell(Dollars(month.value), true)
                << cell(Dollars(month.interest), true);
            for (double amount : month.bySeries)
                row << cell(Dollars(amount), true);
        } else {
            for (const CBondHistory& bond : m_bondHistories)
                row << cell(Dollars(bond.months[i].value), true);
        }
        m_figuresModel->appendRow(row);
    }
    m_figuresTable->resizeColumnsToContents();
}

void CValueHistoryWindow::OnRangeFieldsEdited()
{
    if (m_settingRange)
        return;
    const int from = TextToMonth(m_fromField->GetText().toStdString());
    const int to = TextToMonth(m_toField->GetText().toStdString());
    if (from < 0 || to < 0) {
        ApplyVisibleRange(); // an incomplete month puts the range shown back
        return;
    }
    SetVisibleRange({from, to});
}

// A drag across the chart (or a right click) changed the months shown.
void CValueHistoryWindow::OnAxisRangeChanged()
{
    if (m_settingRange)
        return;
    const int from = ChartXToMonth(static_cast<qreal>(m_valueAxisX->min().toMSecsSinceEpoch()));
    const int to = ChartXToMonth(static_cast<qreal>(m_valueAxisX->max().toMSecsSinceEpoch()));
    QTimer::singleShot(0, this, [this, from, to] { SetVisibleRange({from, to}); });
}

void CValueHistoryWindow::ShowFiguresFor(int month)
{
    m_figures->setText(month < 0 ? QString() : FiguresText(month));
}

QString CValueHistoryWindow::FiguresText(int month) const
{
    if (!m_range.Contains(month))
        return QString();
    const size_t i = static_cast<size_t>(month - m_range.first);
    if (i >= m_history.months.size())
        return QString();
    const CHistoryMonth& figures = m_history.months[i];
    QStringList parts{MonthText(month)};
    if (m_tabs->currentIndex() == 1) {
        parts << tr("Value %1").arg(Dollars(figures.value))
              << tr("Stopped earning %1").arg(Dollars(figures.stoppedValue));
    } else if (!m_bondHistories.empty()) {
        for (const CBondHistory& bond : m_bondHistories)
            parts << QString::fromStdString(bond.serialNumber) + " " + Dollars(bond.months[i].value);
    } else {
        parts << tr("Bonds %1").arg(figures.bonds) << tr("Value %1").arg(Dollars(figures.value))
              << tr("Interest %1").arg(Dollars(figures.interest));
        for (size_t slot = 0; slot < m_history.seriesCodes.size(); ++slot)
            parts << SeriesName(m_history.seriesCodes[slot]) + " " + Dollars(figures.bySeries[slot]);
    }
    return parts.join("   ");
}

QString CValueHistoryWindow::BondName(const CBondHistory& bond)
{
    return QString::fromStdString(bond.serialNumber.empty() ? "Row " + std::to_string(bond.row + 1)
                                                            : bond.serialNumber);
}

// What the chart shows, in a sentence or two: its months, and its figures at their ends.
QString CValueHistoryWindow::ChartSummary(bool timeline) const
{
    if (m_history.months.empty() || m_visible.IsEmpty())
        return tr("No figures yet.");
    const auto at = [this](int32_t month) -> const CHistoryMonth& {
        return m_history.months[static_cast<size_t>(month - m_range.first)];
    };
    const CHistoryMonth& first = at(m_visible.first);
    const CHistoryMonth& last = at(m_visible.last);
    const QString from = MonthText(m_visible.first);
    const QString to = MonthText(m_visible.last);
    QString text = tr("%1 to %2.").arg(from, to);
    if (timeline) {
        text += tr(" Stopped earning: %1 in %2, %3 in %4, of %5 held in %4.")
                    .arg(Dollars(first.stoppedValue), from, Dollars(last.stoppedValue), to, Dollars(last.value));
    } else if (!m_bondHistories.empty()) {
        QStringList names;
        for (const CBondHistory& bond : m_bondHistories)
            names << BondName(bond);
        double start = 0, end = 0;
        for (const CBondHistory& bond : m_bondHistories) {
            start += bond.months[static_cast<size_t>(m_visible.first - m_range.first)].value;
            end += bond.months[static_cast<size_t>(m_visible.last - m_range.first)].value;
        }
        text += tr(" %n selected bond(s): %1. Their value: %2 in %3, %4 in %5.", "", int(names.size()))
                    .arg(names.join(", "), Dollars(start), from, Dollars(end), to);
    } else {
        text += tr(" %n bond(s) in %1. Value: %2 in %3, %4 in %5. Interest: %6 in %5.", "", last.bonds)
                    .arg(to, Dollars(first.value), from, Dollars(last.value), to, Dollars(last.interest));
    }
    return text + tr(" The arrow keys, Home and End move through the months.");
}

void CValueHistoryWindow::MoveMonthCursor(int key)
{
    if (m_visible.IsEmpty() || m_history.months.empty())
        return;
    int month = m_cursorMonth;
    switch (key) {
    case Qt::Key_Home:
        month = m_visible.first;
        break;
    case Qt::Key_End:
        month = m_visible.last;
        break;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        month = month < 0 ? m_visible.last : month - (key == Qt::Key_PageUp ? 12 : 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        month = month < 0 ? m_visible.first : month + (key == Qt::Key_PageDown ? 12 : 1);
        break;
    default:
        return;
    }
    SetCursorMonth(std::clamp(month, m_visible.first, m_visible.last));
}

// Both charts draw the cursor; the figures of its month are shown under the chart and become the
// chart's accessible name, which a screen reader speaks as it changes.
void CValueHistoryWindow::SetCursorMonth(int month)
{
    m_cursorMonth = month;
    const QString figures = month < 0 ? QString() : FiguresText(month);
    for (CHistoryChartView* chartView : {m_valueView, m_timelineView}) {
        chartView->SetCursorMonth(month);
        const bool timeline = chartView == m_timelineView;
        const QString title = chartView->chart()->title();
        // The figures are those of the tab shown; the other chart keeps its title.
        const bool shown = timeline == (m_tabs->currentIndex() == 1);
        const QString name = figures.isEmpty() || !shown ? title : title + ": " + QString(figures).replace("   ", ", ");
        // Each change is sent to the screen reader once, as a change of the name.
        if (name != chartView->accessibleName())
            chartView->setAccessibleName(name);
        if (const QString summary = ChartSummary(timeline); summary != chartView->accessibleDescription())
            chartView->setAccessibleDescription(summary);
    }
    if (month >= 0)
        m_figures->setText(figures);
}

CHistoryChartView* CValueHistoryWindow::CurrentChartView() const
{
    return m_tabs->currentIndex() == 1 ? m_timelineView : m_valueView;
}

CChartLegend* CValueHistoryWindow::CurrentLegend() const
{
    return m_tabs->currentIndex() == 1 ? m_timelineLegend : m_valueLegend;
}

// The chart of the tab shown with its legend under it, as saved, copied and printed.
QSize CValueHistoryWindow::PictureSize() const
{
    const QSize chart = CurrentChartView()->size();
    return {chart.width(), chart.height() + CurrentLegend()->heightForWidth(chart.width())};
}

void CValueHistoryWindow::RenderPicture(QPainter& painter) const
{
    CHistoryChartView* chartView = CurrentChartView();
    const QSize size = PictureSize();
    // The legend on the chart's own background, in the colour of its title, so that the picture
    // reads as one whatever the window's colours.
    QChart* chart = chartView->chart();
    painter.fillRect(QRect(QPoint(0, 0), size), chart->backgroundBrush().color());
    chartView->render(&painter);
    CurrentLegend()->Paint(painter, QRect(0, chartView->height(), size.width(), size.height() - chartView->height()),
                           chart->titleBrush().color());
}

QImage CValueHistoryWindow::Picture() const
{
    const qreal ratio = devicePixelRatioF();
    QImage image(PictureSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    RenderPicture(painter);
    painter.end();
    return image;
}

void CValueHistoryWindow::CopyChart()
{
    QGuiApplication::clipboard()->setImage(Picture());
}

bool CValueHistoryWindow::SaveChart(const QString& path)
{
    if (QFileInfo(path).suffix().compare("svg", Qt::CaseInsensitive) == 0) {
        QSvgGenerator generator;
        generator.setFileName(path);
        generator.setSize(PictureSize());
        generator.setViewBox(QRect(QPoint(0, 0), PictureSize()));
        generator.setTitle(windowTitle());
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        RenderPicture(painter);
        return painter.end();
    }
    return Picture().save(path, "PNG");
}

void CValueHistoryWindow::OnSaveChart()
{
    const QString path =
        FileDialogs().GetSaveFileName(this, tr("Value History.png"), tr("PNG Picture (*.png);;SVG Drawing (*.svg)"));
    if (!path.isEmpty() && !SaveChart(path)) {
        m_error->setText(tr("The chart could not be saved to %1.").arg(path));
        m_error->show();
    }
}

// The figures of the tab shown: the totals (or the selected bonds) by month, or the timeline.
bool CValueHistoryWindow::ExportCsv(const QString& path)
{
    std::ostringstream text;
    if (m_tabs->currentIndex() == 1)
        WriteEarningTimelineCsv(text, m_timeline);
    else if (!m_bondHistories.empty())
        WriteBondHistoryCsv(text, m_bondHistories);
    else
        WriteInventoryHistoryCsv(text, m_history);
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out << text.str();
    out.close();
    return static_cast<bool>(out);
}

void CValueHistoryWindow::OnExportCsv()
{
    const QString path =
        FileDialogs().GetSaveFileName(this, tr("Value History.csv"), tr("Comma Separated Values (*.csv)"));
    if (!path.isEmpty() && !ExportCsv(path)) {
        m_error->setText(tr("The figures could not be written to %1.").arg(path));
        m_error->show();
    }
}

// Through the reports' printer (landscape) and print dialog: the chart fills the page under a
// heading with the inventory's name.
void CValueHistoryWindow::PrintChart()
{
    QPrinter& printer = ReportPrinter();
    if (!ReportPrintDialogs().ChoosePrinter(printer, 1, this))
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        m_error->setText(tr("The printer could not be started."));
        m_error->show();
        return;
    }
    const QRect page = painter.viewport();
    QFont heading = painter.font();
    heading.setPointSize(12);
    heading.setBold(true);
    painter.setFont(heading);
    const int headingHeight = painter.fontMetrics().height() * 2;
    painter.drawText(QRect(page.left(), page.top(), page.width(), headingHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     windowTitle());
    QRect target(page.left(), page.top() + headingHeight, page.width(), page.height() - headingHeight);
    const QSize picture = PictureSize();
    QSize size = picture;
    size.scale(target.size(), Qt::KeepAspectRatio);
    painter.translate(target.topLeft());
    painter.scale(qreal(size.width()) / picture.width(), qreal(size.height()) / picture.height());
    RenderPicture(painter);
    painter.end();
}

} // namespace tv::ui
