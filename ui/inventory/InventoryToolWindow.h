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
    // Many hints in a row (a mark of several bonds sends one for each, an import adds bond after
    // bond) make one Refresh, from the event loop. `documentChanged` stays set in m_documentChanged
    // until the window has taken the change in; false is a change of the window's own (a field, the
    // list's selection) that leaves the document's figures as they are.
    void ScheduleRefresh(bool documentChanged);
    // Refreshes now if a refresh is waiting, so the window acts on the inventory as it is.
    void RefreshIfPending();

    CTallyvestView& m_view;
    CTallyvestDoc& m_doc;
    bool m_documentChanged = true; // the document's figures need working out again

private:
    // Shows the window's figures again.
    virtual void Refresh() = 0;
    void DetachFromDocument();

    bool m_attached = true;
    bool m_refreshPending = false;
};

} // namespace tv::ui
