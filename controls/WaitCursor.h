#pragma once

#include <QCursor>

#include <vector>

namespace tv::ui {

// Shows the wait cursor while it lives. Message boxes lift it while they are up (CQtPrompt).
// An operation that shows it from one call to another keeps one in a std::optional.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Takes the cursor down before the end of the scope (once).
    void Restore();

private:
    bool m_shown = true;
};

// Takes down every cursor shown over the application (wait cursors included) while it lives, so
// the pointer is the normal one over a message box, and puts them back in order when it goes.
class CLiftedCursors {
public:
    CLiftedCursors();
    ~CLiftedCursors();
    CLiftedCursors(const CLiftedCursors&) = delete;
    CLiftedCursors& operator=(const CLiftedCursors&) = delete;

private:
    std::vector<QCursor> m_cursors; // the innermost first
};

} // namespace tv::ui
