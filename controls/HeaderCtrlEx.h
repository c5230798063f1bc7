#pragma once

#include <QHeaderView>

namespace tv::ui {

// The list's column header: each title drawn on a push-button face, centred horizontally, each
// line break starting a new line, the first line at the top.
class CHeaderCtrlEx : public QHeaderView {
    Q_OBJECT
public:
    explicit CHeaderCtrlEx(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

} // namespace tv::ui
