#pragma once

#include "interchange/Import.h"

#include "document/DuplicateSerials.h"

#include <string>

namespace tv {

// The questions and closing messages an import shows, and what the user answered.
class CImportQuestions {
public:
    // Asks whether to go on after a bad bond; false once the user said No (after telling them
    // the import was cancelled).
    bool Continue(const std::string& text);
    bool Continue(const std::string& reason, long long line)
    {
        return Continue(reason + "  Line " + std::to_string(line));
    }
    // The closing message of an import that read to its end or was cancelled.
    ImportOutcome Finish();

    // A bond whose series and serial number the inventory already holds: asked once per import,
    // and the answer holds for every later repeat.
    CDuplicateQuestion duplicates;

    bool cancelled = false;
    bool errors = false;
};

constexpr const char* ImportFailedCaption = "Import Failed";

} // namespace tv
