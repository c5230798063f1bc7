#pragma once

#include <string_view>

namespace tv {

class IImportTarget;

// What a paste of bond lines did.
struct PastedBondsResult {
    long long added = 0;   // bonds added
    long long refused = 0; // lines whose bond was left out (for a fault, or as a serial number the
                           // inventory holds already), the line that stopped the paste included
    bool stopped = false;  // the user answered No, or the text broke off in a bad record
};

// Adds the bonds of text copied from a spreadsheet or a text file: one bond per line, in the
// column order of the comma-separated import (series, denomination, serial number, issue date,
// then optionally the rest), with or without its header line. The columns are separated by tabs
// when the text holds a tab, else by commas (read as the import reads a file). Every line goes
// through the import's checks and questions, numbered from 1; empty lines are skipped but
// counted. Shows no closing message: the caller sums up.
PastedBondsResult ImportPastedBonds(std::string_view text, IImportTarget& target);

} // namespace tv
