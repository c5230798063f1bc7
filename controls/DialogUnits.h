#pragma once

#include <QFont>
#include <QRect>

class QWidget;

namespace tv::ui {

// Places controls as the dialog templates give them: x, y, width and height in dialog units, a
// quarter of the dialog font's average character width across and an eighth of its height down.
class CDialogUnits {
public:
    static constexpr int TitleBarExtras = 80; // the icon and buttons beside a caption, in pixels

    explicit CDialogUnits(const QWidget& dialog);

    QRect Rect(int x, int y, int width, int height) const;
    QSize Size(int width, int height) const;
    // Places a control; a label, check box or radio button grows where its text needs more room.
    void Place(QWidget* control, int x, int y, int width, int height) const;
    // The dialog's fixed size from the template, widened where its caption would be cut short in
    // the title bar. A dialog that would not fit the screen at the desktop's font takes a smaller
    // one (never below the designed size), and the units follow it; one still taller than the
    // screen scrolls its controls when it opens, its command buttons kept in sight. Call after
    // the caption is set and before any control is placed.
    void FixSize(QWidget& dialog, int width, int height) const;

private:
    void Measure(const QFont& font) const;

    mutable double m_baseX;
    mutable double m_baseY;
};

} // namespace tv::ui
