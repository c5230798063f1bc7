#pragma once

#include <filesystem>

namespace tv {

// The folder that holds the program and its redemption-value tables. By default the folder of
// the running executable; tests and `tvx --tables` choose another one.
std::filesystem::path ProgramDirectory();
void SetProgramDirectory(const std::filesystem::path& directory); // empty restores the default

// Full path of the running executable (empty when it cannot be found).
std::filesystem::path ExecutablePath();

} // namespace tv
