#pragma once

#include <QColor>
#include <QWidget>

#include <initializer_list>

namespace tv::ui {

// A group header: the caption at the left in its own colour, then an etched line to the right
// edge, centred on the caption's height. Without a caption the line spans the whole width.
// Assistive technology sees a caption as a heading named by it (a plain line as a separator), and
// the controls of the group carry the caption as their description.
class COXSeparator : public QWidget {
    Q_OBJECT
public:
    explicit COXSeparator(const QString& caption = {}, QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString GetCaption() const { return m_caption; }
    void SetTextColor(const QColor& color);
    QColor GetTextColor() const { return m_textColor; }
    QSize sizeHint() const override;

    // Tells assistive technology that these controls belong to this group: each one without a
    // description of its own is described by the caption (which also tells apart two groups'
    // controls of the same name).
    void Heads(std::initializer_list<QWidget*> controls) const;

    // The colour the program gives every group caption: the system's active-caption colour.
    static QColor ActiveCaptionColor(const QPalette& palette = QPalette());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QColor m_textColor;
};

} // namespace tv::ui
