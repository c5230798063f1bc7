#pragma once

// Builds the redemption-value tables the engine reads, from the sample rate schedule below. The
// figures are illustrative data for running and testing the program, not published values.

#include "engine/Month.h"
#include "engine/Series.h"

#include <filesystem>
#include <span>
#include <string>

namespace tv::crvgen {

// From `fromMonth` on (until the next step) the schedule's annual rate is `rate` percent.
struct RateStep {
    int fromMonth;
    double rate;
};

// The sample schedule, in increasing month; every series earns at it.
std::span<const RateStep> RateSchedule();
// The annual rate (percent) the schedule holds for `month`; months before the first step take
// the first step's rate.
double ScheduleRate(int month);

// The months the tables cover: the range file holds them and accrual rows run up to `lastMonth`.
struct TableRange {
    int firstMonth;
    int lastMonth;
};
constexpr TableRange DefaultRange{MonthIndex(1992, 1), MonthIndex(2026, 12)};
// Bounds on the range: the year-start row of the first month must be a valid month, and the
// last month keeps the files a sensible size.
constexpr int EarliestFirstMonth = MonthIndex(1942, 1);
constexpr int LatestLastMonth = MonthIndex(2099, 12);

// Empty when `range` can be written, otherwise the reason it cannot.
std::string CheckRange(TableRange range);

// The December before `firstMonth`: accrual rows start there (or at the issue month, if later)
// so the year-to-date interest of the first year has its year-start row.
int YearStartMonth(int firstMonth);

// The issue months an accrual series table holds: first..last inclusive (clipped to the table's
// last month by the caller). Current-income series: the month their rate rows start.
struct IssueSpan {
    int first;
    int last;
};
IssueSpan PermittedIssueMonths(SeriesId series);

// MM and V bonds issued from 05/1997 on increase every month; all other accrual bonds every six
// months from the issue month.
bool IncreasesMonthly(SeriesId series, int issueMonth);
// MM and V bonds issued from 05/1997 on show three months less interest until 60 months old.
bool HasEarlyRedemptionPenalty(SeriesId series, int issueMonth);
constexpr int PenaltyMonths = 3;
constexpr int PenaltyEndsAtAge = 60;

// The text of one series file (rows only, plus the "#WIDE" line when a month needs four digits).
// Throws std::invalid_argument for a range CheckRange refuses.
std::string SeriesTableText(SeriesId series, TableRange range);
// The text of the range file.
std::string PeriodsText(TableRange range);

// The manifest beside the sample tables: it marks them as illustrative sample data, so the
// programs say so wherever they show the tables. (The same name as the installer's manifest.)
constexpr const char* SampleManifestFile = "crvx_manifest.json";
std::string SampleManifestText();

// Writes the six series files, the range file and the sample manifest into `directory`. Each file is written under a
// temporary name first; the files are renamed into place only after all seven were written, so a
// failure leaves the tables that were there. Throws std::runtime_error naming the file and cause.
void WriteTables(const std::filesystem::path& directory, TableRange range);

} // namespace tv::crvgen
