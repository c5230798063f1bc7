#pragma once

#include "document/TallyvestDoc.h"
#include "engine/CRVManager.h"
#include "engine/Month.h"
#include "platform/ProgramDirectory.h"
#include "platform/Settings.h"
#include "tests/support/TableFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tv::test {

// The generated sample tables of the program directory, a clock at 12/2026, a scripted prompt and
// no current-date notice; a temporary folder for the files a test writes.
class CJournalTables {
public:
    CJournalTables()
    {
        SetProgramDirectory(TALLYVEST_TABLE_DIR);
        CCRVManager::Reset();
        m_settings.showCurrentDateNotice = "NO";
        SetSettings(&m_settings);
    }
    ~CJournalTables() { SetSettings(nullptr); }
    CJournalTables(const CJournalTables&) = delete;
    CJournalTables& operator=(const CJournalTables&) = delete;

    // A file name in the fixture's temporary folder.
    std::filesystem::path Temporary(const std::string& name) const { return tables.directory() / name; }

    CTableFixture tables;

private:
    ProgramSettings m_settings;
};

struct FixtureBond {
    const char* serial;
    const char* series;
    int32_t denomination;
    const char* issue;
    double deferred;
    BondStatus status;
    const char* retired; // "" when held
};

inline void AddBonds(CTallyvestDoc& document, std::initializer_list<FixtureBond> bonds)
{
    for (const FixtureBond& bond : bonds) {
        std::string errorText;
        document.AddBond(bond.serial, bond.series, bond.denomination, TextToMonth(bond.issue), bond.deferred,
                         bond.status, *bond.retired ? TextToMonth(bond.retired) : -1, errorText);
        ASSERT_EQ(errorText, "") << bond.serial;
    }
    document.SetModifiedFlag(false);
}

// Every series, held, cashed in three years (one of them after the pricing date) and exchanged,
// deferred interest, a bond not yet issued on the pricing date, and serial numbers that neither
// syntax could hold as they are.
inline void AddMixedBonds(CTallyvestDoc& document)
{
    std::string dateError;
    document.SetPricingDate(TextToMonth("06/2024"), dateError);
    const BondStatus A = BondStatus::Active, C = BondStatus::Cashed, X = BondStatus::Exchanged;
    AddBonds(document, {
                           {"Q123456789M", "M", 100, "01/1975", 0, A, ""},
                           {"A\"QUOTE\"", "MM", 50, "05/1998", 0, A, ""},
                           {"A;SEMI;", "V", 1000, "07/2001", 0, A, ""},
                           {"T N  1", "TN", 25, "06/1968", 0, A, ""},
                           {"RR1", "RR", 1000, "01/1995", 200.0, A, ""},
                           {"\xC3\x84\xC3\x96-UTF8", "M", 50, "03/1980", 0, C, "06/2010"},
                           {"", "MM", 200, "01/1990", 0, C, "11/2010"},
                           {"R1", "R", 500, "06/1975", 150.0, C, "03/2001"},
                           {"RR-CASH", "RR", 5000, "01/1985", 1000.0, C, "02/2010"},
                           {"DUP", "MM", 100, "02/1993", 0, X, "08/2004"},
                           {"DUP", "MM", 100, "03/1993", 0, A, ""},
                           {"50%\\OFF", "M", 25, "07/1979", 0, C, "03/2025"},
                           {"NOT YET", "V", 50, "01/2025", 0, A, ""},
                       });
}

// Only retired bonds: nothing is held, so there are no prices. One is marked cashed before its
// issue month (the cash-date check allows it), which the books cannot sell before they buy it.
inline void AddRetiredBonds(CTallyvestDoc& document)
{
    std::string dateError;
    document.SetPricingDate(TextToMonth("12/2020"), dateError);
    AddBonds(document, {
                           {"C1", "MM", 1000, "01/1995", 0, BondStatus::Cashed, "01/2015"},
                           {"C2", "V", 500, "01/2000", 0, BondStatus::Cashed, "12/2015"},
                           {"X1", "M", 500, "01/1970", 0, BondStatus::Exchanged, "01/2000"},
                           {"EARLY", "V", 50, "01/2010", 0, BondStatus::Cashed, "06/2005"},
                       });
}

} // namespace tv::test
