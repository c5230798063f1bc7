/*
 * Works out a box's default answer from its style, implements the stderr prompt, and serves the
 * process-wide prompt through a hook whose default is that stderr prompt.
 */
#include "platform/Prompt.h"

#include "platform/Hook.h"

#include <iostream>

namespace tv {

Answer DefaultAnswer(unsigned style)
{
    const bool second = (style & MsgStyle::DefaultSecond) != 0;
    // Example: YesNo | DefaultSecond (0x104) masks to YesNo with the flag set, giving No.
    switch (style & MsgStyle::ButtonMask) {
    case MsgStyle::YesNo:
    case MsgStyle::YesNoCancel:
        return second ? Answer::No : Answer::Yes;
    case MsgStyle::OkCancel:
        return second ? Answer::Cancel : Answer::Ok;
    // Ok alone, and any button value without a case, answers Ok.
    default:
        return Answer::Ok;
    }
}

Answer CStderrPrompt::MessageBox(const std::string& caption, const std::string& text, unsigned style)
{
    std::cerr << caption << ": " << text << '\n';
    unsigned buttons = style & MsgStyle::ButtonMask;
    // Only question boxes get the fixed answer; OK and OK/Cancel boxes return Ok and print nothing
    // more.
    if (buttons == MsgStyle::YesNo || buttons == MsgStyle::YesNoCancel) {
        std::cerr << "  -> " << (m_questionAnswer == Answer::Yes ? "Yes" : "No") << '\n';
        return m_questionAnswer;
    }
    return Answer::Ok;
}

namespace {
CStderrPrompt stderrPrompt;
CHook<IPrompt> promptHook(stderrPrompt);
} // namespace

IPrompt& Prompt()
{
    return promptHook.Get();
}

void SetPrompt(IPrompt* prompt)
{
    promptHook.Set(prompt);
}

} // namespace tv
