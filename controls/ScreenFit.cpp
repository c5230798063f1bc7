#include "controls/ScreenFit.h"

#include "controls/Placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace tv::ui {

namespace {

bool Framed(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return window.isWindow() && !(window.windowFlags() & Qt::FramelessWindowHint) && type != Qt::Popup &&
           type != Qt::ToolTip && type != Qt::SplashScreen;
}

// The scrolled part of a dialog, and the room it leaves.
void ScrollContent(QDialog& dialog, const QSize& room)
{
    std::vector<QWidget*> children;
    for (QObject* object : dialog.children())
        if (auto* widget = qobject_cast<QWidget*>(object); widget && !widget->isWindow())
            children.push_back(widget);
    // The command buttons: the lowest row of push buttons.
    int rowTop = -1;
    for (QWidget* child : children)
        if (qobject_cast<QPushButton*>(child) && !child->isHidden())
            rowTop = std::max(rowTop, child->y());
    std::vector<QWidget*> row;
    std::vector<QWidget*> scrolled;
    for (QWidget* child : children) {
        const bool command = rowTop >= 0 && qobject_cast<QPushButton*>(child) && !child->isHidden() &&
                             child->y() >= rowTop - child->height() / 2;
        (command ? row : scrolled).push_back(child);
    }
    const QSize designed = dialog.size();
    int top = designed.height();
    int bottom = 0;
    for (QWidget* button : row) {
        top = std::min(top, button->y());
        bottom = std::max(bottom, button->geometry().bottom() + 1);
    }
    int contentHeight = row.empty() ? designed.height() : top;
    for (QWidget* child : scrolled)
        if (!child->isHidden())
            contentHeight = std::max(contentHeight, child->geometry().bottom() + 1);
    const int gap = row.empty() ? 0 : std::max(designed.height() - bottom, 4);
    const int strip = row.empty() ? 0 : bottom - top + 2 * gap;

    // The tab order goes on as it was.
    std::vector<QPointer<QWidget>> order;
    for (QWidget* widget = dialog.nextInFocusChain(); widget && widget != &dialog; widget = widget->nextInFocusChain())
        order.emplace_back(widget);

    auto* scroll = new QScrollArea(&dialog);
    scroll->setObjectName("DialogScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    content->setObjectName("DialogContent");
    content->setFixedSize(designed.width(), contentHeight);
    for (QWidget* child : scrolled) {
        const bool hidden = child->isHidden();
        const QRect geometry = child->geometry();
        child->setParent(content);
        child->setGeometry(geometry);
        child->setVisible(!hidden);
    }
    scroll->setWidget(content);

    const int scrollBar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const int height = std::min(room.height(), designed.height());
    const int width = std::min(room.width(), designed.width() + scrollBar);
    scroll->setGeometry(0, 0, width, std::max(height - strip, 0));
    scroll->show();
    if (!row.empty()) {
        const int buttonsTop = height - gap - (bottom - top);
        int right = 0;
        for (QWidget* button : row) {
            button->move(button->x(), buttonsTop + button->y() - top);
            right = std::max(right, button->geometry().right() + 1);
        }
        // A row wider than the dialog moves in from the right edge.
        if (right > width - gap) {
            const int shift = right - (width - gap);
            for (QWidget* button : row)
                button->move(std::max(button->x() - shift, 0), button->y());
        }
        for (QWidget* button : row)
            button->raise();
    }
    dialog.setFixedSize(width, height);
    for (size_t i = 1; i < order.size(); ++i)
        if (order[i - 1] && order[i])
            QWidget::setTabOrder(order[i - 1], order[i]);
    // The control that takes the focus is scrolled into sight, by click, key or mnemonic.
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll, content](QWidget*, QWidget* now) {
        if (now && content->isAncestorOf(now))
            scroll->ensureWidgetVisible(now, 4, 4);
    });
}

// Keeps one window on the screen: when it is shown, and again once its frame is known.
class CScreenKeeper : public QObject {
public:
    CScreenKeeper(QWidget& window, bool scrollWhenTall)
        : QObject(&window), m_window(window), m_scrollWhenTall(scrollWhenTall)
    {
        setObjectName("ScreenKeeper");
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show) {
            OnShow();
        } else if (watched == m_handle && event->type() == QEvent::Expose && m_recheck && m_window.isVisible()) {
            m_recheck = false;
            Fit(); // the frame the window manager put round it is known by now
        }
        return false;
    }

private:
    QRect Area() const { return CurrentScreen().AvailableArea(); }

    void OnShow()
    {
        if (QWindow* handle = m_window.windowHandle(); handle && handle != m_handle) {
            m_handle = handle;
            handle->installEventFilter(this);
        }
        m_recheck = true;
        auto* dialog = qobject_cast<QDialog*>(&m_window);
        if (m_scrollWhenTall && dialog && !m_scrolled) {
            const QMargins frame = FrameMarginsOf(m_window);
            const QSize room = Area().size().shrunkBy(frame);
            if (m_window.layout()) {
                // A dialog laid out round a scrolled part opens at the size it wants, not the part
                // of the screen a window is given at first; where the screen is too short, the
                // scrolled part gives up the height and takes the width of its scroll bar.
                QSize wanted = m_window.sizeHint();
                if (wanted.height() > room.height())
                    wanted.rwidth() += m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
                m_window.resize(wanted.boundedTo(room));
            } else if (const QSize size = m_window.size();
                       size.height() > room.height() || size.width() > room.width()) {
                m_scrolled = true;
                ScrollContent(*dialog, room);
            }
        }
        // A dialog not placed by its caller is centred over its owner by the dialog itself; it
        // is checked once its frame is known.
        if (!dialog || m_window.testAttribute(Qt::WA_Moved))
            Fit();
    }

    void Fit()
    {
        const QRect fitted = FitFrameInArea(m_window.geometry(), FrameMarginsOf(m_window), Area());
        if (fitted.size() != m_window.size())
            m_window.resize(fitted.size());
        if (fitted.topLeft() != m_window.geometry().topLeft())
            m_window.setGeometry(QRect(fitted.topLeft(), m_window.size()));
    }

    QWidget& m_window;
    QPointer<QWindow> m_handle;
    bool m_scrollWhenTall;
    bool m_scrolled = false;
    bool m_recheck = false;
};

void InstallKeeper(QWidget& window, bool scrollWhenTall)
{
    if (!window.findChild<QObject*>("ScreenKeeper", Qt::FindDirectChildrenOnly))
        new CScreenKeeper(window, scrollWhenTall);
}

} // namespace

QMargins FrameMarginsOf(const QWidget& window)
{
    if (!Framed(window))
        return {};
    if (window.isVisible() && window.windowHandle()) {
        const QMargins margins = window.windowHandle()->frameMargins();
        if (!margins.isNull())
            return margins;
    }
    // A maximised window's frame is not what a normal one gets.
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible() && Framed(*other) && other->windowHandle() &&
            !(other->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            const QMargins margins = other->windowHandle()->frameMargins();
            if (!margins.isNull())
                return margins;
        }
    const int border = 4;
    return {border, QFontMetrics(window.font()).height() + 12 + border, border, border};
}

QRect FitFrameInArea(const QRect& inner, const QMargins& frame, const QRect& area)
{
    if (area.isEmpty())
        return inner;
    return ClampToArea(inner.marginsAdded(frame), area).marginsRemoved(frame);
}

void PlaceOnScreen(QWidget& window, QSize wanted, const QWidget* owner)
{
    const QRect area = CurrentScreen().AvailableArea();
    QRect inner(QPoint(), wanted);
    inner.moveCenter(owner ? owner->window()->frameGeometry().center() : area.center());
    window.setGeometry(FitFrameInArea(inner, FrameMarginsOf(window), area));
    InstallKeeper(window, false);
}

void KeepDialogOnScreen(QDialog& dialog)
{
    InstallKeeper(dialog, true);
}

} // namespace tv::ui
