/*
 * Test doubles for platform prompts, progress windows and the current-date notice. They record
 * calls and give scripted answers.
 */
#include "tests/support/PlatformDoubles.h"

#include "platform/Settings.h"

namespace tv {

// The box is recorded with its default answer before any queued answer is used; once the queue is
// empty, the default answer is returned.
Answer CScriptedPrompt::MessageBox(const std::string& caption, const std::string& text, unsigned style)
{
    m_shown.push_back({caption, text, style, DefaultAnswer(style)});
    if (m_answers.empty())
        return DefaultAnswer(style);
    Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void CRecordingProgressWindow::Open(const std::string& caption, uint16_t range, ParentWindow parent)
{
    events.push_back("open " + caption + " " + std::to_string(range));
    lastParent = parent;
    steps = 0;
    m_open = true;
}

void CRecordingProgressWindow::Step()
{
    events.emplace_back("step");
    ++steps;
}

void CRecordingProgressWindow::Close()
{
    // A Close when no window is open records nothing, so two Close calls in a row log "close"
    // once.
    if (!m_open)
        return;
    events.emplace_back("close");
    m_open = false;
}

Answer CScriptedCurrentDateNotice::Show()
{
    ++shownCount;
    // Writes the setting the way ticking or unticking the check box would.
    Settings().showCurrentDateNotice = m_keepShowing ? "YES" : "NO";
    return m_answer;
}

} // namespace tv
