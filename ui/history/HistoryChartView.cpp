#include "ui/history/HistoryChartView.h"

#include "engine/Month.h"

#include <QDateTime>
#include <QMouseEvent>

#include <cmath>

namespace tv::ui {

qreal MonthToChartX(int32_t month)
{
    const QDate date(YearOfMonth(month), MonthOfYear(month), 1);
    return static_cast<qreal>(QDateTime(date, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
}

int32_t ChartXToMonth(qreal x)
{
    // Half a month later, then the month that holds that day.
    const qint64 halfMonth = qint64(15) * 24 * 3600 * 1000;
    const QDate date = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(x)) + halfMonth, Qt::UTC).date();
    return MonthIndex(date.year(), date.month());
}

CHistoryChartView::CHistoryChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::HorizontalRubberBand);
    setMouseTracking(true);
}

void CHistoryChartView::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    const QPointF scenePos = mapToScene(event->position().toPoint());
    const QPointF chartPos = chart()->mapFromScene(scenePos);
    if (!chart()->plotArea().contains(chartPos)) {
        emit MonthHovered(-1, event->globalPosition().toPoint());
        return;
    }
    const QPointF value = chart()->mapToValue(chartPos);
    emit MonthHovered(ChartXToMonth(value.x()), event->globalPosition().toPoint());
}

void CHistoryChartView::leaveEvent(QEvent* event)
{
    QChartView::leaveEvent(event);
    emit MonthHovered(-1, QPoint());
}

} // namespace tv::ui
