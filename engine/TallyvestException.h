#pragma once

#include "platform/FileSystem.h"

#include <exception>
#include <string>

namespace tv {

// The program's exception for environment failures such as a table file that cannot be opened.
// The user-interface code that catches it shows a message box with its caption, text and style.
class CTallyvestException : public std::exception {
public:
    CTallyvestException() = default;
    CTallyvestException(std::string caption, std::string message, unsigned style)
        : caption(std::move(caption)), message(std::move(message)), style(style)
    {
    }
    const char* what() const noexcept override { return message.c_str(); }

    std::string caption = "Tallyvest";
    std::string message = "Error";
    unsigned style = 0x30; // exclamation
};

// "Unable to open '<path>'.  The file could not be located." and the other cause texts.
std::string OpenFailureMessage(FileCause cause, const std::string& path);

} // namespace tv
