/*
 * Holds the fixed list of the six series, with each one's code, display name, table file,
 * current-income flag, issue-price factor and denominations, and answers lookups into it by code
 * or by id. A bond's final maturity month follows from its series and issue month alone.
 */
#include "engine/Series.h"

#include <array>

namespace tv {

namespace {
constexpr std::array<int, 9> mDenominations{10, 25, 50, 75, 100, 200, 500, 1000, 10000};
constexpr std::array<int, 8> mmDenominations{50, 75, 100, 200, 500, 1000, 5000, 10000};
constexpr std::array<int, 4> tnDenominations{25, 50, 75, 100};
constexpr std::array<int, 4> rDenominations{500, 1000, 5000, 10000};

// The list is in display order, which differs from the SeriesId order, so lookups search it rather
// than index it. V uses the MM denominations, and R and RR share one list.
const std::array<SeriesInfo, SeriesCount> series{{
    {SeriesId::M, "M", "M Bond", "crvx_m.txt", false, 0.75, mDenominations},
    {SeriesId::MM, "MM", "MM Bond", "crvx_mm.txt", false, 0.5, mmDenominations},
    {SeriesId::R, "R", "R Bond", "crvx_r.txt", true, 1.0, rDenominations},
    {SeriesId::RR, "RR", "RR Bond", "crvx_rr.txt", true, 1.0, rDenominations},
    {SeriesId::V, "V", "V Bond", "crvx_v.txt", false, 1.0, mmDenominations},
    {SeriesId::TN, "TN", "Thrift Note", "crvx_tn.txt", false, 0.81, tnDenominations},
}};
} // namespace

std::span<const SeriesInfo> AllSeries()
{
    return series;
}

// The comparison is exact and case-sensitive, so "m" finds nothing.
const SeriesInfo* FindSeries(std::string_view code)
{
    for (const SeriesInfo& info : series)
        if (code == info.code)
            return &info;
    return nullptr;
}

const SeriesInfo& GetSeries(SeriesId id)
{
    for (const SeriesInfo& info : series)
        if (info.id == id)
            return info;
    // This is reached only by an id outside the six, and it answers with the first entry (M).
    return series[0];
}

bool IsCurrentIncomeCode(std::string_view code)
{
    return code == "R" || code == "RR";
}

int FinalMaturityMonth(SeriesId id, int issueMonth)
{
    switch (id) {
    case SeriesId::R:
        // For example, an R bond issued in month 189 matures in month 545, and one issued in month
        // 190 matures in month 550.
        return issueMonth + (issueMonth <= 189 ? 356 : 360);
    case SeriesId::RR:
        return issueMonth + 240;
    default:
        return issueMonth + (issueMonth < 296 ? 480 : 360);
    }
}

} // namespace tv
