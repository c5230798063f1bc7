/*
 * Reads redemption-value tables from a chosen folder when they are first needed and prices bonds
 * from them. One process-wide manager reads the range file when it is created and reads each
 * series table the first time Table asks for it. It keeps each table as a shared pointer, so a
 * CTableSnapshot can go on pricing from the same tables after the manager unloads or reloads them.
 * Both Price methods go through PriceFromTables and differ only in how a table is fetched: the
 * manager loads it and may throw, while the snapshot returns what it captured or rethrows the
 * failure it captured.
 */
#include "engine/CRVManager.h"

#include "engine/BondStatus.h"
#include "engine/Month.h"
#include "engine/TallyvestException.h"
#include "platform/FileSystem.h"
#include "platform/ProgramDirectory.h"
#include "platform/Prompt.h"
#include "platform/Uac.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>

namespace tv {

namespace {

// Holds the single manager, built on the first call. Reset empties it, after which references
// taken from Instance() no longer refer to a live object.
std::unique_ptr<CCRVManager>& InstanceSlot()
{
    static std::unique_ptr<CCRVManager> instance;
    return instance;
}

// Turns an errno value into the table-unreadable exception, with a message that names the file and
// the cause.
[[noreturn]] void ThrowOpenFailure(const std::filesystem::path& path, int error)
{
    throw CTallyvestException(ErrorKind::TableUnreadable, OpenFailureMessage(FileCauseFromErrno(error), path.string()));
}

// Reads a whole file, throwing the open-failure exception when it cannot be opened.
std::string ReadTableFile(const std::filesystem::path& path)
{
    // errno is cleared first so that the value read after a failed open belongs to that open.
    errno = 0;
    std::FILE* file = OpenFile(path, "rb");
    if (!file)
        ThrowOpenFailure(path, errno);
    std::error_code error;
    // Opening may succeed on a directory, so that case is reported as if the open had failed with
    // EISDIR.
    if (std::filesystem::is_directory(path, error)) {
        std::fclose(file);
        ThrowOpenFailure(path, EISDIR);
    }
    std::string bytes;
    // The buffer is sized from the file size when that size is known and below 4 GiB; otherwise it
    // starts empty and every byte comes from the loop below.
    std::uintmax_t expected = std::filesystem::file_size(path, error);
    if (!error && expected < (std::uintmax_t{1} << 32))
        bytes.resize(static_cast<size_t>(expected));
    size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    // Cut back to what was actually read, in case the file shrank after its size was taken.
    bytes.resize(got);
    // The file may have grown since its size was read, or have no size (a pipe).
    char buffer[1 << 16];
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

// A SeriesId value indexes the per-series arrays directly.
size_t Slot(SeriesId series)
{
    return static_cast<size_t>(series);
}

// Only Cashed and Exchanged count as retired; Active and any other value do not.
bool IsRetired(int status)
{
    return status == static_cast<int>(BondStatus::Cashed) || status == static_cast<int>(BondStatus::Exchanged);
}

} // namespace

// Each half is read as an integer: "120600" gives 120 and 600, and "01200600" gives the same. A
// half with no digits reads as 0.
bool ParsePeriodsLine(std::string_view line, int& first, int& last)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() != 6 && line.size() != 8)
        return false;
    size_t width = line.size() / 2;
    first = static_cast<int>(ReadLeadingInteger(line.substr(0, width)));
    last = static_cast<int>(ReadLeadingInteger(line.substr(width, width)));
    return true;
}

// The manager is stored before the range is read, so a failed read is shown once in an error box
// and is not retried; the range then stays -1 to -1.
CCRVManager& CCRVManager::Instance()
{
    std::unique_ptr<CCRVManager>& slot = InstanceSlot();
    if (!slot) {
        slot.reset(new CCRVManager());
        try {
            slot->LoadPeriods();
        } catch (const CTallyvestException& e) {
            Prompt().ErrorBox(e.kind, e.message);
        }
    }
    return *slot;
}

void CCRVManager::Reset()
{
    InstanceSlot().reset();
}

// The folder given to SetDirectory; an empty path means the program directory.
static std::filesystem::path& ChosenDirectory()
{
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path CCRVManager::Directory()
{
    return ChosenDirectory().empty() ? ProgramDirectory() : ChosenDirectory();
}

void CCRVManager::SetDirectory(const std::filesystem::path& folder)
{
    ChosenDirectory() = folder;
}

std::filesystem::path CCRVManager::TablePath(const char* fileName)
{
    return Directory() / fileName;
}

// Only the first line is examined; if it does not parse, the range keeps its previous values,
// which are -1 right after creation.
void CCRVManager::LoadPeriods()
{
    std::string bytes = ReadTableFile(TablePath(PeriodsFile));
    std::string_view firstLine(bytes);
    firstLine = firstLine.substr(0, firstLine.find('\n'));
    int first, last;
    if (ParsePeriodsLine(firstLine, first, last)) {
        firstMonth = first;
        lastMonth = last;
    }
}

// The slot is cleared first, so when the read or the hole check throws, the series stays not
// loaded and the next Table call reads the file again.
void CCRVManager::LoadSeries(SeriesId series)
{
    m_tables[Slot(series)].reset();
    const SeriesInfo& info = GetSeries(series);
    const std::filesystem::path path = TablePath(info.tableFile);
    std::string bytes = ReadTableFile(path);
    auto table = std::make_shared<const CSeriesTable>(CSeriesTable::Parse(bytes));
    // A table that leaves out a month inside its runs would price the bonds of that month as if
    // the month had no row at all: it is refused whole, and stays not loaded.
    if (const std::optional<TableHole> hole = table->FirstHole(info.currentIncome))
        throw CTallyvestException(ErrorKind::TableIncomplete,
                                  "The table '" + path.string() + "' is incomplete.  Line " +
                                      std::to_string(table->LineOf(hole->position)) + ": " + DescribeHole(*hole) + ".");
    // An empty file counts as not loaded, so the next query tries again.
    if (!table->Empty())
        m_tables[Slot(series)] = std::move(table);
}

// Snapshots hold their own shared pointers, so the tables they took stay alive.
void CCRVManager::Unload()
{
    for (auto& table : m_tables)
        table.reset();
}

bool CCRVManager::IsLoaded(SeriesId series) const
{
    return m_tables[Slot(series)] != nullptr;
}

// An empty table is never stored, so each call for such a series reads the file again and returns
// null.
const CSeriesTable* CCRVManager::Table(SeriesId series)
{
    if (!m_tables[Slot(series)])
        LoadSeries(series);
    return m_tables[Slot(series)].get();
}

bool CCRVManager::IsUacEnabled() const
{
    return Uac().IsUacEnabled();
}

bool CCRVManager::IsRunAsAdmin() const
{
    return Uac().IsRunAsAdmin();
}

namespace {

// `getTable()` gives the series table (null when there is none), and is asked only when a row is needed.
template <class GetTable>
bool PriceCurrentIncome(SeriesId series, const GetTable& getTable, int issueMonth, int denomination, int pricingMonth,
                        double& issuePrice, double& value, double& interest, double& rate, double& yield,
                        double& ytdInterest)
{
    // Defaults: yield is -1, and interest and year-to-date interest stay 0 for these series even
    // when the bond is priced.
    issuePrice = value = interest = ytdInterest = 0.0;
    yield = -1.0;
    if (issueMonth > pricingMonth)
        return false;
    const CSeriesTable* table = getTable();
    if (!table)
        return false;
    // The rate is that of the first row at or after the start of the current ten-year period.
    long long periodStart = issueMonth + (static_cast<long long>(pricingMonth) - issueMonth) / 120 * 120;
    if (periodStart > INT32_MAX)
        return false;
    // Example: issue 600 and pricing 850 give (850 - 600) / 120 = 2 whole periods, so periodStart
    // is 840. FirstRowFrom(840) is then the first row in file order whose redemption month is at
    // least 840.
    int32_t row = table->FirstRowFrom(static_cast<int>(periodStart));
    if (row == CSeriesTable::None)
        return false;
    rate = table->Rows()[static_cast<size_t>(row)].rate;
    // Valued at face: value is the denomination, and the issue price is the denomination times the
    // series factor.
    issuePrice = denomination * GetSeries(series).issuePriceFactor;
    value = denomination;
    return true;
}

// Gives the figures a walk from the first row would: rows of the bond's issue month are visited in
// file order; the walk stops after the row at which both the pricing row and (for a retired bond)
// the retire row have been seen, and a later match of the same month overwrites an earlier one.
template <class GetTable>
bool PriceAccrual(SeriesId series, const GetTable& getTable, int issueMonth, int denomination, int pricingMonth,
                  double& issuePrice, double& value, double& interest, double& rate, double& yield, double& ytdInterest,
                  int status, int retireMonth)
{
    const bool retired = IsRetired(status);
    const bool active = status == static_cast<int>(BondStatus::Active);
    // yearStart is the December before the pricing month's year. For example, 05/2000 is index
    // 709, MonthOfYear gives 5, and so yearStart is 704, which is 12/1999.
    int yearStart = pricingMonth - MonthOfYear(pricingMonth);
    // For a bond retired by the pricing month, the year-to-date figures use the year of the retire
    // month instead.
    if (retired && retireMonth <= pricingMonth)
        yearStart = retireMonth - MonthOfYear(retireMonth);

    const double price = denomination * GetSeries(series).issuePriceFactor;
    // Table values are per 25 of denomination, so a denomination of 100 multiplies each row value
    // by 4.
    const double faceUnits = denomination / 25.0;
    issuePrice = price;

    // Clears every output and gives rate and yield -1 before returning false.
    auto notPriced = [&] {
        issuePrice = value = interest = ytdInterest = 0.0;
        rate = yield = -1.0;
        return false;
    };
    if (pricingMonth < issueMonth)
        return notPriced();
    const CSeriesTable* table = getTable();
    if (!table)
        return notPriced();

    // FirstRow finds the first row in file order for an exact month pair. An active bond has no
    // retire month to look up, so firstRetire is 0, which never exceeds firstPricing and leaves
    // the stop at the pricing row.
    const int32_t firstPricing = table->FirstRow(issueMonth, pricingMonth);
    const int32_t firstRetire = active ? 0 : table->FirstRow(issueMonth, retireMonth);
    // When either row is missing, the walk would run to the end, so every matching row in the
    // bucket counts.
    int32_t stop = INT32_MAX;
    if (firstPricing != CSeriesTable::None && firstRetire != CSeriesTable::None)
        stop = std::max(firstPricing, firstRetire);

    const std::vector<CCRV>& rows = table->Rows();
    // LastRowUpTo takes the last row of this month pair at a position up to stop, which gives the
    // walk's rule that a later match overwrites an earlier one. Example: matches at positions 3
    // and 9 with a stop of 5 give 3.
    const int32_t pricingRow = table->LastRowUpTo(issueMonth, pricingMonth, stop);
    if (pricingRow == CSeriesTable::None)
        return notPriced();
    const CCRV& priced = rows[static_cast<size_t>(pricingRow)];
    value = priced.value * faceUnits;
    interest = value - price;
    rate = priced.rate;
    yield = priced.yield;

    // yearStartInterest stays 0 when the table has no row for the year start, as for a bond issued
    // after it.
    double yearStartInterest = 0.0;
    const int32_t yearStartRow = table->LastRowUpTo(issueMonth, yearStart, stop);
    if (yearStartRow != CSeriesTable::None)
        yearStartInterest = rows[static_cast<size_t>(yearStartRow)].value * faceUnits - price;

    // An active bond's year-to-date interest runs from the year-start row. A status that is
    // neither active nor retired returns with only the pricing-row figures set.
    if (active) {
        ytdInterest = interest - yearStartInterest;
        return true;
    }
    if (!retired)
        return true;
    // A bond retired after the pricing month is priced as of the pricing month, like an active
    // one.
    if (pricingMonth < retireMonth) {
        ytdInterest = interest - yearStartInterest;
        return true;
    }
    // From the retire month on, the figures are those of the retire row. When there is no such row
    // they become 0, while the call still returns true and keeps the issue price.
    double retireValue = 0.0, retireInterest = 0.0, retireRate = 0.0, retireYield = 0.0;
    const int32_t retireRow = table->LastRowUpTo(issueMonth, retireMonth, stop);
    if (retireRow != CSeriesTable::None) {
        const CCRV& row = rows[static_cast<size_t>(retireRow)];
        retireValue = row.value * faceUnits;
        retireInterest = retireValue - price;
        retireRate = row.rate;
        retireYield = row.yield;
    }
    value = retireValue;
    interest = retireInterest;
    rate = retireRate;
    yield = retireYield;
    issuePrice = price;
    // Retired 03/2001 and priced 08/2001 gives the retire interest minus the interest at 12/2000.
    // Priced in 2002, the same bond gives 0.
    ytdInterest = YearOfMonth(pricingMonth) == YearOfMonth(retireMonth) ? retireInterest - yearStartInterest : 0.0;
    return true;
}

template <class GetTable>
bool PriceFromTables(std::string_view series, const GetTable& tableOf, int issueMonth, int denomination,
                     int pricingMonth, double& issuePrice, double& value, double& interest, double& rate, double& yield,
                     double& ytdInterest, int status, int retireMonth)
{
    const SeriesInfo* info = FindSeries(series);
    if (!info) {
        // A code outside the six has no table: priced as an accrual bond without rows.
        issuePrice = value = interest = ytdInterest = 0.0;
        rate = yield = -1.0;
        return false;
    }
    // The table is fetched only when a row is needed, so a bond issued after the pricing month is
    // rejected without loading any file.
    auto table = [&] { return tableOf(info->id); };
    if (info->currentIncome)
        return PriceCurrentIncome(info->id, table, issueMonth, denomination, pricingMonth, issuePrice, value, interest,
                                  rate, yield, ytdInterest);
    return PriceAccrual(info->id, table, issueMonth, denomination, pricingMonth, issuePrice, value, interest, rate,
                        yield, ytdInterest, status, retireMonth);
}

} // namespace

bool CCRVManager::Price(std::string_view series, int issueMonth, int denomination, int pricingMonth, double& issuePrice,
                        double& value, double& interest, double& rate, double& yield, double& ytdInterest, int status,
                        int retireMonth)
{
    // Table may read the file here, so this call can throw CTallyvestException.
    return PriceFromTables(
        series, [this](SeriesId id) { return Table(id); }, issueMonth, denomination, pricingMonth, issuePrice, value,
        interest, rate, yield, ytdInterest, status, retireMonth);
}

bool CTableSnapshot::Price(std::string_view series, int issueMonth, int denomination, int pricingMonth,
                           double& issuePrice, double& value, double& interest, double& rate, double& yield,
                           double& ytdInterest, int status, int retireMonth) const
{
    return PriceFromTables(
        series,
        [this](SeriesId id) {
            // A failed read captured by Snapshot is rethrown where the manager would have thrown
            // it. A series left out of the snapshot has a null table and prices nothing.
            if (errors[Slot(id)])
                std::rethrow_exception(errors[Slot(id)]);
            return tables[Slot(id)].get();
        },
        issueMonth, denomination, pricingMonth, issuePrice, value, interest, rate, yield, ytdInterest, status,
        retireMonth);
}

CTableSnapshot CCRVManager::Snapshot(std::span<const SeriesId> series)
{
    CTableSnapshot snapshot;
    snapshot.firstMonth = firstMonth;
    snapshot.lastMonth = lastMonth;
    // Each series is loaded through the manager, so loads made here stay in the manager as well.
    // Repeated series are simply loaded and copied again.
    for (SeriesId id : series) {
        try {
            Table(id);
        } catch (...) {
            snapshot.errors[Slot(id)] = std::current_exception();
        }
        // The pointer is copied even after a failed or empty read, which leaves null in the
        // snapshot.
        snapshot.tables[Slot(id)] = m_tables[Slot(id)];
    }
    return snapshot;
}

// Uses the first row in file order for the exact month pair; unlike Price, it does not look at
// later duplicates.
int CCRVManager::GetNextAccrual(std::string_view series, int issueMonth, int pricingMonth)
{
    const SeriesInfo* info = FindSeries(series);
    if (!info || info->currentIncome)
        return 0;
    const CSeriesTable* table = Table(info->id);
    if (!table)
        return 0;
    int32_t row = table->FirstRow(issueMonth, pricingMonth);
    return row == CSeriesTable::None ? 0 : table->Rows()[static_cast<size_t>(row)].nextAccrualDate;
}

} // namespace tv
