#pragma once

#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <string>

namespace tv::test {

// One classic table line: printf("%3d%3d%6.2f%4.2f %4.2f %3d").
std::string TableLine(int redemption, int issue, double value, double yield, double rate, int nextAccrual);

// A temporary program directory with table files written by the test, in the test environment
// (a fixed clock, a scripted prompt and the other doubles); everything is restored when it goes.
class CTableFixture : public CTestEnvironment {
public:
    explicit CTableFixture(YearMonth today = {2026, 12});
    ~CTableFixture();
    CTableFixture(const CTableFixture&) = delete;
    CTableFixture& operator=(const CTableFixture&) = delete;

    const std::filesystem::path& directory() const { return m_directory; }
    void Write(const std::string& fileName, const std::string& text) const;
    // Writes "crvx_periods.txt" (four-digit months when a month needs them).
    void WriteRange(int firstMonth, int lastMonth) const;
    // Writes the six series files empty: bonds validate but find no rows.
    void WriteEmptySeries() const;
    // Writes "crvx_mm.txt" with the rows that price a Series MM bond issued in `issue` for
    // `pricing`: the pricing month's row worth `value` per $25 of face value, and the rows from
    // the year start (December before it) up to it worth `yearStartValue`. Other months stay
    // without rows.
    void WriteMMRows(int issue, int pricing, double value, double yearStartValue) const;
    // Forgets the loaded tables so the next query reads the files as they are now.
    void Reload() const;

private:
    std::filesystem::path m_directory;
};

} // namespace tv::test
