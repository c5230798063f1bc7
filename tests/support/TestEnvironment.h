#pragma once

#include "platform/Clock.h"
#include "platform/CurrentDateNotice.h"
#include "platform/Hook.h"
#include "platform/ProgressWindow.h"
#include "platform/Prompt.h"
#include "platform/Settings.h"
#include "platform/Uac.h"
#include "tests/support/PlatformDoubles.h"

namespace tv::test {

using CScopedClock = CScopedHook<const IClock, Clock, SetClock>;
using CScopedPrompt = CScopedHook<IPrompt, Prompt, SetPrompt>;
using CScopedSettings = CScopedHook<ProgramSettings, Settings, SetSettings>;
using CScopedUac = CScopedHook<const IUacQueries, Uac, SetUac>;
using CScopedCurrentDateNotice = CScopedHook<ICurrentDateNotice, CurrentDateNotice, SetCurrentDateNotice>;

// The outside world as a test sees it: a clock stopped on `today`, a scripted prompt, a settings
// store of its own (starting with the defaults), User Account Control off and a current-date
// notice that answers No as the unattended program does. Each is installed while the object
// lives and the previous one comes back when it goes, so a failing test leaves nothing behind.
// Tests change the doubles in place (`uac = CScriptedUac(true, false)`).
class CTestEnvironment {
public:
    explicit CTestEnvironment(YearMonth today = {2026, 12}) : m_clock(today) {}
    ~CTestEnvironment() { SetProgressWindowMaker({}); }
    CTestEnvironment(const CTestEnvironment&) = delete;
    CTestEnvironment& operator=(const CTestEnvironment&) = delete;

    void SetToday(YearMonth today) { m_clock = CFixedClock(today); }
    // New documents get recording progress windows until the environment goes.
    void RecordProgressWindows()
    {
        SetProgressWindowMaker([] { return std::make_unique<CRecordingProgressWindow>(); });
    }

    CScriptedPrompt prompt;
    ProgramSettings settings;
    CScriptedUac uac{false, false};
    CScriptedCurrentDateNotice notice{Answer::No};

private:
    CFixedClock m_clock;
    CScopedClock m_clockHook{&m_clock};
    CScopedPrompt m_promptHook{&prompt};
    CScopedSettings m_settingsHook{&settings};
    CScopedUac m_uacHook{&uac};
    CScopedCurrentDateNotice m_noticeHook{&notice};
};

} // namespace tv::test
