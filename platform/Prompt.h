#pragma once

#include "platform/ErrorKind.h"

#include <deque>
#include <string>
#include <vector>

namespace tv {

// Message-box styles: one button set ORed with one icon, as the messages of the program give them.
namespace MsgStyle {
constexpr unsigned Ok = 0x00;
constexpr unsigned OkCancel = 0x01;
constexpr unsigned YesNoCancel = 0x03;
constexpr unsigned YesNo = 0x04;
constexpr unsigned IconStop = 0x10;
constexpr unsigned IconQuestion = 0x20;
constexpr unsigned IconExclamation = 0x30;
constexpr unsigned IconInformation = 0x40;
// The second button (No, or Cancel) is the default: Enter gives it. Without this the first is.
constexpr unsigned DefaultSecond = 0x100;
constexpr unsigned ButtonMask = 0x0F;
constexpr unsigned IconMask = 0xF0;
} // namespace MsgStyle

// What the user answered.
enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// Shows message boxes and questions. The desktop program shows real boxes; tests script the
// answers; the command-line tool prints to stderr.
class IPrompt {
public:
    virtual ~IPrompt() = default;
    virtual Answer MessageBox(const std::string& caption, const std::string& text, unsigned style) = 0;
    // An error of the core: a box with its kind's caption and icon (platform/ErrorKind.cpp).
    // A prompt that must tell errors apart overrides it.
    virtual Answer ErrorBox(ErrorKind kind, const std::string& text);
};

// The answer a box gives when nobody is there to click, its default button: OK, or Yes for a
// question, unless the style makes the second button the default (Cancel, or No).
Answer DefaultAnswer(unsigned style);

// Writes "caption: text" to stderr and gives a fixed answer to questions.
class CStderrPrompt final : public IPrompt {
public:
    explicit CStderrPrompt(Answer questionAnswer = Answer::Yes) : m_questionAnswer(questionAnswer) {}
    Answer MessageBox(const std::string& caption, const std::string& text, unsigned style) override;

private:
    Answer m_questionAnswer;
};

// The prompt the core shows its boxes through. SetPrompt(nullptr) restores the stderr prompt;
// the caller keeps ownership.
IPrompt& Prompt();
void SetPrompt(IPrompt* prompt);

} // namespace tv
