/*
 * Generates illustrative redemption tables from a fixed rate schedule and writes them out.
 * WriteTables checks the range, builds each series' text through SeriesTableText and adds a
 * periods file. Accrual series go through AccrualTableText, which takes each issue's rows from
 * BuildIssueRows, which in turn builds on GrowthValues. AppendLine formats every row into fixed
 * columns, three-digit or wide, and WideMarker heads wide text. Every file is first written to a
 * hidden temporary beside its target and then replaced, and any error removes the temporaries and
 * rethrows.
 */
#include "tools/tvxcrv/TableWriter.h"

#include "engine/CRVManager.h"
#include "engine/RedemptionTable.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace tv::crvgen {

namespace {

// Illustrative rates only: a smooth story of low post-war rates, the high-rate years around 1980
// and the long decline after them.
constexpr std::array<RateStep, 18> schedule{{
    {MonthIndex(1941, 5), 2.90},
    {MonthIndex(1952, 6), 3.00},
    {MonthIndex(1957, 2), 3.25},
    {MonthIndex(1959, 6), 3.75},
    {MonthIndex(1965, 12), 4.15},
    {MonthIndex(1969, 6), 5.00},
    {MonthIndex(1973, 12), 6.00},
    {MonthIndex(1979, 6), 6.50},
    {MonthIndex(1980, 11), 7.00},
    {MonthIndex(1981, 11), 7.50},
    {MonthIndex(1986, 11), 6.00},
    {MonthIndex(1993, 3), 5.00},
    {MonthIndex(2001, 5), 4.50},
    {MonthIndex(2003, 5), 4.00},
    {MonthIndex(2009, 5), 3.50},
    {MonthIndex(2011, 5), 3.00},
    {MonthIndex(2021, 5), 3.50},
    {MonthIndex(2023, 5), 4.00},
}};

// Largest month index that fits the three-digit columns; any month above it switches a file to the
// wide layout.
constexpr int LargestClassicMonth = 999;

// One accrual row before formatting.
struct AccrualRow {
    long long cents; // value of $25 face
    // Annualized percent growth since issue, left at 0 for the first six months.
    double yield;
    // Schedule rate for this month, left at 0 after final maturity.
    double rate;
    // Month of the next value increase, capped at maturity, or -1 once matured.
    int nextAccrual;
};

// The rows of one issue month, from `from` to the table's last month.
struct IssueRows {
    int issue;
    // First month stored; rows[i] belongs to month from + i and the rows run through the table's
    // last month.
    int from;
    std::vector<AccrualRow> rows;
};

long long IssuePriceCents(SeriesId series)
{
    // Issue price in cents of $25 face, e.g. a factor of 0.5 gives 1250 cents.
    return std::llround(GetSeries(series).issuePriceFactor * 2500.0);
}

// Values of $25 face without the early-redemption penalty, for months issue..last, unrounded.
std::vector<double> GrowthValues(SeriesId series, int issue, int last)
{
    const int maturity = FinalMaturityMonth(series, issue);
    // Monthly series compound with exponent 1/6 per month, others once per six months, e.g. rate
    // 4.00 multiplies by 1.02 per half-year or 1.02^(1/6), about 1.0033, per month.
    const int step = IncreasesMonthly(series, issue) ? 1 : 6;
    std::vector<double> values(static_cast<size_t>(last - issue + 1));
    double value = static_cast<double>(IssuePriceCents(series)) / 100.0;
    int periodStart = issue;
    for (int month = issue; month <= last; ++month) {
        // After maturity the value is simply carried forward unchanged.
        if (month > issue && month <= maturity && (month - issue) % step == 0) {
            // The period that ends now earned the rate in force when it began, compounding
            // every six months.
            value *= std::pow(1.0 + ScheduleRate(periodStart) / 200.0, step / 6.0);
            periodStart = month;
        }
        values[static_cast<size_t>(month - issue)] = value;
    }
    return values;
}

IssueRows BuildIssueRows(SeriesId series, int issue, int from, int last)
{
    const int maturity = FinalMaturityMonth(series, issue);
    const bool monthly = IncreasesMonthly(series, issue);
    const bool penalty = HasEarlyRedemptionPenalty(series, issue);
    const long long priceCents = IssuePriceCents(series);
    const std::vector<double> values = GrowthValues(series, issue, last);
    // Months before issue read as the issue price, so the penalty look-back below stays in range.
    auto valueAt = [&](int month) {
        return month < issue ? static_cast<double>(priceCents) / 100.0 : values[static_cast<size_t>(month - issue)];
    };

    IssueRows result{issue, from, {}};
    result.rows.reserve(static_cast<size_t>(last - from + 1));
    long long previousCents = priceCents;
    // The loop starts at issue rather than from so the never-falling floor in previousCents is
    // carried through months that are not stored.
    for (int month = issue; month <= last; ++month) {
        const int age = month - issue;
        double shown = valueAt(month);
        // While the penalty applies, the shown value is the value PenaltyMonths earlier.
        if (penalty && age < PenaltyEndsAtAge)
            shown = valueAt(month - PenaltyMonths);
        // Rounding must not undo the rule that a value never falls.
        long long cents = std::max(std::llround(shown * 100.0), previousCents);
        previousCents = cents;
        if (month < from)
            continue;

        AccrualRow row{cents, 0.0, 0.0, -1}; // no next accrual once matured
        // Yield annualizes total growth, e.g. 1.04 growth at age 12 gives 4.00%, and is clamped so
        // it never shows negative.
        if (age >= 6) {
            const double growth = static_cast<double>(cents) / static_cast<double>(priceCents);
            row.yield = std::max(0.0, (std::pow(growth, 12.0 / age) - 1.0) * 100.0);
        }
        if (month <= maturity) {
            row.rate = ScheduleRate(month);
            // For six-monthly series the next increase is the next multiple of six after the
            // current age, e.g. age 8 gives issue + 12.
            const int nextIncrease = monthly ? month + 1 : issue + (age / 6 + 1) * 6;
            row.nextAccrual = std::min(nextIncrease, maturity);
        }
        result.rows.push_back(row);
    }
    return result;
}

// Appends one row line; throws when a figure does not fit its columns.
void AppendLine(std::string& out, bool wide, int redemption, int issue, long long cents, double yield, double rate,
                int nextAccrual)
{
    char line[96];
    const double value = static_cast<double>(cents) / 100.0;
    int length;
    size_t expected;
    if (wide) {
        // Fixed widths add up to 35 bytes wide or 26 narrow, newline included.
        length = std::snprintf(line, sizeof line, "%4d%4d%9.2f%6.2f%6.2f %4d\n", redemption, issue, value, yield, rate,
                               nextAccrual);
        expected = 35;
    } else {
        length = std::snprintf(line, sizeof line, "%3d%3d%6.2f%4.2f %4.2f %3d\n", redemption, issue, value, yield, rate,
                               nextAccrual);
        expected = 26;
    }
    // snprintf reports the length it would have written, so any figure wider than its field, e.g.
    // a narrow yield of 10.00, makes the length differ and throws rather than shifting columns.
    if (length < 0 || static_cast<size_t>(length) != expected)
        throw std::logic_error("a table row does not fit its columns: " + std::string(line));
    out.append(line, static_cast<size_t>(length));
}

std::string AccrualTableText(SeriesId series, TableRange range)
{
    const IssueSpan span = PermittedIssueMonths(series);
    const int yearStart = YearStartMonth(range.firstMonth);
    std::vector<IssueRows> issues;
    int largestMonth = range.lastMonth;
    // An empty span, or one starting after lastMonth, yields no issues and so an empty accrual
    // body.
    for (int issue = span.first; issue <= std::min(span.last, range.lastMonth); ++issue) {
        // Stored rows start at the start of firstMonth's year, as YearStartMonth computes it, or
        // at issue if later.
        issues.push_back(BuildIssueRows(series, issue, std::max(issue, yearStart), range.lastMonth));
        for (const AccrualRow& row : issues.back().rows)
            largestMonth = std::max(largestMonth, row.nextAccrual);
    }
    const bool wide = largestMonth > LargestClassicMonth;

    size_t rowCount = 0;
    for (const IssueRows& rows : issues)
        rowCount += rows.rows.size();
    std::string text;
    text.reserve(rowCount * (wide ? 35 : 26) + 8);
    if (wide)
        text.append(WideMarker).push_back('\n');
    // By redemption month, then issue month: a later table only appends months at the end.
    for (int month = yearStart; month <= range.lastMonth; ++month) {
        for (const IssueRows& rows : issues) {
            if (month < rows.from)
                continue;
            // The index is in range because each row set runs from its from month through
            // range.lastMonth.
            const AccrualRow& row = rows.rows[static_cast<size_t>(month - rows.from)];
            AppendLine(text, wide, month, rows.issue, row.cents, row.yield, row.rate, row.nextAccrual);
        }
    }
    return text;
}

std::string CurrentIncomeTableText(SeriesId series, TableRange range)
{
    // Only redemption months appear here, so lastMonth alone decides the width.
    const bool wide = range.lastMonth > LargestClassicMonth;
    std::string text;
    if (wide)
        text.append(WideMarker).push_back('\n');
    for (int month = PermittedIssueMonths(series).first; month <= range.lastMonth; ++month)
        AppendLine(text, wide, month, 0, 0, 0.0, ScheduleRate(month), 0);
    return text;
}

void RequireValidRange(TableRange range)
{
    std::string problem = CheckRange(range);
    if (!problem.empty())
        throw std::invalid_argument(problem);
}

std::string ErrnoText(int error)
{
    // A failed write or close may leave errno at 0, hence the generic text.
    return error != 0 ? std::strerror(error) : "write failed";
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // errno is cleared before each step so a stale value from earlier calls is not reported.
    errno = 0;
    std::FILE* file = OpenFile(path, "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path.string() + ": " + ErrnoText(errno));
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    int error = errno;
    // A close error is recorded only when the write itself succeeded, so the first failure's errno
    // is the one reported.
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::error_code ignored;
        // The partial file is removed before the error is thrown.
        std::filesystem::remove(path, ignored);
        throw std::runtime_error("cannot write " + path.string() + ": " + ErrnoText(error));
    }
}

} // namespace

std::span<const RateStep> RateSchedule()
{
    return schedule;
}

double ScheduleRate(int month)
{
    // Finds the first step starting after month; the one before it is in force, e.g. any month
    // from 1980-11 up to 1981-10 gets 7.00, and months before 1941-05 get the first rate.
    auto after = std::upper_bound(schedule.begin(), schedule.end(), month,
                                  [](int m, const RateStep& step) { return m < step.fromMonth; });
    return after == schedule.begin() ? schedule.front().rate : std::prev(after)->rate;
}

std::string CheckRange(TableRange range)
{
    if (range.firstMonth < EarliestFirstMonth)
        return "the first month must be " + MonthToText(EarliestFirstMonth) + " or later";
    if (range.lastMonth > LatestLastMonth)
        return "the last month must be " + MonthToText(LatestLastMonth) + " or earlier";
    if (range.firstMonth > range.lastMonth)
        return "the first month is after the last month";
    return {};
}

int YearStartMonth(int firstMonth)
{
    // Month indices count through the year via MonthOfYear, so subtracting it gives the index at
    // the start of firstMonth's year.
    return firstMonth - MonthOfYear(firstMonth);
}

IssueSpan PermittedIssueMonths(SeriesId series)
{
    switch (series) {
    case SeriesId::M:
        return {1, Months::Jun1980};
    case SeriesId::MM:
        return {Months::Jan1980, LatestLastMonth};
    case SeriesId::V:
        return {Months::Sep1998, LatestLastMonth};
    case SeriesId::TN:
        return {MonthIndex(1967, 5), MonthIndex(1970, 10)};
    case SeriesId::R:
        return {MonthIndex(1952, 6), LatestLastMonth};
    case SeriesId::RR:
        return {Months::Jan1980, LatestLastMonth};
    }
    // A value outside the listed series gives an empty span, so no issue loop runs.
    return {0, -1};
}

bool IncreasesMonthly(SeriesId series, int issueMonth)
{
    // Only MM and V issued from May 1997 increase monthly, and the same issues carry the
    // early-redemption penalty.
    return (series == SeriesId::MM || series == SeriesId::V) && issueMonth >= Months::May1997;
}

bool HasEarlyRedemptionPenalty(SeriesId series, int issueMonth)
{
    return IncreasesMonthly(series, issueMonth);
}

std::string SeriesTableText(SeriesId series, TableRange range)
{
    RequireValidRange(range);
    return GetSeries(series).currentIncome ? CurrentIncomeTableText(series, range) : AccrualTableText(series, range);
}

std::string PeriodsText(TableRange range)
{
    RequireValidRange(range);
    char line[32];
    // Both months use four zero-padded digits if either exceeds 999, otherwise three, so the two
    // fields always share one width.
    if (range.firstMonth > LargestClassicMonth || range.lastMonth > LargestClassicMonth)
        std::snprintf(line, sizeof line, "%04d%04d\n", range.firstMonth, range.lastMonth);
    else
        std::snprintf(line, sizeof line, "%03d%03d\n", range.firstMonth, range.lastMonth);
    return line;
}

void WriteTables(const std::filesystem::path& directory, TableRange range)
{
    RequireValidRange(range);
    std::error_code error;
    // The error_code overload does not throw; any error is treated as not a directory.
    if (!std::filesystem::is_directory(directory, error))
        throw std::runtime_error("cannot write the tables: " + directory.string() + " is not a directory");

    struct Pending {
        std::filesystem::path temporary;
        std::filesystem::path final;
    };
    std::vector<Pending> pending;
    auto removeTemporaries = [&] {
        for (const Pending& file : pending) {
            std::error_code ignored;
            std::filesystem::remove(file.temporary, ignored);
        }
    };
    auto stage = [&](const char* fileName, const std::string& text) {
        // The temporary sits in the same directory under a leading-dot name, so it is hidden and
        // is replaced within one filesystem.
        Pending file{directory / (std::string(".") + fileName + ".tmp"), directory / fileName};
        WriteFile(file.temporary, text);
        pending.push_back(file);
    };
    try {
        // All texts are generated and written before any file is replaced, so a range or column
        // error leaves the existing tables untouched.
        for (const SeriesInfo& info : AllSeries())
            stage(info.tableFile, SeriesTableText(info.id, range));
        stage(PeriodsFile, PeriodsText(range));
        for (const Pending& file : pending) {
            // Files are replaced one at a time in staging order.
            if (!ReplaceFileAtomically(file.temporary, file.final, error))
                throw std::runtime_error("cannot write " + file.final.string() + ": " + error.message());
        }
    } catch (...) {
        // Temporaries that were already renamed no longer exist, and their removal errors are
        // ignored.
        removeTemporaries();
        throw;
    }
}

} // namespace tv::crvgen
