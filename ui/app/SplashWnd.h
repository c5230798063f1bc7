#pragma once

#include "ui/shell/Pictures.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QTimer;

namespace tv::ui {

// The start-up and About pictures: a borderless window showing one picture at its natural size,
// centred, for 3.75 seconds or until the first key press or mouse click anywhere in the
// program, which it swallows. That click still moves the keyboard focus to the control under the
// pointer, so typing goes on where the user clicked. It stays above its owner while it is up, and
// owns nothing. At most one exists at a time. A screen reader finds the picture's texts in its
// accessible name and description.
class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int StartupPicture = StartupPictureId;
    static constexpr int AboutPicture = AboutPictureId;
    static constexpr int ShowMilliseconds = 3750;

    // Nothing happens while a splash window exists or when the picture is unknown.
    static void ShowSplash(int pictureId, QWidget* owner);
    static void HideSplash();
    static CSplashWnd* Current();
    // True when the event was swallowed (it hides the window; a click also moves the focus).
    static bool FilterMessage(QObject* receiver, QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CSplashWnd(const QPixmap& picture, const QStringList& text, QWidget* owner);
    ~CSplashWnd() override;

    QPixmap m_picture;
    QPointer<QWidget> m_owner;
};

} // namespace tv::ui
