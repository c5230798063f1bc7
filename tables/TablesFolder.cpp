/*
 * Locates the places that may hold a table set and picks the one to price from. ChooseTablesFolder
 * maps each candidate through ReadFolder, so a managed folder stands for the set its current link
 * names, and keeps the complete one reaching the latest last month. A folder counts as managed by
 * its marker file alone, and its links are followed only through LinkedSet. NormalFolder gives the
 * one spelling that ManagedFolderOf and DescribeFolder compare.
 */
#include "tables/TablesFolder.h"

#include "tables/TableSet.h"

#include "engine/CRVManager.h"
#include "platform/FileSwap.h"
#include "platform/ProgramDirectory.h"

#include <cstdlib>

namespace tv::tables {

namespace fs = std::filesystem;

fs::path UserTablesFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // An empty or relative XDG_DATA_HOME is ignored, and with HOME unset or empty the base becomes
    // /.local/share.
    if (data && *data && fs::path(data).is_absolute()) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : "/") / ".local" / "share";
    }
    return base / "Tallyvest" / "tables";
}

fs::path ProgramTablesFolder()
{
    return ProgramDirectory();
}

fs::path ProgramInstallFolder()
{
    return ProgramTablesFolder() / "tables";
}

std::vector<fs::path> CandidateFolders()
{
    return {UserTablesFolder(), ProgramInstallFolder(), ProgramTablesFolder()};
}

fs::path ChooseTablesFolder()
{
    fs::path chosen;
    int chosenLast = -1;
    for (const fs::path& candidate : CandidateFolders()) {
        const fs::path folder = ReadFolder(candidate);
        int first = -1, last = -1;
        // The strict comparison keeps the earlier place on a tie, and a folder whose set is
        // incomplete is skipped whatever its months.
        if (!folder.empty() && LooksComplete(folder, first, last) && last > chosenLast) {
            chosen = folder;
            chosenLast = last;
        }
    }
    return chosen.empty() ? ProgramTablesFolder() : chosen;
}

fs::path InstallFolder()
{
    return CanWriteFolder(ProgramTablesFolder()) ? ProgramInstallFolder() : UserTablesFolder();
}

fs::path NormalFolder(const fs::path& folder)
{
    std::error_code error;
    // Links are resolved only in the existing part of the path; if that fails, a purely lexical
    // form is used.
    fs::path normal = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error)
        normal = fs::absolute(folder, error).lexically_normal();
    // A trailing separator leaves an empty filename, so /a/b/ becomes /a/b, while / is kept.
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    return normal;
}

bool IsManagedFolder(const fs::path& folder)
{
    std::error_code error;
    // is_regular_file follows links, so the second test is what refuses a marker that is itself a
    // link.
    return !folder.empty() && fs::is_regular_file(folder / ManagedMarkerFile, error) &&
           !fs::is_symlink(folder / ManagedMarkerFile, error);
}

namespace {

// The set a link in a managed folder names, when it is one of the folder's sets.
fs::path LinkedSet(const fs::path& managedFolder, const fs::path& link)
{
    std::error_code error;
    const fs::path target = fs::read_symlink(link, error);
    if (error || target.empty())
        return {};
    const fs::path name = target.filename();
    // Only the target's last two parts count, and the set is looked up in this folder's own sets
    // directory, not wherever the target points.
    if (name.empty() || name.string().starts_with(".") || target.parent_path().filename() != SetsFolderName)
        return {};
    const fs::path set = managedFolder / SetsFolderName / name;
    return fs::is_directory(set, error) ? set : fs::path();
}

} // namespace

fs::path SetInUse(const fs::path& managedFolder)
{
    if (!IsManagedFolder(managedFolder))
        return {};
    return LinkedSet(managedFolder, managedFolder / CurrentLinkName);
}

fs::path PreviousSet(const fs::path& managedFolder)
{
    if (!IsManagedFolder(managedFolder))
        return {};
    const fs::path current = SetInUse(managedFolder);
    // Records are keyed by the current set's folder name, or by the put-aside record when none is
    // in use; a record naming the current set counts as none.
    const fs::path record = current.empty() ? fs::path(PutAsideRecord) : current.filename();
    const fs::path previous = LinkedSet(managedFolder, managedFolder / PreviousFolderName / record);
    return previous == current ? fs::path() : previous;
}

fs::path ReadFolder(const fs::path& folder)
{
    if (!IsManagedFolder(folder))
        return folder;
    const fs::path set = SetInUse(folder);
    return set.empty() ? folder / CurrentLinkName : set;
}

fs::path ManagedFolderOf(const fs::path& folder)
{
    if (folder.empty())
        return {};
    const fs::path normal = NormalFolder(folder);
    if (IsManagedFolder(normal))
        return normal;
    if (normal.parent_path().filename() == SetsFolderName && IsManagedFolder(normal.parent_path().parent_path()))
        return normal.parent_path().parent_path();
    return {};
}

fs::path UseChosenTablesFolder()
{
    const fs::path folder = ChooseTablesFolder();
    CCRVManager::SetDirectory(folder);
    CCRVManager::Instance().Unload();
    return folder;
}

std::string DescribeFolder(const fs::path& folder)
{
    const fs::path managed = ManagedFolderOf(folder);
    const fs::path named = managed.empty() ? folder : managed;
    const fs::path normal = NormalFolder(named);
    if (normal == NormalFolder(UserTablesFolder()))
        return "your tables folder " + named.string();
    if (normal == NormalFolder(ProgramTablesFolder()) || normal == NormalFolder(ProgramInstallFolder()))
        return "the program folder " + named.string();
    return named.string();
}

} // namespace tv::tables
