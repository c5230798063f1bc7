/*
 * Base of the inventory's tool windows. It registers with the document as an observer when made
 * and unregisters once, on the view's Detaching signal or on destruction. It gathers refresh
 * requests into a single Refresh call from the event loop.
 */
#include "ui/inventory/InventoryToolWindow.h"

#include "document/TallyvestDoc.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

namespace tv::ui {

CInventoryToolWindow::CInventoryToolWindow(CTallyvestView& view)
    : QWidget(&view, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint), m_view(view),
      m_doc(view.GetDocument())
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_doc.AddObserver(this);
    connect(&m_view, &CTallyvestView::Detaching, this, &CInventoryToolWindow::DetachFromDocument);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

CInventoryToolWindow::~CInventoryToolWindow()
{
    DetachFromDocument();
}

void CInventoryToolWindow::ScheduleRefresh(bool documentChanged)
{
    m_documentChanged = m_documentChanged || documentChanged;
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // With this window as context, the queued call is dropped if the window is deleted first.
    QTimer::singleShot(0, this, [this] { RefreshIfPending(); });
}

void CInventoryToolWindow::RefreshIfPending()
{
    if (!m_refreshPending)
        return;
    // Cleared before Refresh, so a request made during Refresh schedules a new pass.
    m_refreshPending = false;
    Refresh();
}

void CInventoryToolWindow::DetachFromDocument()
{
    if (m_attached)
        m_doc.RemoveObserver(this);
    m_attached = false;
}

} // namespace tv::ui
