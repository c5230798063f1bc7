/*
 * Holds the single constant table of bond columns and the lookups that read it. Each row carries
 * the titles, the CSV and JSON naming, the alignment, the sort key, a compare function and a
 * figure function, which chooses the getter's comma and dollar arguments from the FigureForm. A
 * compile-time check proves that the rows stand at their ids and that each sort key has exactly
 * one column. A second table, also built at compile time, indexes the listed columns by sort key.
 */
#include "engine/BondColumns.h"

#include "engine/Series.h"

#include <array>

namespace tv {

namespace {

// The amounts: "$1,234.56" shown, "1234.56" in a file.
bool RemoveCommas(FigureForm form)
{
    return form == FigureForm::File;
}

bool WithDollar(FigureForm form)
{
    return form == FigureForm::Shown;
}

int Number(double x, double y)
{
    // Returns 2 when either value is NaN, because all three comparisons are then false; for
    // example, Number(1.0, NaN) is 2.
    return x < y ? -1 : x > y ? 1 : x == y ? 0 : 2;
}

int Text(const std::string& x, const std::string& y)
{
    const int c = x.compare(y); // byte by byte, as unsigned char
    // Normalises the sign to exactly -1, 0 or +1, because callers test for those values.
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The interest a bond's Interest column shows and sorts by: the deferred interest of a
// current-income bond, otherwise the interest earned.
double ListedInterest(const CBond& bond)
{
    return bond.currentIncome == 1 ? bond.deferredInterest : bond.interest;
}

using enum BondColumnId;
using enum ColumnAlignment;

// clang-format off
constexpr std::array<BondColumn, static_cast<size_t>(Count)> kColumns{{
    {Series, "\nSeries", nullptr, "Series", "Series", true, "series", {.text = &CBond::series}, Left, SortSeries,
     [](const CBond& a, const CBond& b) { return Text(a.series, b.series); },
     [](const CBond& bond, FigureForm) { return bond.GetSeries(); }},
    {Denomination, "\nDenom", nullptr, "Denomination", "Denomination", true, "denomination",
     {.number = &CBond::denomination}, Right, SortDenomination,
     [](const CBond& a, const CBond& b) { return Number(a.denomination, b.denomination); },
     [](const CBond& bond, FigureForm form) {
         // Shown gives "$10,000", ShownWithoutDollar gives "10,000" and File gives "10000".
         return bond.GetDenominationText(RemoveCommas(form), WithDollar(form));
     }},
    {SerialNumber, "Serial\nNumber", "\nSerial Number", "Serial Number", "Serial Number", true, "serialNumber",
     {.text = &CBond::serialNumber}, Left, SortSerialNumber,
     [](const CBond& a, const CBond& b) { return Text(a.serialNumber, b.serialNumber); },
     [](const CBond& bond, FigureForm) { return bond.GetSerialNumber(); }},
    {IssueDate, "Issue\nDate", nullptr, "Issue Date", "Issue Date", true, "issueDate", {.number = &CBond::issueDate},
     Centre, SortIssueDate, [](const CBond& a, const CBond& b) { return Number(a.issueDate, b.issueDate); },
     [](const CBond& bond, FigureForm) { return bond.GetIssueDateText(); }},
    {Price, "\nPrice", nullptr, "Price", "Issue Price", true, "issuePrice", {.amount = &CBond::issuePrice}, Right,
     SortIssuePrice, [](const CBond& a, const CBond& b) { return Number(a.issuePrice, b.issuePrice); },
     [](const CBond& bond, FigureForm form) {
         return bond.GetIssuePriceText(RemoveCommas(form), WithDollar(form));
     }},
    {Interest, "\nInterest", nullptr, "Interest", "Interest [Deferred]", true, "interest",
     {.amount = &CBond::interest}, Right, SortInterest,
     [](const CBond& a, const CBond& b) { return Number(ListedInterest(a), ListedInterest(b)); },
     [](const CBond& bond, FigureForm form) {
         // A file tells the deferred interest by the series, unmarked.
         if (form == FigureForm::File)
             return IsCurrentIncomeCode(bond.GetSeries()) ? bond.GetDeferredInterestText(true, false)
                                                          : bond.GetInterestText(true, false);
         // In the shown forms, the brackets follow the bond's currentIncome field, for example
         // "[$12.34]"; the file form above goes by the series code instead.
         if (bond.IsCurrentIncome())
             return "[" + bond.GetDeferredInterestText(false, WithDollar(form)) + "]";
         return bond.GetInterestText(false, WithDollar(form));
     }},
    {Value, "\nValue", nullptr, "Value", "Value", true, "value", {.amount = &CBond::value}, Right, SortValue,
     [](const CBond& a, const CBond& b) { return Number(a.value, b.value); },
     [](const CBond& bond, FigureForm form) { return bond.GetValueText(RemoveCommas(form), WithDollar(form)); }},
    {Rate, "\nRate", nullptr, "Rate", "Rate", true, "rate", {.amount = &CBond::rate}, Right, SortRate,
     [](const CBond& a, const CBond& b) { return Number(a.rate, b.rate); },
     [](const CBond& bond, FigureForm form) { return bond.GetRateText(RemoveCommas(form)); }},
    {Yield, "\nYield", nullptr, "Yield", "Yield", true, "yield", {.amount = &CBond::yield}, Right, SortYield,
     [](const CBond& a, const CBond& b) { return Number(a.yield, b.yield); },
     [](const CBond& bond, FigureForm form) { return bond.GetYieldText(RemoveCommas(form)); }},
    {NextInterestDate, "Next Interest\nDate", nullptr, "Next Interest Date", "Next Accrual Date", true,
     "nextAccrualDate", {.number = &CBond::nextAccrualDate}, Centre, SortNextAccrual,
     [](const CBond& a, const CBond& b) { return Number(a.nextAccrualDate, b.nextAccrualDate); },
     [](const CBond& bond, FigureForm) { return bond.GetNextAccrualText(); }},
    {FinalMaturityDate, "Final Maturity\nDate", nullptr, "Final Maturity Date", "Final Maturity Date", true,
     "finalMaturityDate", {.number = &CBond::finalMaturityDate}, Centre, SortFinalMaturity,
     [](const CBond& a, const CBond& b) { return Number(a.finalMaturityDate, b.finalMaturityDate); },
     [](const CBond& bond, FigureForm) { return bond.GetFinalMaturityText(); }},
    {Note, "\nNote", nullptr, "Note", "Note", true, "note", {.text = &CBond::note}, Centre, SortNote,
     [](const CBond& a, const CBond& b) { return Text(a.note, b.note); },
     [](const CBond& bond, FigureForm) { return bond.GetNote(); }},
    {YtdInterest, nullptr, "Year-to-Date\nInterest", "Year-to-Date Interest", nullptr, false, "ytdInterest",
     {.amount = &CBond::ytdInterest}, Right, SortNone, nullptr,
     [](const CBond& bond, FigureForm form) {
         return bond.GetYtdInterestText(RemoveCommas(form), WithDollar(form));
     }},
    {RetireDate, nullptr, nullptr, "Cash/Exchange Date", nullptr, true, "retireDate", {.number = &CBond::retireDate},
     Centre, SortNone, nullptr, [](const CBond& bond, FigureForm) { return bond.GetRetireDateText(); }},
    {Status, nullptr, nullptr, "Status", nullptr, false, "status", {.number = &CBond::status}, Centre, SortNone,
     nullptr, nullptr},
}};
// clang-format on

// Each row stands at its id; the list shows the columns with a sort key, at the position the key
// gives, and every sort key has one column.
constexpr bool RowsAgree()
{
    // Counts the columns that carry each sort key; every count must end at exactly 1.
    std::array<int, SortKeyCount> columnsOfKey{};
    for (size_t i = 0; i < kColumns.size(); ++i) {
        const BondColumn& column = kColumns[i];
        // GetBondColumn indexes by id, so a row out of place would return the wrong column.
        if (static_cast<size_t>(column.id) != i)
            return false;
        const bool sorts = column.sortKey != SortNone;
        // A listed column needs a title, a sort title and a compare function, and an unlisted one
        // has none of them; YtdInterest, for example, has only a report title and SortNone.
        if (sorts != (column.title != nullptr) || sorts != (column.sortTitle != nullptr) ||
            sorts != (column.compare != nullptr))
            return false;
        // Keeps each sort key usable as an index into columnsOfKey and kListColumns.
        if (sorts && (column.sortKey < 0 || column.sortKey >= SortKeyCount))
            return false;
        if (sorts)
            ++columnsOfKey[static_cast<size_t>(column.sortKey)];
    }
    for (int count : columnsOfKey)
        if (count != 1)
            return false;
    return true;
}
// A table that breaks any of these rules fails to compile.
static_assert(RowsAgree());

// Slot k points at the column whose sort key is k; RowsAgree ensures every slot is filled.
constexpr std::array<const BondColumn*, SortKeyCount> kListColumns = [] {
    std::array<const BondColumn*, SortKeyCount> byKey{};
    for (const BondColumn& column : kColumns)
        if (column.sortKey != SortNone)
            byKey[static_cast<size_t>(column.sortKey)] = &column;
    return byKey;
}();

} // namespace

std::span<const BondColumn> BondColumns()
{
    return kColumns;
}

const BondColumn& GetBondColumn(BondColumnId id)
{
    // id must be below Count; the index is not checked.
    return kColumns[static_cast<size_t>(id)];
}

const BondColumn* SortKeyColumn(int32_t sortKey)
{
    // Any key outside 0 to SortKeyCount-1 gives null.
    return sortKey >= 0 && sortKey < SortKeyCount ? kListColumns[static_cast<size_t>(sortKey)] : nullptr;
}

std::string ColumnTitle(BondColumnId id, bool deferred, bool report)
{
    // The bracketed title takes precedence over the report heading as well.
    if (id == BondColumnId::Interest && deferred)
        return "Interest\n[Deferred]";
    const BondColumn& column = GetBondColumn(id);
    // A report uses reportTitle when the row has one and the list title otherwise, so YtdInterest
    // has a report heading but no list title.
    const char* title = report && column.reportTitle ? column.reportTitle : column.title;
    // A row with neither title, such as RetireDate, reads "".
    return title ? title : "";
}

std::string BondFigure(const CBond& bond, BondColumnId id, FigureForm form)
{
    const BondColumn& column = GetBondColumn(id);
    // Status has no figure function, so its figure is empty.
    return column.figure ? column.figure(bond, form) : std::string();
}

} // namespace tv
