/*
 * Pushes and pops Qt's application override-cursor stack: a wait cursor popped once, and a lifter
 * that empties the stack and later rebuilds it.
 */
#include "controls/WaitCursor.h"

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
    // The flag stops Restore and then the destructor from popping twice.
    if (m_shown)
        QApplication::restoreOverrideCursor();
    m_shown = false;
}

CLiftedCursors::CLiftedCursors()
{
    while (const QCursor* cursor = QApplication::overrideCursor()) {
        m_cursors.push_back(*cursor);
        QApplication::restoreOverrideCursor();
    }
}

CLiftedCursors::~CLiftedCursors()
{
    // Reversed so the outermost cursor is pushed back first.
    for (auto it = m_cursors.rbegin(); it != m_cursors.rend(); ++it)
        QApplication::setOverrideCursor(*it);
}

} // namespace tv::ui
