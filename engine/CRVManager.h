#pragma once

#include "engine/RedemptionTable.h"
#include "engine/Series.h"

#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tv {

// The range file: the first and last months the tables can price.
constexpr const char* PeriodsFile = "crvx_periods.txt";

// The first line of a range file: "FFFLLL" in three-digit months, or "FFFFLLLL" in four-digit
// months. Returns false for any other line, which leaves the range as it was.
bool ParsePeriodsLine(std::string_view line, int& firstMonth, int& lastMonth);

// The range and some series tables as the manager held them at one moment, for pricing on another
// thread: it shares the tables it holds (Unload, Reset and later loads leave them as they are) and
// reads no file, so pricing from it touches nothing the manager changes.
class CTableSnapshot {
public:
    int GetFirstMonth() const { return firstMonth; }
    int GetLastMonth() const { return lastMonth; }

    // As CCRVManager::Price. A series whose table could not be read throws that read's exception
    // where the manager would have thrown it; a series not taken prices nothing.
    bool Price(std::string_view series, int issueMonth, int denomination, int pricingMonth, double& issuePrice,
               double& value, double& interest, double& rate, double& yield, double& ytdInterest, int status,
               int retireMonth) const;

private:
    friend class CCRVManager;
    int firstMonth = -1;
    int lastMonth = -1;
    std::array<std::shared_ptr<const CSeriesTable>, SeriesCount> tables; // indexed by SeriesId
    std::array<std::exception_ptr, SeriesCount> errors;                  // the failed reads
};

// The single owner of the redemption-value tables. The range is read when the manager is created;
// each series table is read the first time a bond of that series is priced; all open inventories
// share the tables until Unload, after which the next query reads the files again.
class CCRVManager {
public:
    static CCRVManager& Instance();
    // Drops the manager, so that the next Instance() reads the range again from the program
    // directory as it is then (used when the program directory changes).
    static void Reset();

    // Reads the range file; throws CTallyvestException when it cannot be opened.
    void LoadPeriods();
    // Reads one series file; throws CTallyvestException when it cannot be opened, or when it
    // leaves out a month inside its runs (CSeriesTable::FindHoles), naming the first such month.
    void LoadSeries(SeriesId series);
    void Unload();
    bool IsLoaded(SeriesId series) const;

    int GetFirstMonth() const { return firstMonth; }
    int GetLastMonth() const { return lastMonth; }

    // Prices a bond from its series table. Returns false when the table holds no row for it.
    bool Price(std::string_view series, int issueMonth, int denomination, int pricingMonth, double& issuePrice,
               double& value, double& interest, double& rate, double& yield, double& ytdInterest, int status,
               int retireMonth);
    // The next accrual month of the row for these issue and redemption months; 0 when there is
    // none or the series is not an accrual series.
    int GetNextAccrual(std::string_view series, int issueMonth, int pricingMonth);

    // The range and the tables of `series`, each loaded first if it is not yet (a read that fails
    // is kept in the snapshot, not thrown).
    CTableSnapshot Snapshot(std::span<const SeriesId> series);

    bool IsUacEnabled() const;
    bool IsRunAsAdmin() const;

    // The folder the tables are read from: the one chosen with SetDirectory, by default the
    // program directory. The manager reads the files there as they are at each load.
    static std::filesystem::path Directory();
    static void SetDirectory(const std::filesystem::path& folder); // empty restores the default
    // Full path of a table file in that folder.
    static std::filesystem::path TablePath(const char* fileName);

private:
    CCRVManager() = default;
    const CSeriesTable* Table(SeriesId series); // loads on first use; null when empty

    int lastMonth = -1;
    int firstMonth = -1;
    std::array<std::shared_ptr<const CSeriesTable>, SeriesCount> m_tables; // indexed by SeriesId
};

} // namespace tv
