/*
 * Installs a filter that swallows each wheel event reaching a widget without keyboard focus.
 */
#include "controls/WheelGuard.h"

#include <QEvent>
#include <QWidget>

namespace tv::ui {

namespace {

class CWheelGuard final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel) {
            auto* widget = static_cast<QWidget*>(watched);
            if (!widget->hasFocus()) {
                // The widget never sees the event; left unaccepted, Qt can offer it to the parent,
                // so a surrounding scroll area still scrolls.
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void IgnoreWheelWithoutFocus(QWidget* widget)
{
    widget->setFocusPolicy(Qt::StrongFocus); // the wheel alone does not take the focus
    // The guard is the widget's child and is deleted with it.
    widget->installEventFilter(new CWheelGuard(widget));
}

} // namespace tv::ui
