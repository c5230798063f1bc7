#pragma once

#include <ostream>

namespace tv {

class CBondList;

// Writes every bond of `bonds`, in list order, as the program's comma-separated layout: a quoted
// header row, then one record of thirteen fields per bond (amounts without "$" or separators).
// Returns false when the stream did not accept everything.
bool WriteCsvExport(const CBondList& bonds, std::ostream& out);

} // namespace tv
