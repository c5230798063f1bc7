#pragma once

namespace tv::ui {

// Gives assistive technology the program's own view of two kinds of control (installed once, any
// number of calls): a group caption (COXSeparator) is a heading named by its caption, and a combo
// box is named by its label, as every other field is, never by the value it shows.
void InstallAccessibleFactories();

} // namespace tv::ui
