#pragma once

#include <QRect>

class QWidget;

namespace tv::ui {

// Places controls as the dialog templates give them: x, y, width and height in dialog units, a
// quarter of the dialog font's average character width across and an eighth of its height down.
class CDialogUnits {
public:
    explicit CDialogUnits(const QWidget& dialog);

    QRect Rect(int x, int y, int width, int height) const;
    QSize Size(int width, int height) const;
    void Place(QWidget* control, int x, int y, int width, int height) const;

private:
    double m_baseX;
    double m_baseY;
};

} // namespace tv::ui
