#pragma once

#include <filesystem>

namespace tv {

// The folder that holds the program's data: the redemption-value tables, the help pages and the
// update package. Installed, the programs live in <prefix>/bin and their data in
// <prefix>/share/tallyvest; in a build tree (or a folder of its own) the data sit beside the
// executable. Tests and `tvx --tables` choose another folder.
std::filesystem::path ProgramDirectory();
void SetProgramDirectory(const std::filesystem::path& directory); // empty restores the default

// The data folder of programs whose executable lies in `executableFolder`: the installed data
// folder "../share/tallyvest" when the executable sits in a "bin" folder beside an existing one,
// else `executableFolder` itself.
std::filesystem::path DataDirectoryFor(const std::filesystem::path& executableFolder);

// Full path of the running executable (empty when it cannot be found).
std::filesystem::path ExecutablePath();

} // namespace tv
