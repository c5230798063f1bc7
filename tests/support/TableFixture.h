#pragma once

#include "platform/Clock.h"
#include "platform/Prompt.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tv::test {

// One classic table line: printf("%3d%3d%6.2f%4.2f %4.2f %3d").
std::string TableLine(int redemption, int issue, double value, double yield, double rate, int nextAccrual);

// A temporary program directory with table files written by the test, a fixed clock and a
// scripted prompt; everything is restored when it goes away.
class CTableFixture {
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
    // Forgets the loaded tables so the next query reads the files as they are now.
    void Reload() const;
    void SetToday(YearMonth today);

    CScriptedPrompt prompt;

private:
    std::filesystem::path m_directory;
    std::unique_ptr<CFixedClock> m_clock;
};

} // namespace tv::test
