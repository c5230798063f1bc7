#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tv {

// The six series, in the order the table manager keeps their tables.
enum class SeriesId { M, MM, V, TN, R, RR };
constexpr int SeriesCount = 6;

struct SeriesInfo {
    SeriesId id;
    const char* code;        // "M", "MM", ...
    const char* displayName; // "M Bond", ...
    const char* tableFile;   // "crvx_m.txt", ...
    bool currentIncome;      // R and RR pay interest and keep their face value
    double issuePriceFactor; // issue price = denomination x factor
    std::span<const int> denominations;
};

// The six series in display order: M, MM, R, RR, V, TN.
std::span<const SeriesInfo> AllSeries();
// The series whose code is exactly `code` (upper case), or null.
const SeriesInfo* FindSeries(std::string_view code);
const SeriesInfo& GetSeries(SeriesId id);

bool IsCurrentIncomeCode(std::string_view code); // "R" or "RR"

// Month of final maturity for a bond of this series issued in `issueMonth`.
int FinalMaturityMonth(SeriesId series, int issueMonth);

} // namespace tv
