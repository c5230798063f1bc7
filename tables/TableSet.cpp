/*
 * Checks a set of table files, one per series plus a periods file, before the set is used or
 * installed. ValidateTableTexts reads the month range from the first line of the periods file,
 * then CheckSeries checks each series text line by line: the fixed-column shape (classic, or wide
 * after a marker line), month order, then the months left out and the coverage of the range.
 * ValidateTableSet reads the files from a folder through the size-capped ReadBoundedFile and
 * merges read failures with text problems. LooksComplete is a lighter check of file presence and
 * the range line only.
 */
#include "tables/TableSet.h"

#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "engine/RedemptionTable.h"
#include "engine/SeriesRules.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace tv::tables {

namespace {

// One fixed-width column of a row: where it starts, how many characters it takes, and whether it
// must hold a decimal point.
struct Window {
    std::size_t offset;
    std::size_t width;
    bool decimal;
};

// The columns each layout writes, and the length of a row.
struct Layout {
    std::size_t length;
    std::array<Window, 6> fields; // redemption, issue, value, yield, rate, next accrual
    // Positions that must hold a space between columns.
    std::array<std::size_t, 2> blanks;
};
// In a classic row the yield takes 12-15, a space sits at 16, the rate takes 17-20, a space sits
// at 21, and the next accrual takes 22-24, making 25 characters.
constexpr Layout ClassicLayout{
    25, {{{0, 3, false}, {3, 3, false}, {6, 6, true}, {12, 4, true}, {17, 4, true}, {22, 3, false}}}, {16, 21}};
// In a wide row the yield (17-22) and rate (23-28) adjoin, so the only separator is 29, listed
// twice to fill the pair.
constexpr Layout WideLayout{
    34, {{{0, 4, false}, {4, 4, false}, {8, 9, true}, {17, 6, true}, {23, 6, true}, {30, 4, false}}}, {29, 29}};

// A field as the writer leaves it: blanks, an optional "-", digits, and for a decimal one "."
// with digits after it.
bool WellFormedField(std::string_view field, bool decimal)
{
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    if (i < field.size() && field[i] == '-')
        ++i;
    const std::size_t digitsStart = i;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9')
        ++i;
    if (i == digitsStart)
        return false;
    if (decimal) {
        if (i >= field.size() || field[i] != '.')
            return false;
        const std::size_t fraction = ++i;
        while (i < field.size() && field[i] >= '0' && field[i] <= '9')
            ++i;
        if (i == fraction)
            return false;
    }
    // Anything left over fails the field, so values must end at the window's right edge: "  12.5"
    // passes as a decimal field of width 6, while "12.5  " and "12" do not.
    return i == field.size();
}

// Problems of one file, listed up to a limit and counted beyond it.
class CProblems {
public:
    // Keeps the file name pointer and a reference to the output list, so it must not outlive
    // either.
    CProblems(const char* file, std::vector<std::string>& out) : m_file(file), m_out(out) {}
    // The summary goes in on destruction, after the listed entries: with a limit of N, N+3
    // problems give N entries and then "3 more problems".
    ~CProblems()
    {
        if (m_count > MaxProblemsPerFile)
            m_out.push_back(std::string(m_file) + ": " + std::to_string(m_count - MaxProblemsPerFile) +
                            " more problems");
    }
    // Every problem is counted, even past the limit, so Count reports them all.
    void Add(std::size_t line, const std::string& text)
    {
        if (++m_count <= MaxProblemsPerFile)
            m_out.push_back(std::string(m_file) + " line " + std::to_string(line) + ": " + text);
    }
    std::size_t Count() const { return m_count; }
    void AddFile(const std::string& text)
    {
        ++m_count;
        if (m_count <= MaxProblemsPerFile)
            m_out.push_back(std::string(m_file) + ": " + text);
    }

private:
    const char* m_file;
    std::vector<std::string>& m_out;
    std::size_t m_count = 0;
};

std::string MonthText(int month)
{
    return MonthToText(month) + " (" + std::to_string(month) + ")";
}

// What a series file holds: its rows and the highest redemption month among them.
std::size_t CheckSeries(const SeriesInfo& series, std::string_view text, int firstMonth, int lastMonth,
                        std::vector<std::string>& out)
{
    // Problems go straight into `out`; their count later decides whether the hole search runs.
    CProblems problems(series.tableFile, out);
    if (text.empty()) {
        problems.AddFile("the file is empty");
        return 0;
    }
    // A NUL byte marks a binary file and is rejected before any line is split.
    if (text.find('\0') != std::string_view::npos) {
        problems.AddFile("not a text file");
        return 0;
    }
    const Layout* layout = &ClassicLayout;
    TableLayout parsed = TableLayout::Classic;
    std::size_t lineNumber = 0;
    std::size_t rows = 0;
    int highest = -1;
    int highestIssue = -1;
    int lowest = -1; // the earliest month above 0, and its line
    std::size_t lowestLine = 0;
    // Per issue month: the last redemption month and value seen.
    struct Last {
        int redemption;
        float value;
    };
    // Within each issue month, redemption months must rise and values must not fall.
    std::unordered_map<int, Last> lastOfIssue;
    // For current-income series, redemption months must rise strictly across the whole file.
    int lastMonthRow = -1; // current-income rows
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(position, end - position);
        // A final newline ends the loop without an extra empty line, but an empty line in the
        // middle counts as a row and is reported.
        position = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (lineNumber == 1 && line == WideMarker) {
            layout = &WideLayout;
            parsed = TableLayout::Wide;
            continue;
        }
        // The row is counted before any check, so `rows` counts lines, not good rows.
        ++rows;
        if (line.empty()) {
            problems.Add(lineNumber, "a blank line");
            continue;
        }
        // Tabs, other control characters and bytes outside printable ASCII all fail here.
        if (std::any_of(line.begin(), line.end(), [](char c) { return c < ' ' || c > '~'; })) {
            problems.Add(lineNumber, "not text");
            continue;
        }
        if (line.size() != layout->length) {
            problems.Add(lineNumber,
                         std::to_string(line.size()) + " characters where a row has " + std::to_string(layout->length));
            continue;
        }
        bool wellFormed = true;
        // The && chain stops checking fields after the first bad one.
        for (const Window& field : layout->fields)
            wellFormed = wellFormed && WellFormedField(line.substr(field.offset, field.width), field.decimal);
        for (std::size_t blank : layout->blanks)
            wellFormed = wellFormed && line[blank] == ' ';
        if (!wellFormed) {
            problems.Add(lineNumber, "not a row of the table layout");
            continue;
        }
        // ParseTableLine is only reached for lines whose every field is well formed.
        const CCRV row = ParseTableLine(line, parsed);
        if (row.redemptionDate < 0 || row.issueDate < 0) {
            problems.Add(lineNumber, "a negative month");
            continue;
        }
        highest = std::max(highest, row.redemptionDate);
        highestIssue = std::max(highestIssue, row.issueDate);
        // Rows for month 0 never set the earliest month.
        if (row.redemptionDate > 0 && (lowest < 0 || row.redemptionDate < lowest)) {
            lowest = row.redemptionDate;
            lowestLine = lineNumber;
        }
        if (series.currentIncome) {
            // A repeated or earlier month is reported, and lastMonthRow keeps the highest month
            // seen, so one stray row is not blamed on the rows after it: for 10, 5, 11 only the 5
            // is reported.
            if (row.redemptionDate <= lastMonthRow)
                problems.Add(lineNumber,
                             "month " + MonthText(row.redemptionDate) + " does not follow " + MonthText(lastMonthRow));
            lastMonthRow = std::max(lastMonthRow, row.redemptionDate);
            continue;
        }
        // The first row of an issue month only sets its baseline.
        auto [it, first] = lastOfIssue.try_emplace(row.issueDate, Last{row.redemptionDate, row.value});
        if (first)
            continue;
        // A row gets at most one of the two problems, and the value is compared only when the
        // month order holds.
        if (row.redemptionDate <= it->second.redemption)
            problems.Add(lineNumber, "issue month " + MonthText(row.issueDate) + ": redemption month " +
                                         MonthText(row.redemptionDate) + " does not follow " +
                                         MonthText(it->second.redemption));
        else if (row.value < it->second.value)
            problems.Add(lineNumber, "issue month " + MonthText(row.issueDate) + ": the value decreases");
        // Taking the maxima keeps a bad row from lowering the baseline for the rows that follow.
        it->second = Last{std::max(row.redemptionDate, it->second.redemption), std::max(row.value, it->second.value)};
    }
    // Holes are searched for only in files with no row problem.
    if (problems.Count() == 0 && rows > 0) {
        // Every row is well formed and in order: now the months it leaves out. The runs of an
        // accrual series start at the issue month, or at the December before the range's first
        // month for the bonds issued earlier, so that the first year has its year-start row.
        const int runStart = series.currentIncome || firstMonth < 1 ? -1 : firstMonth - MonthOfYear(firstMonth);
        const CSeriesTable table = CSeriesTable::Parse(text);
        table.FindHoles(series.currentIncome, runStart, [&](const TableHole& hole) {
            // Each hole is reported at the line of the table where it falls.
            problems.Add(table.LineOf(hole.position), DescribeHole(hole));
            return true;
        });
        // A current-income table starts no later than the series' first issue month: a bond's
        // rate is that of the first row at or after the start of its interest period.
        const int firstIssue = FirstIssueMonth(series.id);
        // When no row has a month above 0, `lowest` stays -1 and nothing is reported.
        if (series.currentIncome && lowest > firstIssue)
            problems.Add(lowestLine, DescribeHole({-1, -1, firstIssue, false}));
        // MM and V bonds are still sold: their tables hold every issue month up to the range's
        // last month, whose one row would come last.
        const bool stillSold = series.id == SeriesId::MM || series.id == SeriesId::V;
        if (stillSold && highestIssue >= 0 && highestIssue < lastMonth)
            problems.Add(lineNumber, DescribeHole({-1, highestIssue + 1, highestIssue + 1, true}));
    }
    // These file-level checks run even after row problems; a negative last month skips the
    // coverage checks, and a negative `highest` means no row passed every check.
    if (rows == 0)
        problems.AddFile("no rows");
    else if (lastMonth >= 0 && highest < 0)
        problems.AddFile("no row in the table layout");
    else if (lastMonth >= 0 && highest < lastMonth)
        problems.AddFile("rows end at " + MonthText(highest) + ", before the range's last month " +
                         MonthText(lastMonth));
    // Returns the number of lines counted as rows, even when problems were found.
    return rows;
}

} // namespace

// Files are indexed by series id, with the periods file at SeriesCount; the validators index texts
// and contents the same way.
std::array<const char*, SetFileCount> SetFileNames()
{
    std::array<const char*, SetFileCount> names{};
    for (const SeriesInfo& series : AllSeries())
        names[static_cast<std::size_t>(series.id)] = series.tableFile;
    names[SeriesCount] = PeriodsFile;
    return names;
}

TableSetReport ValidateTableTexts(const std::array<std::string_view, SetFileCount>& texts)
{
    TableSetReport report;
    const std::string_view periods = texts[SeriesCount];
    // With no newline, find returns npos and the whole text is the first line.
    const std::string_view firstLine = periods.substr(0, periods.find('\n'));
    int first = -1, last = -1;
    // When the range is rejected, the report keeps its default months and each series is still
    // checked against them.
    if (!ParsePeriodsLine(firstLine, first, last) || first < 1 || first > last) {
        report.problems.push_back(std::string(PeriodsFile) + " line 1: not a range of months");
    } else {
        report.firstMonth = first;
        report.lastMonth = last;
    }
    for (const SeriesInfo& series : AllSeries()) {
        const auto slot = static_cast<std::size_t>(series.id);
        report.rows[slot] = CheckSeries(series, texts[slot], report.firstMonth, report.lastMonth, report.problems);
    }
    return report;
}

// Fills `bytes` with the whole file, or sets `problem` to "missing", "not a file", a read error or
// the size limit.
bool ReadBoundedFile(const std::filesystem::path& path, std::uintmax_t limit, std::string& bytes, std::string& problem)
{
    bytes.clear();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        problem = "missing";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        problem = "not a file";
        return false;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    // A 64 KiB buffer; the limit is checked before each append, so `bytes` never grows past
    // `limit`, and a file of exactly `limit` bytes passes.
    char buffer[1 << 16];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (bytes.size() + got > limit) {
            std::fclose(file);
            bytes.clear();
            // The byte limit is shown in whole MiB.
            problem = "larger than " + std::to_string(limit >> 20) + " MiB";
            return false;
        }
        bytes.append(buffer, got);
    }
    const bool failed = std::ferror(file);
    std::fclose(file);
    if (failed) {
        problem = "cannot be read";
        return false;
    }
    return true;
}

TableSetReport ValidateTableSet(const std::filesystem::path& folder)
{
    const auto names = SetFileNames();
    std::array<std::string, SetFileCount> contents;
    std::vector<std::string> readProblems;
    // Every file is attempted, so all read problems are listed together.
    for (std::size_t i = 0; i < SetFileCount; ++i) {
        std::string problem;
        if (!ReadBoundedFile(folder / names[i], MaxTableFileBytes, contents[i], problem))
            readProblems.push_back(std::string(names[i]) + ": " + problem);
    }
    std::array<std::string_view, SetFileCount> texts;
    for (std::size_t i = 0; i < SetFileCount; ++i)
        texts[i] = contents[i];
    // Validation still runs with unread files, which appear as empty texts.
    TableSetReport report = ValidateTableTexts(texts);
    if (!readProblems.empty()) {
        // An unread file also shows up as empty; its own reason says more.
        std::vector<std::string> problems = readProblems;
        for (const std::string& problem : report.problems) {
            const bool aboutUnread = std::any_of(readProblems.begin(), readProblems.end(), [&](const std::string& r) {
                // The file name is the part before the first colon: "x.txt: missing" drops "x.txt:
                // the file is empty".
                const std::string file = r.substr(0, r.find(':'));
                return problem.compare(0, file.size(), file) == 0;
            });
            if (!aboutUnread)
                problems.push_back(problem);
        }
        report.problems = std::move(problems);
    }
    return report;
}

// Only checks that every file is a regular file and that the periods line holds a valid range; no
// row is read, and the months are written only on success.
bool LooksComplete(const std::filesystem::path& folder, int& firstMonth, int& lastMonth)
{
    std::error_code error;
    for (const char* name : SetFileNames())
        if (!std::filesystem::is_regular_file(folder / name, error))
            return false;
    std::string bytes, problem;
    // The periods file is read with a 4096-byte cap, since only its first line is needed.
    if (!ReadBoundedFile(folder / PeriodsFile, 4096, bytes, problem))
        return false;
    int first = -1, last = -1;
    if (!ParsePeriodsLine(std::string_view(bytes).substr(0, bytes.find('\n')), first, last) || first < 1 ||
        first > last)
        return false;
    firstMonth = first;
    lastMonth = last;
    return true;
}

} // namespace tv::tables
