#pragma once

#include "interchange/Import.h"

#include "document/DuplicateSerials.h"

#include <string>

namespace tv {

// What reads the bonds: a file chosen for File, Import, or text pasted over the bond list.
enum class ImportSource { File, Paste };

// The questions and closing messages an import shows, and what the user answered.
class CImportQuestions {
public:
    explicit CImportQuestions(ImportSource source = ImportSource::File) : m_source(source) {}

    // Asks whether to go on after a bad bond; false once the user said No (after telling them
    // an import was cancelled; a paste says where it stopped itself, since it sums up).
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

private:
    ImportSource m_source;
};

constexpr const char* ImportFailedCaption = "Import Failed";

} // namespace tv
