#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QDialog;
class QWidget;

namespace tv::ui {

// What a window manager adds round a top-level window (borders and title bar). Measured on a
// window that is already on the screen where there is one; otherwise what a title bar of the
// desktop font and thin borders take.
QMargins FrameMarginsOf(const QWidget& window);

// The inner rectangle of a window whose frame (`inner` grown by `frame`) lies inside `area`:
// shrunk where the whole does not fit, then moved inside.
QRect FitFrameInArea(const QRect& inner, const QMargins& frame, const QRect& area);

// Gives the top-level `window` the size `wanted`, centred over `owner`'s window (or the screen),
// with all of it, frame and title bar included, on the screen's free area; and keeps it there
// each time it is shown, once the window manager has said how large its frame is.
void PlaceOnScreen(QWidget& window, QSize wanted, const QWidget* owner);

// A dialog of fixed size that is taller (or wider) than the screen's free area, frame included,
// shows its controls in a scrolled area when it opens, with its row of command buttons (the
// lowest row of push buttons) kept along its bottom edge; every dialog is kept on the screen.
void KeepDialogOnScreen(QDialog& dialog);

} // namespace tv::ui
