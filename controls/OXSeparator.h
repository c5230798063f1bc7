#pragma once

#include <QColor>
#include <QWidget>

namespace tv::ui {

// A group header: the caption at the left in its own colour, then an etched line to the right
// edge, centred on the caption's height. Without a caption the line spans the whole width.
class COXSeparator : public QWidget {
    Q_OBJECT
public:
    explicit COXSeparator(const QString& caption = {}, QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString GetCaption() const { return m_caption; }
    void SetTextColor(const QColor& color);
    QColor GetTextColor() const { return m_textColor; }
    QSize sizeHint() const override;

    // The colour the program gives every group caption: the system's active-caption colour.
    static QColor ActiveCaptionColor(const QPalette& palette = QPalette());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QColor m_textColor;
};

} // namespace tv::ui
