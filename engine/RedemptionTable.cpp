/*
 * Parses redemption-value tables into CCRV rows and indexes them for lookup; the tables are
 * fixed-column text with one row per line in a classic or wide layout. BuildIndex groups row
 * positions by issue month, orders each group by redemption month and then file position, and
 * records the running highest redemption month. FirstRow, LastRowUpTo and FirstRowFrom answer
 * queries from these arrays by binary search. FindHoles looks for months missing inside the runs
 * of rows and reports each one to a visitor that can stop the search; FirstHole and DescribeHole
 * build on it.
 */
#include "engine/RedemptionTable.h"

#include "engine/Month.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tv {

namespace {

struct Column {
    size_t offset;
    size_t width;
};

struct Columns {
    Column redemption, issue, value, yield, rate, nextAccrual;
};

// The yield and rate windows of the classic layout share offset 16; offset 21 is not read.
constexpr Columns classicColumns{{0, 3}, {3, 3}, {6, 6}, {12, 5}, {16, 5}, {22, 3}};
// The wide layout: offsets 29 is a blank that is not read.
constexpr Columns wideColumns{{0, 4}, {4, 4}, {8, 9}, {17, 6}, {23, 6}, {30, 4}};

// Space, and the control characters from tab through carriage return.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The characters of a column: shorter when the line ends earlier, empty past its end.
struct FieldText {
    const char* p;
    const char* end;
};

// A field that starts past the end of the line is an empty range, so the readers give 0 for it.
inline FieldText Field(std::string_view line, Column column)
{
    if (line.size() <= column.offset)
        return {nullptr, nullptr};
    const char* start = line.data() + column.offset;
    return {start, start + std::min(line.size() - column.offset, column.width)};
}

// Columns are at most nine characters wide, so neither conversion can overflow.
// Steps over the leading blanks and an optional sign of a field; true when the sign is "-".
inline bool SkipBlanksAndSign(FieldText& field)
{
    while (field.p < field.end && IsBlank(*field.p))
        ++field.p;
    if (field.p < field.end && (*field.p == '+' || *field.p == '-'))
        return *field.p++ == '-';
    return false;
}

inline int32_t ReadIntField(std::string_view line, Column column)
{
    FieldText field = Field(line, column);
    const bool negative = SkipBlanksAndSign(field);
    auto [p, end] = field;
    int32_t value = 0;
    // The unsigned subtraction wraps for characters below '0', so one comparison tests for a
    // digit. Example: " -42" gives -42.
    for (; p < end && static_cast<unsigned>(*p - '0') < 10; ++p)
        value = value * 10 + (*p - '0');
    return negative ? -value : value;
}

inline float ReadDecimalField(std::string_view line, Column column)
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    FieldText field = Field(line, column);
    const bool negative = SkipBlanksAndSign(field);
    auto [p, end] = field;
    int64_t mantissa = 0;
    int fractionDigits = 0;
    bool seenPoint = false;
    // A second point ends the number, like any other non-digit. Example: " 12.50" gives mantissa
    // 1250 with two fraction digits, so 12.5.
    for (; p < end; ++p) {
        if (*p == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (static_cast<unsigned>(*p - '0') >= 10)
            break;
        mantissa = mantissa * 10 + (*p - '0');
        fractionDigits += seenPoint;
    }
    // Both operands are exact, so the quotient is the correctly rounded double, as strtod gives.
    double magnitude = static_cast<double>(mantissa) / powersOfTen[fractionDigits];
    return static_cast<float>(negative ? -magnitude : magnitude);
}

} // namespace

// Follows the same rules as ReadLeadingInteger, with one optional decimal point; text with no
// digits, such as "-.", gives 0.
double ReadLeadingDecimal(std::string_view text)
{
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    size_t numberStart = i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned long long mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        // Only the first 19 digits fit in the mantissa; past 15 digits the strtod path below is
        // taken anyway.
        if (digits < 19)
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        ++digits;
        if (seenPoint)
            ++fractionDigits;
    }
    if (digits == 0)
        return 0.0;
    double magnitude;
    // Up to 15 digits fit exactly in a double, and 1e22 is the largest power of ten a double holds
    // exactly.
    if (digits <= 15 && fractionDigits <= 22) {
        // Both operands are exact, so the quotient is the correctly rounded value, as strtod gives.
        magnitude = static_cast<double>(mantissa) / powersOfTen[fractionDigits];
    } else {
        // The text from the sign onward goes to strtod, and only its magnitude is kept, because
        // the sign is applied once below.
        std::string number(text.substr(numberStart, i - numberStart));
        magnitude = std::fabs(std::strtod(number.c_str(), nullptr));
    }
    return negative ? -magnitude : magnitude;
}

// Fields that lie past the end of the line read as 0.
CCRV ParseTableLine(std::string_view line, TableLayout layout)
{
    const Columns& columns = layout == TableLayout::Wide ? wideColumns : classicColumns;
    CCRV row;
    row.redemptionDate = ReadIntField(line, columns.redemption);
    row.issueDate = ReadIntField(line, columns.issue);
    row.value = ReadDecimalField(line, columns.value);
    row.yield = ReadDecimalField(line, columns.yield);
    row.rate = ReadDecimalField(line, columns.rate);
    row.nextAccrualDate = ReadIntField(line, columns.nextAccrual);
    return row;
}

CSeriesTable CSeriesTable::Parse(std::string_view bytes)
{
    CSeriesTable table;
    TableLayout layout = TableLayout::Classic;
    size_t start = 0;
    // An estimate only: a classic line ends at column 25, which makes 26 bytes with its newline.
    table.m_rows.reserve(bytes.size() / 26 + 1);
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // next is computed before end is clamped, so a final line without a newline is still read
        // and a trailing newline adds no empty row.
        size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Only the very first line can switch to the wide layout, and the marker line is not a
        // row. Every other line becomes a row, blank lines included, and a blank line gives all
        // zeros.
        if (start == 0 && line == WideMarker) {
            layout = TableLayout::Wide;
            table.m_wide = true;
        } else
            table.m_rows.push_back(ParseTableLine(line, layout));
        start = next;
    }
    table.BuildIndex();
    return table;
}

// The arrays are rebuilt from scratch; an empty table leaves them empty, and Bucket then finds
// nothing.
void CSeriesTable::BuildIndex()
{
    m_bucketStart.clear();
    m_entries.clear();
    m_runningMaxMonth.clear();
    if (m_rows.empty())
        return;

    // Counting sort of the row positions by issue month, kept in file order within a month.
    int32_t minIssue = INT32_MAX;
    int32_t maxIssue = INT32_MIN;
    for (const CCRV& row : m_rows) {
        minIssue = std::min(minIssue, row.issueDate);
        maxIssue = std::max(maxIssue, row.issueDate);
    }
    m_minIssue = minIssue;
    size_t bucketCount = static_cast<size_t>(static_cast<int64_t>(maxIssue) - minIssue + 1);
    // Example: issue months 5, 5 and 7 give counts [0,2,0,1], which become the starts [0,2,2,3]
    // after the prefix sums. Month 5 owns entries 0..1, month 6 owns none and month 7 owns entry
    // 2.
    m_bucketStart.assign(bucketCount + 1, 0);
    for (const CCRV& row : m_rows)
        ++m_bucketStart[static_cast<size_t>(row.issueDate - minIssue) + 1];
    for (size_t b = 0; b < bucketCount; ++b)
        m_bucketStart[b + 1] += m_bucketStart[b];
    m_entries.resize(m_rows.size());
    // Each bucket's next free slot. Rows are placed in file order, so rows of the same month keep
    // that order.
    std::vector<int32_t> fill(m_bucketStart.begin(), m_bucketStart.end() - 1);
    for (size_t p = 0; p < m_rows.size(); ++p) {
        const CCRV& row = m_rows[p];
        m_entries[static_cast<size_t>(fill[static_cast<size_t>(row.issueDate - minIssue)]++)] = {
            row.redemptionDate, static_cast<int32_t>(p)};
    }
    // Well-formed tables list one issue month in increasing redemption month, so most buckets are
    // sorted already; the rest are ordered by redemption month, then position.
    for (size_t b = 0; b < bucketCount; ++b) {
        auto first = m_entries.begin() + m_bucketStart[b];
        auto last = m_entries.begin() + m_bucketStart[b + 1];
        auto byMonthThenPosition = [](const Entry& a, const Entry& c) {
            return a.redemption != c.redemption ? a.redemption < c.redemption : a.position < c.position;
        };
        // Ordering by position as well keeps rows with the same month pair in file order, which
        // FirstRow and LastRowUpTo rely on.
        if (!std::is_sorted(first, last, byMonthThenPosition))
            std::sort(first, last, byMonthThenPosition);
    }

    // Non-decreasing by construction, which lets FirstRowFrom search it with lower_bound.
    m_runningMaxMonth.resize(m_rows.size());
    int32_t highest = INT32_MIN;
    for (size_t p = 0; p < m_rows.size(); ++p) {
        highest = std::max(highest, m_rows[p].redemptionDate);
        m_runningMaxMonth[p] = highest;
    }
}

std::pair<const CSeriesTable::Entry*, const CSeriesTable::Entry*> CSeriesTable::Bucket(int issueMonth) const
{
    if (m_bucketStart.empty())
        return {nullptr, nullptr};
    int64_t b = static_cast<int64_t>(issueMonth) - m_minIssue;
    // An issue month outside the indexed range gives an empty range.
    if (b < 0 || b + 1 >= static_cast<int64_t>(m_bucketStart.size()))
        return {nullptr, nullptr};
    const Entry* base = m_entries.data();
    return {base + m_bucketStart[static_cast<size_t>(b)], base + m_bucketStart[static_cast<size_t>(b) + 1]};
}

int32_t CSeriesTable::FirstRow(int issueMonth, int redemptionMonth) const
{
    auto [first, last] = Bucket(issueMonth);
    // Within one redemption month entries are ordered by position, so the first match has the
    // lowest file position.
    const Entry* it =
        std::lower_bound(first, last, redemptionMonth, [](const Entry& e, int month) { return e.redemption < month; });
    return it != last && it->redemption == redemptionMonth ? it->position : None;
}

int32_t CSeriesTable::LastRowUpTo(int issueMonth, int redemptionMonth, int32_t limit) const
{
    auto [first, last] = Bucket(issueMonth);
    // Example: month 700 at positions 3, 9 and 14 with a limit of 10 lands on 14; stepping back
    // gives 9. If every match is past the limit, the step lands on an earlier month and the result
    // is None.
    const Entry* it =
        std::upper_bound(first, last, std::pair<int, int32_t>(redemptionMonth, limit),
                         [](const std::pair<int, int32_t>& key, const Entry& e) {
                             return key.first != e.redemption ? key.first < e.redemption : key.second < e.position;
                         });
    if (it == first)
        return None;
    --it;
    return it->redemption == redemptionMonth ? it->position : None;
}

int32_t CSeriesTable::FirstRowFrom(int month) const
{
    // The first position whose running maximum reaches month is the first row in file order with a
    // redemption month of at least month.
    auto it = std::lower_bound(m_runningMaxMonth.begin(), m_runningMaxMonth.end(), month);
    return it == m_runningMaxMonth.end() ? None : static_cast<int32_t>(it - m_runningMaxMonth.begin());
}

std::string DescribeHole(const TableHole& hole)
{
    // Shows a month as text and index, as in "05/1997 (673)".
    auto month = [](int32_t m) { return MonthToText(m) + " (" + std::to_string(m) + ")"; };
    if (hole.wholeIssueMonth)
        return "issue month " + month(hole.missingMonth) + " has no rows";
    if (hole.issueMonth < 0)
        return "no row for " + month(hole.missingMonth);
    return "issue month " + month(hole.issueMonth) + " has no row for " + month(hole.missingMonth);
}

std::optional<TableHole> CSeriesTable::FirstHole(bool currentIncome) const
{
    std::optional<TableHole> first;
    // The visitor keeps the hole and returns false, which ends the search at the first hole.
    FindHoles(currentIncome, -1, [&](const TableHole& hole) {
        first = hole;
        return false;
    });
    return first;
}

void CSeriesTable::FindHoles(bool currentIncome, int32_t runStart,
                             const std::function<bool(const TableHole&)>& visit) const
{
    // Rows with a redemption month of 0 or less are not counted; for accrual series, neither are
    // rows with an issue month of 0 or less.
    auto counted = [](const CCRV& row, bool income) { return row.redemptionDate > 0 && (income || row.issueDate > 0); };

    if (currentIncome) {
        // Each month with the first row (file order) that holds it.
        std::vector<std::pair<int32_t, int32_t>> months;
        for (std::size_t p = 0; p < m_rows.size(); ++p)
            if (counted(m_rows[p], true))
                months.emplace_back(m_rows[p].redemptionDate, static_cast<int32_t>(p));
        // Sorting the (month, position) pairs puts equal months together with the lowest position
        // first, so repeated months produce no hole.
        std::sort(months.begin(), months.end());
        // Example: months 700, 701 and 704 report 702 at the first row of 704. Month 703 is not
        // reported separately.
        for (std::size_t i = 1; i < months.size(); ++i)
            if (months[i].first > months[i - 1].first + 1 &&
                !visit({months[i].second, -1, months[i - 1].first + 1, false}))
                return;
        return;
    }

    int32_t firstIssue = INT32_MAX, lastIssue = INT32_MIN;
    int32_t firstMonth = INT32_MAX, lastMonth = INT32_MIN;
    for (const CCRV& row : m_rows) {
        if (!counted(row, false))
            continue;
        firstIssue = std::min(firstIssue, row.issueDate);
        lastIssue = std::max(lastIssue, row.issueDate);
        firstMonth = std::min(firstMonth, row.redemptionDate);
        lastMonth = std::max(lastMonth, row.redemptionDate);
    }
    if (firstIssue > lastIssue)
        return;
    // A runStart of -1 starts the runs at the earliest counted redemption month.
    const int32_t start = runStart >= 0 ? runStart : firstMonth;
    int32_t missingIssue = -1; // the first of the issue months without rows before the current one
    // A row of consecutive issue months without rows is reported once, naming its first month, at
    // the earliest row of the next issue month that has rows.
    for (int32_t issue = firstIssue; issue <= lastIssue; ++issue) {
        auto [first, last] = Bucket(issue);
        // Rows of months 0 and earlier sort first; they do not count.
        while (first != last && first->redemption <= 0)
            ++first;
        if (first == last) {
            if (missingIssue < 0)
                missingIssue = issue;
            continue;
        }
        // The rows of a missing issue month would come before those of the next one.
        int32_t firstPosition = first->position;
        for (const Entry* e = first; e != last; ++e)
            firstPosition = std::min(firstPosition, e->position);
        if (missingIssue >= 0 && !visit({firstPosition, missingIssue, missingIssue, true}))
            return;
        missingIssue = -1;
        // A run must begin at its issue month or at start, whichever is later; months before that
        // are not required.
        const int32_t runFrom = std::max(issue, start);
        if (first->redemption > runFrom && !visit({first->position, issue, runFrom, false}))
            return;
        for (const Entry* e = first + 1; e != last; ++e)
            if (e->redemption > (e - 1)->redemption + 1 && !visit({e->position, issue, (e - 1)->redemption + 1, false}))
                return;
        const Entry& end = *(last - 1);
        // Every issue month must reach the table's latest redemption month. Example: issue 600
        // with rows 600, 601 and 603 in a table reaching 605 reports 602, then 604.
        if (end.redemption < lastMonth && !visit({end.position, issue, end.redemption + 1, false}))
            return;
    }
}

} // namespace tv
