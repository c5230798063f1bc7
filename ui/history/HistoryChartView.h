#pragma once

#include <QChartView>
#include <QColor>
#include <QList>
#include <QPen>
#include <QScrollArea>

#include <cstdint>

namespace tv::ui {

// Chart months on a date-time axis: the first day of the month, 00:00 UTC.
qreal MonthToChartX(int32_t month);
int32_t ChartXToMonth(qreal x); // the nearest month

// A chart view that reports the month under the mouse pointer and narrows its months to a
// horizontal drag (right click widens them again). From the keyboard, the arrow keys, Home, End,
// Page Up and Page Down move a month cursor, drawn as an upright line across the plot; a frame
// shows that the chart has the focus.
class CHistoryChartView : public QChartView {
    Q_OBJECT
public:
    explicit CHistoryChartView(QChart* chart, QWidget* parent = nullptr);

    // The month the cursor is on, or -1 for none.
    void SetCursorMonth(int month);
    int CursorMonth() const { return m_cursorMonth; }
    // The colour of the cursor and of the focus frame: the highlight, in a shade that reads on the
    // chart's background.
    QColor MarkColor() const;

signals:
    void MonthHovered(int month, const QPoint& globalPos); // -1 when the pointer left the plot
    // A key that moves the month cursor: Left, Right, Home, End, PageUp or PageDown.
    void CursorKey(int key);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_cursorMonth = -1;
};

// One entry of a chart's legend: a line (or, for an area, a filled box) and its full name.
struct LegendEntry {
    QString name;
    QPen pen;
    QColor fill;         // an area's colour; invalid for a line
    QString description; // how the line looks, in words ("blue, dashed")
};

// A chart's legend under it, flowing onto as many rows as its names need, so that no name is
// cut. It paints itself into saved and printed charts too. For a screen reader its description
// lists each name with the look of its line.
class CChartLegend : public QWidget {
    Q_OBJECT
public:
    explicit CChartLegend(QWidget* parent = nullptr);

    void SetEntries(QList<LegendEntry> entries);
    const QList<LegendEntry>& Entries() const { return m_entries; }
    // The rectangle each entry takes when laid out `width` wide.
    QList<QRect> Layout(int width) const;
    // The names in `text`, or in the window's text colour when it is invalid.
    void Paint(QPainter& painter, const QRect& area, const QColor& text = QColor()) const;

signals:
    void Changed();

public:
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize EntrySize(const LegendEntry& entry) const;

    QList<LegendEntry> m_entries;
};

// The legend in a box as tall as its rows up to four, scrolling beyond, so that a long legend
// does not make the window taller than the screen. It takes no focus: the legend's description
// reads every entry.
class CChartLegendBox : public QScrollArea {
    Q_OBJECT
public:
    explicit CChartLegendBox(CChartLegend* legend, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    CChartLegend* m_legend;
};

} // namespace tv::ui
