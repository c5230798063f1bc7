#pragma once

#include <QChartView>

#include <cstdint>

namespace tv::ui {

// Chart months on a date-time axis: the first day of the month, 00:00 UTC.
qreal MonthToChartX(int32_t month);
int32_t ChartXToMonth(qreal x); // the nearest month

// A chart view that reports the month under the mouse pointer and narrows its months to a
// horizontal drag (right click widens them again).
class CHistoryChartView : public QChartView {
    Q_OBJECT
public:
    explicit CHistoryChartView(QChart* chart, QWidget* parent = nullptr);

signals:
    void MonthHovered(int month, const QPoint& globalPos); // -1 when the pointer left the plot

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace tv::ui
