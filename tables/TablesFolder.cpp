#include "tables/TablesFolder.h"

#include "tables/TableSet.h"

#include "engine/CRVManager.h"
#include "platform/FileSwap.h"
#include "platform/ProgramDirectory.h"

#include <cstdlib>

namespace tv::tables {

std::filesystem::path UserTablesFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (data && *data && std::filesystem::path(data).is_absolute()) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : "/") / ".local" / "share";
    }
    return base / "Tallyvest" / "tables";
}

std::filesystem::path ProgramTablesFolder()
{
    return ProgramDirectory();
}

std::filesystem::path ProgramInstallFolder()
{
    return ProgramTablesFolder() / "tables";
}

std::vector<std::filesystem::path> CandidateFolders()
{
    return {UserTablesFolder(), ProgramInstallFolder(), ProgramTablesFolder()};
}

std::filesystem::path ChooseTablesFolder()
{
    std::filesystem::path chosen;
    int chosenLast = -1;
    for (const std::filesystem::path& folder : CandidateFolders()) {
        int first = -1, last = -1;
        if (LooksComplete(folder, first, last) && last > chosenLast) {
            chosen = folder;
            chosenLast = last;
        }
    }
    return chosen.empty() ? ProgramTablesFolder() : chosen;
}

std::filesystem::path InstallFolder()
{
    return CanWriteFolder(ProgramTablesFolder()) ? ProgramInstallFolder() : UserTablesFolder();
}

std::filesystem::path PreviousFolder(const std::filesystem::path& tableFolder)
{
    std::filesystem::path folder = tableFolder;
    if (!folder.has_filename())
        folder = folder.parent_path();
    return folder.parent_path() / (folder.filename().string() + ".previous");
}

std::filesystem::path UseChosenTablesFolder()
{
    const std::filesystem::path folder = ChooseTablesFolder();
    CCRVManager::SetDirectory(folder);
    CCRVManager::Instance().Unload();
    return folder;
}

std::string DescribeFolder(const std::filesystem::path& folder)
{
    if (folder == UserTablesFolder())
        return "your tables folder " + folder.string();
    if (folder == ProgramTablesFolder() || folder == ProgramInstallFolder())
        return "the program folder " + folder.string();
    return folder.string();
}

} // namespace tv::tables
