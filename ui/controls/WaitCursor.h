#pragma once

namespace tv::ui {

// Shows the wait cursor while it lives. Message boxes lift it while they are up (CQtPrompt).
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

} // namespace tv::ui
