/*
 * Finds the program's data folder: a chosen folder when one is set, else one derived once from the
 * executable's location.
 */
#include "platform/ProgramDirectory.h"

#include <system_error>

namespace tv {

namespace {
// Empty means none is chosen; setting an empty path brings back the executable-based folder.
std::filesystem::path chosenDirectory;
}

std::filesystem::path DataDirectoryFor(const std::filesystem::path& executableFolder)
{
    // Example: /usr/bin gives /usr/share/tallyvest when that folder exists; an error from the
    // check counts as absent.
    if (executableFolder.filename() == "bin") {
        const std::filesystem::path installed = executableFolder.parent_path() / "share" / "tallyvest";
        std::error_code error;
        if (std::filesystem::is_directory(installed, error))
            return installed;
    }
    return executableFolder;
}

std::filesystem::path ProgramDirectory()
{
    if (!chosenDirectory.empty())
        return chosenDirectory;
    // Computed on the first call and kept for the rest of the run.
    static const std::filesystem::path fromExecutable = [] {
        std::filesystem::path exe = ExecutablePath();
        // Without an executable path, the current folder at the first call serves.
        return exe.empty() ? std::filesystem::current_path() : DataDirectoryFor(exe.parent_path());
    }();
    return fromExecutable;
}

void SetProgramDirectory(const std::filesystem::path& directory)
{
    chosenDirectory = directory;
}

} // namespace tv
