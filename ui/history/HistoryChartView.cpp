/*
 * Chart months are mapped to epoch milliseconds on the chart's axis and back again.
 * CHistoryChartView turns pointer moves into MonthHovered, giving the month under the pointer or
 * -1 outside the plot, and turns unmodified navigation keys into CursorKey. The receiver sets the
 * cursor with SetCursorMonth, which drawForeground draws as an upright line, and paintEvent adds
 * the focus frame. CChartLegend lays its entries out in rows that wrap to its width.
 * CChartLegendBox sizes itself to at most four of those rows and scrolls beyond that.
 */
#include "ui/history/HistoryChartView.h"

#include "controls/Contrast.h"
#include "engine/Month.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tv::ui {

qreal MonthToChartX(int32_t month)
{
    // The month index is split into year and month of year and pinned to the first day at midnight
    // UTC, so the value is the same in every time zone.
    const QDate date(YearOfMonth(month), MonthOfYear(month), 1);
    return static_cast<qreal>(QDateTime(date, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
}

int32_t ChartXToMonth(qreal x)
{
    // Half a month later, then the month that holds that day.
    const qint64 halfMonth = qint64(15) * 24 * 3600 * 1000;
    // For example, x at 20 February becomes 7 March, so it gives March, whose first day is nearer.
    // X at 1 March becomes 16 March, which is also March.
    const QDate date = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(x)) + halfMonth, Qt::UTC).date();
    return MonthIndex(date.year(), date.month());
}

CHistoryChartView::CHistoryChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::HorizontalRubberBand);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void CHistoryChartView::SetCursorMonth(int month)
{
    // Setting the same month again does not repaint. Any other value, -1 included, repaints the
    // viewport so that drawForeground moves or hides the line.
    if (month == m_cursorMonth)
        return;
    m_cursorMonth = month;
    viewport()->update();
}

QColor CHistoryChartView::MarkColor() const
{
    // ReadableShade picks a shade of the active highlight that meets GraphicContrast against the
    // chart's background colour.
    return ReadableShade(palette().color(QPalette::Active, QPalette::Highlight), {chart()->backgroundBrush().color()},
                         GraphicContrast);
}

void CHistoryChartView::mouseMoveEvent(QMouseEvent* event)
{
    // The base handler runs first so the rubber-band drag keeps working.
    QChartView::mouseMoveEvent(event);
    // The position goes from widget to scene to chart coordinates, because plotArea and mapToValue
    // both work in chart coordinates.
    const QPointF scenePos = mapToScene(event->position().toPoint());
    const QPointF chartPos = chart()->mapFromScene(scenePos);
    if (!chart()->plotArea().contains(chartPos)) {
        emit MonthHovered(-1, event->globalPosition().toPoint());
        return;
    }
    const QPointF value = chart()->mapToValue(chartPos);
    // The x value comes from the chart's own axes and is rounded to the nearest month.
    emit MonthHovered(ChartXToMonth(value.x()), event->globalPosition().toPoint());
}

void CHistoryChartView::leaveEvent(QEvent* event)
{
    QChartView::leaveEvent(event);
    // Leaving the widget reports -1 with an empty point.
    emit MonthHovered(-1, QPoint());
}

void CHistoryChartView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Any modifier other than the keypad flag, such as Shift, Ctrl or Alt, sends the key to
        // the base class. Keypad navigation keys still count.
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        emit CursorKey(event->key());
        // Keys that move the cursor are taken here, and the base class never sees them.
        event->accept();
        return;
    default:
        break;
    }
    QChartView::keyPressEvent(event);
}

void CHistoryChartView::focusInEvent(QFocusEvent* event)
{
    QChartView::focusInEvent(event);
    // Repainting lets paintEvent draw or remove the focus frame. focusOutEvent does the same.
    viewport()->update();
}

void CHistoryChartView::focusOutEvent(QFocusEvent* event)
{
    QChartView::focusOutEvent(event);
    viewport()->update();
}

void CHistoryChartView::drawForeground(QPainter* painter, const QRectF& rect)
{
    QChartView::drawForeground(painter, rect);
    // With no cursor (-1) or no series, only the chart is drawn.
    if (m_cursorMonth < 0 || chart()->series().isEmpty())
        return;
    QAbstractSeries* series = chart()->series().front();
    // The month is placed through the first series' axes, and only the x of this position is used.
    const QPointF at = chart()->mapToPosition(QPointF(MonthToChartX(m_cursorMonth), 0), series);
    const QRectF plot = chart()->plotArea();
    // A month outside the shown range, for example after narrowing with a drag, draws nothing.
    // Half a pixel of slack keeps a cursor that sits on the plot's edge.
    if (at.x() < plot.left() - 0.5 || at.x() > plot.right() + 0.5)
        return;
    painter->save();
    painter->setPen(QPen(MarkColor(), 2));
    // The line spans the plot area from top to bottom, mapped from chart coordinates to scene
    // coordinates because this painter draws the scene.
    painter->drawLine(chart()->mapToScene(QPointF(at.x(), plot.top())),
                      chart()->mapToScene(QPointF(at.x(), plot.bottom())));
    painter->restore();
}

void CHistoryChartView::paintEvent(QPaintEvent* event)
{
    QChartView::paintEvent(event);
    // The frame is drawn on the viewport over the finished chart, 2 pixels wide and inset by 1
    // pixel so the pen is not clipped at the edge.
    if (!hasFocus())
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(MarkColor(), 2));
    painter.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
}

// The legend.

namespace {

// An entry is laid out as a gap, a swatch SwatchWidth - Gap wide, a gap, the name, and two gaps
// after the name.
constexpr int SwatchWidth = 28;
constexpr int Gap = 6;

} // namespace

CChartLegend::CChartLegend(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void CChartLegend::SetEntries(QList<LegendEntry> entries)
{
    m_entries = std::move(entries);
    QStringList spoken;
    for (const LegendEntry& entry : m_entries)
        spoken << (entry.description.isEmpty() ? entry.name : entry.name + ": " + entry.description);
    setAccessibleDescription(spoken.join("; "));
    // updateGeometry makes layouts ask heightForWidth again, and Changed lets the box refit
    // itself.
    updateGeometry();
    update();
    emit Changed();
}

QSize CChartLegend::EntrySize(const LegendEntry& entry) const
{
    const QFontMetrics metrics(font());
    // For example, a name 60 wide gives 28 + 6 + 60 + 12 = 106. The height is the font height plus
    // 4, which leaves the swatch's 3-pixel margins above and below.
    return {SwatchWidth + Gap + metrics.horizontalAdvance(entry.name) + 2 * Gap, metrics.height() + 4};
}

QList<QRect> CChartLegend::Layout(int width) const
{
    QList<QRect> rects;
    int x = 0, y = 0, rowHeight = 0;
    for (const LegendEntry& entry : m_entries) {
        const QSize size = EntrySize(entry);
        // An entry wraps when it would pass `width`, except as the first entry of a row, which
        // stays even if it is wider. For example, at width 200 with entries 120 and 100 wide, the
        // second starts the next row at x 0, below the first row's height.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        rects.append(QRect(QPoint(x, y), size));
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    return rects;
}

int CChartLegend::heightForWidth(int width) const
{
    int bottom = 0;
    for (const QRect& rect : Layout(width))
        bottom = std::max(bottom, rect.bottom() + 1);
    return bottom;
}

QSize CChartLegend::sizeHint() const
{
    // Before the widget has a width, a width of 400 is assumed.
    return {width() > 0 ? width() : 400, heightForWidth(width() > 0 ? width() : 400)};
}

QSize CChartLegend::minimumSizeHint() const
{
    int widest = 0;
    for (const LegendEntry& entry : m_entries)
        widest = std::max(widest, EntrySize(entry).width());
    // The minimum width is the widest entry, capped at 200. The minimum height is one row, or 0
    // with no entries.
    return {std::min(widest, 200), m_entries.isEmpty() ? 0 : QFontMetrics(font()).height() + 4};
}

void CChartLegend::Paint(QPainter& painter, const QRect& area, const QColor& text) const
{
    painter.save();
    painter.setFont(font());
    painter.setRenderHint(QPainter::Antialiasing);
    // The layout is redone for the width of `area`, so a saved or printed chart wraps its legend
    // to the width it is given.
    const QList<QRect> rects = Layout(area.width());
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const LegendEntry& entry = m_entries[i];
        const QRect rect = rects[i].translated(area.topLeft());
        const QRect swatch(rect.left() + Gap, rect.top() + 3, SwatchWidth - Gap, rect.height() - 6);
        // An entry with a valid fill is drawn as a box filled with that colour and outlined with
        // its pen. Otherwise it is a line across the swatch's middle.
        if (entry.fill.isValid()) {
            painter.setPen(entry.pen);
            painter.setBrush(entry.fill);
            painter.drawRect(swatch);
        } else {
            painter.setPen(entry.pen);
            painter.drawLine(swatch.left(), swatch.center().y(), swatch.right(), swatch.center().y());
        }
        painter.setPen(text.isValid() ? text : palette().color(QPalette::WindowText));
        painter.drawText(
            QRect(rect.left() + SwatchWidth + Gap, rect.top(), rect.width() - SwatchWidth - Gap, rect.height()),
            Qt::AlignLeft | Qt::AlignVCenter, entry.name);
    }
    painter.restore();
}

void CChartLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, rect());
}

CChartLegendBox::CChartLegendBox(CChartLegend* legend, QWidget* parent) : QScrollArea(parent), m_legend(legend)
{
    setObjectName(legend->objectName() + "Box");
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // There is no horizontal scroll bar because the legend wraps instead, and widgetResizable
    // makes it take the viewport's width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setWidget(legend);
    connect(legend, &CChartLegend::Changed, this, &CChartLegendBox::Fit);
    Fit();
}

void CChartLegendBox::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A new width can change how many rows the entries wrap into, so the box refits on every
    // resize.
    Fit();
}

void CChartLegendBox::Fit()
{
    // This is the height of four rows of entries, each row the font height plus 4.
    const int rows = 4 * (QFontMetrics(m_legend->font()).height() + 4);
    const int width = viewport()->width() > 0 ? viewport()->width() : 400;
    const int needed = m_legend->heightForWidth(width);
    // With a scroll bar the names have less room: room for one more row keeps the last whole.
    setFixedHeight(needed <= rows ? needed : rows);
    // Above four rows the box stays four rows tall and scrolls. For example, six rows of 20 pixels
    // need 120, so the box is fixed at 80 with a scroll bar.
    setVerticalScrollBarPolicy(needed <= rows ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

} // namespace tv::ui
