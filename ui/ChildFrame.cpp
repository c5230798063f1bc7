/*
 * The MDI child deletes itself when closed. A close first asks the optional canClose callback;
 * only a close it allows emits Closing before Qt's own close handling.
 */
#include "ui/ChildFrame.h"

#include "ui/Pictures.h"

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

} // namespace tv::ui
