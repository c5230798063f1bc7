#pragma once

#include "ui/inventory/TallyvestView.h"

#include <QString>
#include <QWidget>

namespace tv::ui {

// A window of one inventory's own, such as Value History or Plan a Cash-In: a dialog-type child of
// the inventory's view, so it stays above the inventory window and goes with it. It watches the
// document from its making until the view detaches from the document (which may go first) or the
// window goes, and is deleted when closed. Escape closes it, as it does a dialog.
class CInventoryToolWindow : public QWidget, public IDocumentObserver {
    Q_OBJECT
public:
    ~CInventoryToolWindow() override;

    // The view's window of type `Window`, or nothing.
    template <class Window> static Window* FindFor(const CTallyvestView& view)
    {
        return view.findChild<Window*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Shows, raises and activates the view's window of type `Window`, made the first time.
    template <class Window> static Window* ShowFor(CTallyvestView& view)
    {
        Window* window = FindFor<Window>(view);
        if (!window)
            window = new Window(view);
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }

protected:
    explicit CInventoryToolWindow(CTallyvestView& view);
    // False once the view has detached from the document.
    bool Attached() const { return m_attached; }

    CTallyvestView& m_view;
    CTallyvestDoc& m_doc;

private:
    void DetachFromDocument();

    bool m_attached = true;
};

} // namespace tv::ui
