#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// One row of a series table: for bonds issued in `issueDate`, the value of $25 face when redeemed
// in `redemptionDate`, the rate and yield shown for that month and the month of the next increase.
// A current-income table uses only the month (in `redemptionDate`) and the rate.
struct CCRV {
    float value = 0;
    float rate = -1;
    int32_t issueDate = -1;
    int32_t redemptionDate = -1;
    float yield = -1;
    int32_t nextAccrualDate = 0;
};

// Fixed-column text layouts of a series file.
enum class TableLayout {
    Classic, // three-digit months, the program's original layout
    Wide,    // four-digit months, announced by a first line "#WIDE"
};

// The first line that announces the wide layout.
constexpr std::string_view WideMarker = "#WIDE";

// Converts one line (without its line end) into a row.
CCRV ParseTableLine(std::string_view line, TableLayout layout);

// Reads a decimal as the table columns hold it: leading blanks, optional sign, digits with at
// most one "."; stops at the first other character; 0 when nothing is read.
double ReadLeadingDecimal(std::string_view text);

// A month a series table ought to hold a row for and does not. Rows of months 0 or earlier (blank
// and unreadable lines among them) are not counted.
struct TableHole {
    int32_t position;     // the row next to the hole (file order, from 0)
    int32_t issueMonth;   // the issue month whose run has the hole; -1 in a current-income table
    int32_t missingMonth; // the first missing month of the hole
    bool wholeIssueMonth; // the issue month `missingMonth` has no rows at all
};

// "issue month 01/2001 (717) has no row for 02/2005 (766)" and the like.
std::string DescribeHole(const TableHole& hole);

// The rows of one series file in file order, with an index that answers the pricing queries
// exactly as a walk from the first row would.
class CSeriesTable {
public:
    // Every line becomes one row, blank lines included; a CR before the line feed is dropped.
    static CSeriesTable Parse(std::string_view bytes);

    bool Empty() const { return m_rows.empty(); }
    const std::vector<CCRV>& Rows() const { return m_rows; }

    static constexpr int32_t None = -1;
    // Position of the first row (file order) with these issue and redemption months.
    int32_t FirstRow(int issueMonth, int redemptionMonth) const;
    // Position of the last row with these months at or before position `limit`.
    int32_t LastRowUpTo(int issueMonth, int redemptionMonth, int32_t limit) const;
    // Position of the first row whose month (offset 0) is `month` or later.
    int32_t FirstRowFrom(int month) const;

    // Line of the file (from 1) that holds the row at `position`.
    std::size_t LineOf(int32_t position) const { return static_cast<std::size_t>(position) + (m_wide ? 2 : 1); }

    // Hands each month the table leaves out to `visit` until it returns false. A current-income
    // table holds one row for every month from its first to its last. An accrual table holds
    // every issue month from its first to its last, and the run of one issue month holds every
    // redemption month from the later of the issue month and `runStart` to the table's last
    // redemption month; `runStart` -1 stands for the table's first redemption month. Order and
    // repeats do not count here.
    void FindHoles(bool currentIncome, int32_t runStart, const std::function<bool(const TableHole&)>& visit) const;
    // The first month the table leaves out, if any.
    std::optional<TableHole> FirstHole(bool currentIncome) const;

private:
    struct Entry {
        int32_t redemption;
        int32_t position;
    };
    void BuildIndex();
    // The rows of one issue month ordered by redemption month, then file position.
    std::pair<const Entry*, const Entry*> Bucket(int issueMonth) const;

    std::vector<CCRV> m_rows;
    bool m_wide = false; // the file starts with the wide layout's line
    int32_t m_minIssue = 0;
    std::vector<int32_t> m_bucketStart; // per issue month from m_minIssue, into m_entries
    std::vector<Entry> m_entries;
    std::vector<int32_t> m_runningMaxMonth; // highest month of rows 0..p
};

} // namespace tv
