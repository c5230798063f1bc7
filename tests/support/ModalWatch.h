#pragma once

// Acting on windows as a user would once they are up, driven by the windows' own Show events
// instead of a timer that looks now and then: nothing here depends on how fast the machine is.

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <set>
#include <string>

namespace tv::test {

// How long a test waits for an event or a state before it fails: far beyond what a loaded machine
// takes, so that only a wait that will never end runs into it.
constexpr int WaitBoundMs = 60000;

// Calls `act` for every window for which `matches` holds. `When::Shown` calls it from the
// window's Show event (the window exists, its own event loop has not started); `When::Up`
// queues the call, so it runs once the event loop of a modal window or a popup menu runs, and
// only while the window is still shown.
class CWindowWatch : public QObject {
public:
    enum class When { Shown, Up };
    CWindowWatch(std::function<bool(QWidget&)> matches, std::function<void(QWidget&)> act, When when = When::Up)
        : m_matches(std::move(matches)), m_act(std::move(act)), m_when(when)
    {
        qApp->installEventFilter(this);
    }
    // How many times `act` ran.
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !m_matches(*window))
            return false;
        if (m_when == When::Shown) {
            Act(*window);
            return false;
        }
        QMetaObject::invokeMethod(
            this,
            [this, guard = QPointer<QWidget>(window)] {
                if (guard && guard->isVisible())
                    Act(*guard);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    void Act(QWidget& window)
    {
        ++m_count;
        m_act(window);
    }

    std::function<bool(QWidget&)> m_matches;
    std::function<void(QWidget&)> m_act;
    When m_when;
    int m_count = 0;
};

// Matches the windows of type T.
template <typename T> std::function<bool(QWidget&)> OfType()
{
    return [](QWidget& window) { return qobject_cast<T*>(&window) != nullptr; };
}
// Matches the windows of this object name.
inline std::function<bool(QWidget&)> Named(const QString& name)
{
    return [name](QWidget& window) { return window.objectName() == name; };
}

// One act on the next modal window of a type, armed until it has run. A watch that never sees its
// window fails the running test, naming the type: after `WaitBoundMs` (and then it closes whatever
// modal window is up, so the test goes on instead of hanging), or when `FailUnseen` is called,
// whichever comes first.
class CModalOnce : public CWindowWatch {
public:
    CModalOnce(const char* typeName, std::function<bool(QWidget&)> matches, std::function<void(QWidget&)> act)
        : CWindowWatch(std::move(matches), [this, act](QWidget& window) { Done(window, act); }), m_typeName(typeName)
    {
        Pending().insert(this);
        m_bound.setSingleShot(true);
        connect(&m_bound, &QTimer::timeout, this, [this] {
            Fail((" within " + std::to_string(WaitBoundMs / 1000) + " s").c_str());
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        m_bound.start(WaitBoundMs);
    }
    ~CModalOnce() override { Pending().erase(this); }

    // Fails the running test for every watch that has not acted yet, and ends those watches.
    static void FailUnseen()
    {
        for (CModalOnce* watch : std::set<CModalOnce*>(Pending()))
            watch->Fail("");
    }

private:
    static std::set<CModalOnce*>& Pending()
    {
        static std::set<CModalOnce*> pending;
        return pending;
    }
    void Done(QWidget& window, const std::function<void(QWidget&)>& act)
    {
        if (!Pending().erase(this))
            return;
        m_bound.stop();
        deleteLater();
        act(window);
    }
    void Fail(const char* when)
    {
        if (!Pending().erase(this))
            return;
        m_bound.stop();
        const std::string message = std::string("no modal ") + m_typeName + " came up" + when;
        QTest::qFail(message.c_str(), __FILE__, __LINE__);
        deleteLater();
    }

    const char* m_typeName;
    QTimer m_bound;
};

// Acts on the next modal dialog of type T once it is up, as a user would.
template <typename T> void WhenModal(std::function<void(T&)> act)
{
    new CModalOnce(
        T::staticMetaObject.className(), [](QWidget& window) { return qobject_cast<T*>(&window) && window.isModal(); },
        [act](QWidget& window) { act(*qobject_cast<T*>(&window)); });
}

} // namespace tv::test
