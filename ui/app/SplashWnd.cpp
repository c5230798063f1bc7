#include "ui/app/SplashWnd.h"

#include "ui/shell/Pictures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace tv::ui {

namespace {

CSplashWnd* g_splash = nullptr;

// Gives the keyboard focus to the control a click at `pos` (in the receiver's coordinates) would
// have focused: the innermost enabled widget there that takes the focus by clicking, within the
// clicked window. Nothing when that is the picture itself or no such widget lies there.
void FocusUnderPointer(QObject* receiver, QPoint pos)
{
    QWidget* widget = qobject_cast<QWidget*>(receiver);
    if (!widget) {
        // The press reaches the native window before any of its widgets.
        auto* window = qobject_cast<QWindow*>(receiver);
        if (!window)
            return;
        for (QWidget* topLevel : QApplication::topLevelWidgets())
            if (topLevel->windowHandle() == window)
                widget = topLevel;
        if (!widget)
            return;
    }
    if (QWidget* child = widget->childAt(pos)) {
        pos = child->mapFrom(widget, pos);
        widget = child;
    }
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<CSplashWnd*>(widget))
            return;
        if (widget->isEnabled() && widget->rect().contains(pos) && (widget->focusPolicy() & Qt::ClickFocus) != 0) {
            widget->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (widget->isWindow())
            return;
        pos = widget->mapToParent(pos);
    }
}

} // namespace

CSplashWnd::CSplashWnd(const QPixmap& picture, const QStringList& text, QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint), m_picture(picture), m_owner(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName("SplashWnd");
    // Never shown (the window has no title bar); it names the window to the window system.
    setWindowTitle("Tallyvest Picture");
    // A screen reader reads the texts drawn on the picture: the program's name, then the rest.
    // It is a picture to a screen reader, not a filler.
    static const bool accessible = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className == QLatin1String(CSplashWnd::staticMetaObject.className()) && object &&
                object->isWidgetType())
                return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(accessible);
    if (!text.isEmpty()) {
        setAccessibleName(text.front());
        setAccessibleDescription(text.mid(1).join('\n'));
    }
    setCursor(Qt::ArrowCursor);
    setFixedSize(picture.deviceIndependentSize().toSize());
    // Centred over the owner, or over the screen.
    QRect area = owner && owner->isVisible() ? owner->frameGeometry() : QRect();
    if (area.isEmpty()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    }
    move(area.center() - rect().center());
    // Whenever the owner is shown, raised or activated the picture goes back above it.
    // Also when a dialog of the start (a notice, a welcome) comes up over the owner.
    qApp->installEventFilter(this);
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &CSplashWnd::HideSplash);
    timer->start(ShowMilliseconds);
}

CSplashWnd::~CSplashWnd()
{
    if (g_splash == this)
        g_splash = nullptr;
}

void CSplashWnd::ShowSplash(int pictureId, QWidget* owner)
{
    if (g_splash)
        return;
    const QPixmap picture = LoadPicture(pictureId);
    if (picture.isNull())
        return;
    // The owner's native window exists first, so the window manager learns whom the picture
    // belongs to and keeps it above that window.
    if (owner)
        owner->window()->winId();
    g_splash = new CSplashWnd(picture, PictureText(pictureId), owner);
    g_splash->show();
    g_splash->raise();
    g_splash->repaint();
}

void CSplashWnd::HideSplash()
{
    if (!g_splash)
        return;
    CSplashWnd* splash = g_splash;
    g_splash = nullptr;
    QPointer<QWidget> owner = splash->m_owner;
    splash->close();
    if (owner)
        owner->update();
}

CSplashWnd* CSplashWnd::Current()
{
    return g_splash;
}

bool CSplashWnd::FilterMessage(QObject* receiver, QEvent* event)
{
    if (!g_splash)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Keeps the key from reaching a shortcut; the key press itself hides the picture.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::NonClientAreaMouseButtonPress:
        HideSplash();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The click is not delivered, but what is typed next goes where the user clicked.
        HideSplash();
        FocusUnderPointer(receiver, static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    default:
        return false;
    }
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || window == this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
    case QEvent::ZOrderChange:
    case QEvent::WindowStateChange:
        // After the owner's own window has been mapped or restacked.
        QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

} // namespace tv::ui
