#pragma once

#include "platform/CurrentDateNotice.h"
#include "platform/ProgressWindow.h"
#include "platform/Prompt.h"
#include "platform/Uac.h"

#include <deque>
#include <string>
#include <vector>

namespace tv {

// Records every box and answers from a queue (then the default answer).
class CScriptedPrompt final : public IPrompt {
public:
    struct Shown {
        std::string caption;
        std::string text;
        unsigned style;
        Answer defaultButton; // what Enter would have given
    };
    void SetNextAnswer(Answer answer) { m_answers.push_back(answer); }
    Answer MessageBox(const std::string& caption, const std::string& text, unsigned style) override;
    const std::vector<Shown>& shown() const { return m_shown; }
    void Clear() { m_shown.clear(); }

private:
    std::deque<Answer> m_answers;
    std::vector<Shown> m_shown;
};

// A parent window for code below the user interface, which only passes it on.
inline ParentWindow SomeParentWindow()
{
    static char window;
    return ParentWindow(reinterpret_cast<WindowHandle*>(&window));
}

// Records every call as a line: "open <caption> <range>", "step", "close".
class CRecordingProgressWindow final : public IProgressWindow {
public:
    void Open(const std::string& caption, uint16_t range, ParentWindow parent) override;
    void Step() override;
    void Close() override;
    bool IsOpen() const override { return m_open; }

    std::vector<std::string> events;
    ParentWindow lastParent = nullptr;
    int steps = 0; // steps since the last Open

private:
    bool m_open = false;
};

// Answers with a fixed answer and may untick the check box; counts how often it was shown.
class CScriptedCurrentDateNotice final : public ICurrentDateNotice {
public:
    explicit CScriptedCurrentDateNotice(Answer answer = Answer::Yes, bool keepShowing = true)
        : m_answer(answer), m_keepShowing(keepShowing)
    {
    }
    Answer Show() override;
    int shownCount = 0;

private:
    Answer m_answer;
    bool m_keepShowing;
};

// Answers the two User Account Control questions as the test says.
class CScriptedUac final : public IUacQueries {
public:
    CScriptedUac(bool uacEnabled, bool runAsAdmin) : m_uacEnabled(uacEnabled), m_runAsAdmin(runAsAdmin) {}
    bool IsUacEnabled() const override { return m_uacEnabled; }
    bool IsRunAsAdmin() const override { return m_runAsAdmin; }

private:
    bool m_uacEnabled;
    bool m_runAsAdmin;
};

} // namespace tv
