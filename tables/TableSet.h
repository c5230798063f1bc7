#pragma once

// A set of redemption-value tables as files: the six series files and the range file. Checks a
// set before anything is replaced by it. No toolkit: the desktop program, the update and tvx
// share it.

#include "engine/Series.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tv::tables {

// The seven files of a set, the six series in SeriesId order and the range file last.
constexpr std::size_t SetFileCount = SeriesCount + 1;
std::array<const char*, SetFileCount> SetFileNames();

// No file of a set is read beyond this size: a larger file is refused.
constexpr std::uintmax_t MaxTableFileBytes = 64u << 20;
// Problems listed per file before the rest are only counted.
constexpr std::size_t MaxProblemsPerFile = 10;

struct TableSetReport {
    int firstMonth = -1; // the range file's months, -1 when it has none
    int lastMonth = -1;
    std::array<std::size_t, SeriesCount> rows{}; // per SeriesId; the "#WIDE" line is not a row
    std::vector<std::string> problems;           // one line each; empty for a valid set

    bool Valid() const { return problems.empty(); }
};

// Checks the texts of one set (in SetFileNames order). A series file must hold rows in the classic
// or the wide layout and nothing else; the rows of one issue month come in increasing redemption
// month with values that never decrease (a current-income file: increasing months); every series
// reaches the range's last month; no month is left out (CSeriesTable::FindHoles, with the runs
// of bonds issued earlier starting at the December before the range's first month, a
// current-income series starting by its first issue month, and the series still sold holding
// every issue month up to the range's last); the range file's first line gives a first month no
// later than its last.
TableSetReport ValidateTableTexts(const std::array<std::string_view, SetFileCount>& texts);

// Reads the seven files of `folder` (each bounded by MaxTableFileBytes) and checks them; a missing,
// unreadable or oversized file is a problem of its own.
TableSetReport ValidateTableSet(const std::filesystem::path& folder);

// Cheaper than a full check, for choosing among installed sets: all seven files are regular files
// and the range file's first line is valid. Fills `firstMonth` and `lastMonth`.
bool LooksComplete(const std::filesystem::path& folder, int& firstMonth, int& lastMonth);

// Reads a whole file of at most `limit` bytes. False (with `problem` set) when it cannot be
// read or is larger.
bool ReadBoundedFile(const std::filesystem::path& path, std::uintmax_t limit, std::string& bytes, std::string& problem);

} // namespace tv::tables
