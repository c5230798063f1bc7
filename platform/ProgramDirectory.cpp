#include "platform/ProgramDirectory.h"

#include <system_error>

namespace tv {

namespace {
std::filesystem::path chosenDirectory;
}

std::filesystem::path ExecutablePath()
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

std::filesystem::path ProgramDirectory()
{
    if (!chosenDirectory.empty())
        return chosenDirectory;
    std::filesystem::path exe = ExecutablePath();
    if (exe.empty())
        return std::filesystem::current_path();
    return exe.parent_path();
}

void SetProgramDirectory(const std::filesystem::path& directory)
{
    chosenDirectory = directory;
}

} // namespace tv
