#pragma once

// Where the tables live, and which set the program prices from. Three places may hold a set:
// the user's own tables folder, the sets installed beside the program, and the set that came
// with the program. The program uses whichever complete set reaches the later last month (on a
// tie, the earlier place in that order). The one place that makes this choice: the desktop
// program, the update and tvx all ask here.

#include <filesystem>
#include <string>
#include <vector>

namespace tv::tables {

// $XDG_DATA_HOME/Tallyvest/tables, or ~/.local/share/Tallyvest/tables when that is not set (or
// not an absolute path).
std::filesystem::path UserTablesFolder();
// The set that came with the program.
std::filesystem::path ProgramTablesFolder();
// Where installations go while the program folder can be written.
std::filesystem::path ProgramInstallFolder();

// The places in the order above.
std::vector<std::filesystem::path> CandidateFolders();
// The folder the program prices from (the program's own when no place holds a complete set).
std::filesystem::path ChooseTablesFolder();
// Where an installation goes: beside the program when its folder can be written, otherwise the
// user's tables folder.
std::filesystem::path InstallFolder();
// The previous set of a table folder: its name plus ".previous", beside it.
std::filesystem::path PreviousFolder(const std::filesystem::path& tableFolder);

// Points the table manager at the chosen folder and drops the tables it holds, so the next query
// reads the chosen set. Returns the folder.
std::filesystem::path UseChosenTablesFolder();

// How a folder is named to the user: "your tables folder", "the program folder" or the path.
std::string DescribeFolder(const std::filesystem::path& folder);

} // namespace tv::tables
