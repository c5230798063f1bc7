#pragma once
// Shared by the inventory fuzz targets: a program directory with a range file and empty series
// tables (bonds validate but stay unpriced), a fixed clock and a prompt that answers silently.
#include "engine/CRVManager.h"
#include "platform/Clock.h"
#include "platform/ProgramDirectory.h"
#include "platform/Prompt.h"
#include "platform/Settings.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tv::fuzz {

class CQuietPrompt final : public IPrompt {
public:
    Answer MessageBox(const std::string&, const std::string&, unsigned style) override { return DefaultAnswer(style); }
};

inline void SetUpDocumentEnvironment()
{
    static CQuietPrompt prompt;
    static CFixedClock clock({2026, 12});
    static ProgramSettings settings;
    const auto folder = std::filesystem::temp_directory_path() / ("tallyvest-fuzz-doc-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "crvx_periods.txt") << "00011028\n";
    for (const char* file : {"crvx_m.txt", "crvx_mm.txt", "crvx_r.txt", "crvx_rr.txt", "crvx_v.txt", "crvx_tn.txt"})
        std::ofstream(folder / file) << "";
    SetProgramDirectory(folder);
    SetClock(&clock);
    SetPrompt(&prompt);
    SetSettings(&settings);
    CCRVManager::Reset();
}

} // namespace tv::fuzz
