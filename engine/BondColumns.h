#pragma once

#include "engine/Bond.h"
#include "engine/BondList.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tv {

// The columns of a bond: every place that shows, sorts, exports or prints a bond's figures (the
// inventory list, the reports, the CSV files, `tvx show` and the Edit Detail figures) reads them
// from the one table below. The columns with a sort key are the inventory list's, and a list
// column's position is its sort key.
enum class BondColumnId : int {
    Series = 0,
    Denomination,
    SerialNumber,
    IssueDate,
    Price,
    Interest, // deferred interest for Series R and RR
    Value,
    Rate,
    Yield,
    NextInterestDate,
    FinalMaturityDate,
    Note,
    YtdInterest,
    RetireDate, // cashed or exchanged
    Status,     // a field without a column of its own: only the JSON has it
    Count,
};

enum class ColumnAlignment { Left, Centre, Right };

// How a figure is written.
enum class FigureForm {
    Shown,              // as the list shows it: separators, "$" before amounts, "[...]" for deferred interest
    ShownWithoutDollar, // as Shown, without the "$" (a report's rows below the first of a page)
    File,               // as the CSV files hold it: no separators, no "$", no brackets
};

// A bond field the JSON output writes: exactly one of the three is set.
struct BondField {
    const std::string CBond::*text = nullptr;
    double CBond::*amount = nullptr; // rounded to the cent as every shown figure is
    int32_t CBond::*number = nullptr;
};

struct BondColumn {
    BondColumnId id;
    const char* title;       // the list's two-line title ("\n" first leaves the top line empty); null: not listed
    const char* reportTitle; // the reports' heading when it differs from the title
    const char* name;        // the one-line name: the CSV heading and the Edit Detail label
    const char* sortTitle;   // the Sort dialog's name; null when the column is no sort key
    bool inCsv;              // whether the CSV files hold the column (in table order)
    const char* jsonKey;
    BondField json;
    ColumnAlignment alignment;
    int32_t sortKey; // a SortKey, or SortNone
    // The sign of a's sort value minus b's: -1, 0, +1, or 2 when they do not compare (a NaN).
    int (*compare)(const CBond& a, const CBond& b);
    std::string (*figure)(const CBond& bond, FigureForm form); // null: no text of its own
};

// Every column, in the order of BondColumnId.
std::span<const BondColumn> BondColumns();
const BondColumn& GetBondColumn(BondColumnId id);
// The column of a sort key, which is also its position in the inventory list (null for none).
const BondColumn* SortKeyColumn(int32_t sortKey);

// A column's title in the list, or with `report` its heading in the reports ("" for none). The
// Interest column reads "Interest\n[Deferred]" while a current-income bond is listed.
std::string ColumnTitle(BondColumnId id, bool deferred, bool report = false);

// A bond's figure for a column ("" for a column without one).
std::string BondFigure(const CBond& bond, BondColumnId id, FigureForm form);

} // namespace tv
