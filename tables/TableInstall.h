#pragma once

// Installs a set of tables into a table folder in one step: the new set is written beside the
// folder, checked, and exchanged with it; the set it replaces is kept as the previous set.

#include "tables/Manifest.h"
#include "tables/TableSet.h"

#include <filesystem>
#include <functional>
#include <string>

namespace tv::tables {

enum class InstallStatus {
    Installed,
    Unchanged,   // the set equals the one in use: nothing was written
    Refused,     // invalid, unsigned, failed or unreadable: nothing was changed
    NotWritable, // the table folder cannot be written: nothing was changed
    Cancelled,   // nothing was changed
};

struct InstallResult {
    InstallStatus status = InstallStatus::Refused;
    std::string message;          // for the user: what happened or why not
    TableSetReport report;        // the checked set (when it got that far)
    std::filesystem::path folder; // the table folder
    Manifest manifest;            // what was recorded (Installed)

    bool Succeeded() const { return status == InstallStatus::Installed || status == InstallStatus::Unchanged; }
};

struct InstallOptions {
    std::filesystem::path tableFolder; // where the set goes
    std::filesystem::path inUse;       // the set the program uses now, for "unchanged"
    std::string source;                // recorded in the manifest; empty: "folder PATH" or "package PATH"
    std::string keyId;                 // the key that signed what is installed (set by InstallPackage)
    // For an update package:
    int packageTimeoutMs = 300000;
    std::function<bool()> cancelled;     // stops the wait for the package
    std::filesystem::path temporaryRoot; // where the private working folder is made
};

// Installs the set in `folder`.
InstallResult InstallFolderSet(const std::filesystem::path& folder, const InstallOptions& options);

// Installs from an update package: a private copy of `package` is checked against its signature
// (`package` + ".sig" unless `signature` is given), started in an empty private folder, and the set
// it writes there is installed. A package that is unsigned, fails the check, fails, or writes an
// invalid set is refused and never changes the table folder.
InstallResult InstallPackage(const std::filesystem::path& package, const InstallOptions& options,
                             const std::filesystem::path& signature = {});

// A folder is installed as a set, anything else as a package.
InstallResult InstallFrom(const std::filesystem::path& source, const InstallOptions& options);

// Brings back the previous set of `tableFolder` (the current one becomes the previous). With no
// previous set, the folder's set is put aside, so the program goes back to the set it used before
// the folder had one.
InstallResult RestorePrevious(const std::filesystem::path& tableFolder);

// A human summary of a checked set: "06/1995 through 06/2015; M 120 rows, ...".
std::string Summary(const TableSetReport& report);

} // namespace tv::tables
