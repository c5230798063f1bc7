/*
 * Pushes Qt's wait override cursor on construction and pops it once, at Restore or at destruction,
 * whichever comes first.
 */
#include "ui/controls/WaitCursor.h"

#include <QApplication>

namespace tv::ui {

CWaitCursor::CWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    Restore();
}

void CWaitCursor::Restore()
{
    if (m_shown)
        QApplication::restoreOverrideCursor();
    m_shown = false;
}

} // namespace tv::ui
