#pragma once
// Shared by the import fuzz targets: a program directory with a range file and empty series
// tables, a prompt that answers Yes silently, and a target that validates bonds like an inventory.
#include "engine/Bond.h"
#include "engine/CRVManager.h"
#include "interchange/ImportTarget.h"
#include "platform/Clock.h"
#include "platform/ProgramDirectory.h"
#include "platform/Prompt.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tv::fuzz {

class CSilentPrompt final : public IPrompt {
public:
    Answer MessageBox(const std::string&, const std::string&, unsigned style) override { return DefaultAnswer(style); }
};

class CValidatingTarget final : public IImportTarget {
public:
    void AddBond(const std::string& serialNumber, const std::string& series, int32_t denomination, int32_t issueDate,
                 double deferredInterest, BondStatus status, int32_t retireDate, std::string& errorText) override {
        if (issueDate > 1020 + 60) {
            errorText = "Issue Date cannot exceed five years beyond the current pricing date.";
            return;
        }
        CBond bond;
        if (bond.Set(serialNumber, series, denomination, issueDate, 1020, deferredInterest, status, retireDate,
                     errorText))
            ++added;
    }
    long long added = 0;
};

inline void SetUpImportEnvironment() {
    static CSilentPrompt prompt;
    static CFixedClock clock({2026, 12});
    const auto folder = std::filesystem::temp_directory_path() / ("tallyvest-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "crvx_periods.txt") << "00011028\n";
    for (const char* file : {"crvx_m.txt", "crvx_mm.txt", "crvx_r.txt", "crvx_rr.txt", "crvx_v.txt", "crvx_tn.txt"})
        std::ofstream(folder / file) << "";
    SetProgramDirectory(folder);
    SetClock(&clock);
    SetPrompt(&prompt);
    CCRVManager::Reset();
}

} // namespace tv::fuzz
