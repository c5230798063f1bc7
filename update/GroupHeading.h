#pragma once

#include <QColor>
#include <QWidget>

namespace tv::update {

// A group heading of the update dialogs: the caption at the left in its colour, then an etched
// line to the right edge. Without a caption the line spans the whole width.
class CGroupHeading : public QWidget {
    Q_OBJECT
public:
    explicit CGroupHeading(const QString& caption = {}, QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetTextColor(const QColor& color);
    QColor TextColor() const { return m_textColor; }
    QSize sizeHint() const override;

    // The colour of every group caption: the system's active-caption colour (the active
    // highlight, its nearest match in Qt's palette).
    static QColor ActiveCaptionColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QColor m_textColor;
};

} // namespace tv::update
