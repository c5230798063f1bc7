#pragma once

#include <string_view>

namespace tv {

class IImportTarget;

// What a paste of bond lines did.
struct PastedBondsResult {
    long long added = 0;     // bonds added
    long long refused = 0;   // lines whose bond was left out (for a fault, or as a serial number the
                             // inventory holds already), the line that stopped the paste included
    bool stopped = false;    // the user answered No, or the text broke off in a bad record
    long long stoppedAt = 0; // the number of the line the paste stopped at
    long long notRead = 0;   // lines after that one that held anything but blanks and separators
};

// Adds the bonds of text copied from a spreadsheet or a text file: one bond per line, in the
// column order of the comma-separated import (series, denomination, serial number, issue date,
// then optionally the rest), with or without its header line. The columns are separated by tabs
// when the text holds a tab, else by commas (read as the import reads a file). Every line goes
// through the import's checks and questions (captioned as a paste's), numbered from 1; a line of
// nothing but blanks and separators (a spreadsheet's empty row) is skipped but counted. A paste
// that stops says at which line; the caller sums up.
PastedBondsResult ImportPastedBonds(std::string_view text, IImportTarget& target);

} // namespace tv
