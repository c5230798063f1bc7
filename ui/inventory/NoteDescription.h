#pragma once

#include <cstdint>
#include <string>

namespace tv::ui {

// The long description of a note code, as the Edit Detail dialog shows it: the code's own text
// ("NE" has two, chosen by the issue date), then, when the note holds "*", a blank line and the
// tax-exemption text. Empty for an empty or unknown note.
std::string NoteDescription(const std::string& note, int32_t issueDate);

} // namespace tv::ui
