#pragma once

namespace tv {

// What went wrong, for the errors the core throws (CTallyvestException) and shows. On the desktop
// each kind has one caption and icon (ErrorCaption, ErrorStyle); `tvx` gives each one exit code
// (cli/CliSupport.cpp).
enum class ErrorKind {
    TableUnreadable, // a redemption-value table (or the range file) cannot be opened
    TableIncomplete, // a table leaves out a month inside its runs
};

constexpr const char* TableErrorCaption = "Error reading redemption values";

// The caption and style of the message box an error of this kind is shown in.
const char* ErrorCaption(ErrorKind kind);
unsigned ErrorStyle(ErrorKind kind);

} // namespace tv
