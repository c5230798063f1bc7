/*
 * An MDI child window that is deleted on close, lets a canClose callback veto the close, announces
 * Closing before it goes, and records its last normal rectangle after each move or resize.
 */
#include "ui/inventory/ChildFrame.h"

#include "ui/shell/Pictures.h"

#include <QCloseEvent>

namespace tv::ui {

CChildFrame::CChildFrame(QWidget* parent) : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(ProgramIcon());
}

void CChildFrame::SetView(CTallyvestView* view)
{
    m_view = view;
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (canClose && !canClose()) {
        event->ignore();
        return;
    }
    emit Closing(this);
    QMdiSubWindow::closeEvent(event);
}

void CChildFrame::moveEvent(QMoveEvent* event)
{
    QMdiSubWindow::moveEvent(event);
    // Recorded after the base class has applied the move, so geometry() is already the new
    // rectangle.
    NoteRestoredGeometry();
}

void CChildFrame::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    NoteRestoredGeometry();
}

void CChildFrame::NoteRestoredGeometry()
{
    // The state changes before a maximised or minimised window takes its new rectangle.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) && !isShaded())
        m_restored = geometry();
}

} // namespace tv::ui
