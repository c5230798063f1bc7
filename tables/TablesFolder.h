#pragma once

// Where the tables live, and which set the program prices from. Three places may hold a set:
// the user's own tables folder, the sets installed beside the program, and the set that came
// with the program. The program uses whichever complete set reaches the later last month (on a
// tie, the earlier place in that order). The one place that makes this choice: the desktop
// program, the update and tvx all ask here.
//
// A tables folder the program manages holds only what the program wrote:
//   .tallyvest-tables            an empty file that marks the folder as managed
//   sets/<YYYY-MM>-<hash>/       complete, checked, read-only sets, named by last month and content
//   current -> sets/<name>       the set in use, a symbolic link switched in one step
//   previous/<name> -> ../sets/<other>   for a set, the one that was in use before it
//   previous/none -> ../sets/<name>      while no set is in use: the one put aside
// Installations and restores work only in such a folder (or in a new or empty one, which becomes
// one); a folder filled by hand is only ever read.

#include <filesystem>
#include <string>
#include <vector>

namespace tv::tables {

constexpr const char* ManagedMarkerFile = ".tallyvest-tables";
constexpr const char* SetsFolderName = "sets";
constexpr const char* CurrentLinkName = "current";
constexpr const char* PreviousFolderName = "previous";
constexpr const char* PutAsideRecord = "none";

// $XDG_DATA_HOME/Tallyvest/tables, or ~/.local/share/Tallyvest/tables when that is not set (or
// not an absolute path).
std::filesystem::path UserTablesFolder();
// The set that came with the program.
std::filesystem::path ProgramTablesFolder();
// Where installations go while the program folder can be written.
std::filesystem::path ProgramInstallFolder();

// The places in the order above.
std::vector<std::filesystem::path> CandidateFolders();
// The folder the program prices from (the program's own when no place holds a complete set). For
// a managed folder this is the set in use there.
std::filesystem::path ChooseTablesFolder();
// Where an installation goes: beside the program when its folder can be written, otherwise the
// user's tables folder.
std::filesystem::path InstallFolder();

// One spelling per folder: absolute, without "." or ".." or a trailing separator, with symbolic
// links resolved as far as the folder exists.
std::filesystem::path NormalFolder(const std::filesystem::path& folder);
// Whether `folder` is a tables folder the program manages.
bool IsManagedFolder(const std::filesystem::path& folder);
// The set in use in a managed folder, or empty when it has none.
std::filesystem::path SetInUse(const std::filesystem::path& managedFolder);
// The set that was in use before the one in use (with none in use: the set put aside), or empty
// when there is none.
std::filesystem::path PreviousSet(const std::filesystem::path& managedFolder);
// The folder the tables are read from when a command is given `folder`: the set in use for a
// managed folder, the folder itself otherwise.
std::filesystem::path ReadFolder(const std::filesystem::path& folder);
// The managed folder that `folder` is, or holds as one of its sets; empty for any other folder.
std::filesystem::path ManagedFolderOf(const std::filesystem::path& folder);

// Points the table manager at the chosen folder and drops the tables it holds, so the next query
// reads the chosen set. Returns the folder.
std::filesystem::path UseChosenTablesFolder();

// How a folder is named to the user: "your tables folder", "the program folder" or the path. A set
// in a managed folder is named by that folder.
std::string DescribeFolder(const std::filesystem::path& folder);

} // namespace tv::tables
