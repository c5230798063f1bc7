#pragma once

#include <string>

namespace tv {

// The two user settings, held in memory while the program runs. The desktop program reads them
// from its store at start-up and writes them back at shutdown; the Options dialog and the
// current-date notice change only these values.
struct ProgramSettings {
    std::string startupInventory = "NEW";      // "NEW", "LAST" or "NONE"
    std::string showCurrentDateNotice = "YES"; // "YES" or "NO"
};

// The settings the program reads. Tests and `tvx` install a store of their own; SetSettings(nullptr)
// restores the program's store (which starts with the defaults). The caller keeps ownership.
ProgramSettings& Settings();
void SetSettings(ProgramSettings* settings);

} // namespace tv
