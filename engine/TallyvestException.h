#pragma once

#include "platform/ErrorKind.h"
#include "platform/FileSystem.h"

#include <exception>
#include <string>

namespace tv {

// The program's exception for environment failures such as a table file that cannot be opened.
// The user-interface code that catches it shows it with Prompt().ErrorBox(kind, message); `tvx`
// ends with the kind's exit code.
class CTallyvestException : public std::exception {
public:
    CTallyvestException(ErrorKind kind, std::string message)
        : kind(kind), message(std::move(message)), caption(ErrorCaption(kind)), style(ErrorStyle(kind))
    {
    }
    const char* what() const noexcept override { return message.c_str(); }

    ErrorKind kind;
    std::string message;
    // The desktop's box for the kind, as ErrorCaption and ErrorStyle give it.
    std::string caption;
    unsigned style;
};

// "Unable to open '<path>'.  The file could not be located." and the other cause texts.
std::string OpenFailureMessage(FileCause cause, const std::string& path);

} // namespace tv
