#pragma once

#include <string>

namespace tv {

// The user settings, held in memory while the program runs. The desktop program reads them
// from its store at start-up and writes them back at shutdown; the Options dialog and the
// current-date notice change only these values.
struct ProgramSettings {
    std::string startupInventory = "NEW";      // "NEW", "LAST" or "NONE"
    std::string showCurrentDateNotice = "YES"; // "YES" or "NO"
    std::string showSinceSummary = "YES";      // "YES" or "NO": what changed, after a move to a later month
    int previewPages = 0;                      // pages side by side in print preview: 1 or 2; 0 the default (one)
};

// The settings the program reads. Tests and `tvx` install a store of their own; SetSettings(nullptr)
// restores the program's store (which starts with the defaults). The caller keeps ownership.
ProgramSettings& Settings();
void SetSettings(ProgramSettings* settings);

} // namespace tv
