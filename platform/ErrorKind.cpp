/*
 * Maps each error kind to the caption and message-box style it is shown with, and gives IPrompt's
 * default ErrorBox, which shows a box built from them.
 */
#include "platform/ErrorKind.h"

#include "platform/Prompt.h"

namespace tv {

const char* ErrorCaption(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::TableUnreadable:
    case ErrorKind::TableIncomplete:
        return TableErrorCaption;
    }
    // Reached only for a value outside the listed kinds.
    return "Tallyvest";
}

unsigned ErrorStyle(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::TableUnreadable:
    case ErrorKind::TableIncomplete:
        return MsgStyle::Ok | MsgStyle::IconExclamation;
    }
    return MsgStyle::Ok | MsgStyle::IconExclamation;
}

Answer IPrompt::ErrorBox(ErrorKind kind, const std::string& text)
{
    // Goes through the virtual MessageBox, so a prompt that overrides only MessageBox still
    // receives errors.
    return MessageBox(ErrorCaption(kind), text, ErrorStyle(kind));
}

} // namespace tv
