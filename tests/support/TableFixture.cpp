/*
 * Gives each table test its own temporary program folder, points the program directory at it, and
 * clears CCRVManager's directory and loaded tables. On destruction it undoes this and deletes the
 * folder. WriteMMRows reloads by itself; after any other write, a test calls Reload before
 * querying.
 */
#include "tests/support/TableFixture.h"

#include "engine/CRVManager.h"
#include "platform/ProgramDirectory.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace tv::test {

std::string TableLine(int redemption, int issue, double value, double yield, double rate, int nextAccrual)
{
    char line[64];
    // Example: (650, 643, 19.45, 3.10, 3.00, 651) gives "650643 19.453.10 3.00 651", 25
    // characters. A number too wide for its field widens that field and shifts every later column.
    std::snprintf(line, sizeof line, "%3d%3d%6.2f%4.2f %4.2f %3d", redemption, issue, value, yield, rate, nextAccrual);
    return line;
}

CTableFixture::CTableFixture(YearMonth today) : CTestEnvironment(today)
{
    // The counter tells apart fixtures made in one process; the process id tells apart test
    // processes running at once.
    static std::atomic<int> counter{0};
    m_directory = std::filesystem::temp_directory_path() /
                  ("tallyvest-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Clears anything an earlier process with the same id and count left there.
    std::filesystem::remove_all(m_directory);
    std::filesystem::create_directories(m_directory);
    SetProgramDirectory(m_directory);
    CCRVManager::SetDirectory({});
    CCRVManager::Reset();
}

CTableFixture::~CTableFixture()
{
    CCRVManager::Reset();
    SetProgramDirectory({});
    CCRVManager::SetDirectory({});
    std::error_code ignored;
    std::filesystem::remove_all(m_directory, ignored);
}

void CTableFixture::Write(const std::string& fileName, const std::string& text) const
{
    std::ofstream out(m_directory / fileName, std::ios::binary);
    out << text;
}

void CTableFixture::WriteRange(int firstMonth, int lastMonth) const
{
    char line[32];
    if (firstMonth > 999 || lastMonth > 999)
        std::snprintf(line, sizeof line, "%04d%04d\n", firstMonth, lastMonth);
    else
        std::snprintf(line, sizeof line, "%03d%03d\n", firstMonth, lastMonth);
    Write("crvx_periods.txt", line);
}

void CTableFixture::WriteEmptySeries() const
{
    for (const char* file : {"crvx_m.txt", "crvx_mm.txt", "crvx_r.txt", "crvx_rr.txt", "crvx_v.txt", "crvx_tn.txt"})
        Write(file, "");
}

void CTableFixture::WriteMMRows(int issue, int pricing, double value, double yearStartValue) const
{
    // Example: pricing 652 gives 652 - 655 % 12 - 1 = 644. A December pricing month such as 644
    // gives 632, the December a year earlier.
    const int yearStart = pricing - (pricing + 3) % 12 - 1; // December of the year before
    // The wide layout, so that months past 999 fit. The months between the two keep the year-start
    // value, so that the run of the issue month has no gap.
    std::string rows = "#WIDE\n";
    char row[64];
    for (int month = yearStart; month < pricing; ++month) {
        std::snprintf(row, sizeof row, "%4d%4d%9.2f%6.2f%6.2f %4d\n", month, issue, yearStartValue, 3.10, 4.00,
                      pricing);
        rows += row;
    }
    std::snprintf(row, sizeof row, "%4d%4d%9.2f%6.2f%6.2f %4d\n", pricing, issue, value, 3.20, 4.10, pricing + 6);
    rows += row;
    Write("crvx_mm.txt", rows);
    Reload();
}

void CTableFixture::Reload() const
{
    CCRVManager::Reset();
}

} // namespace tv::test
