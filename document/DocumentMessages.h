#pragma once

#include "engine/TallyvestException.h"

#include <string>

namespace tv {

// The caption of the framework's own boxes: the application title.
constexpr const char* ApplicationTitle = "Tallyvest";

// String-table message 62014, shown when a save under "Program Files" is refused.
extern const char* const ProgramFilesMessage;

// The message of a save that could not be written: the file message of the cause, worded for a
// save ("Unable to save '<path>'.  The disk is full.").
std::string SaveFailureMessage(FileCause cause, const std::string& path);

// The message of an open (or a save) that ran out of memory: "Unable to open '<path>'.  There is
// not enough memory."
std::string OutOfMemoryMessage(const std::string& path, bool saving);

} // namespace tv
