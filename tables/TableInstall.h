#pragma once

// Installs a set of tables into a tables folder the program manages (see TablesFolder.h): the set
// is copied into a hidden folder inside the folder's "sets", flushed, checked and hashed there,
// read back against its manifest, renamed into place under its own name and then put in use by
// switching one link. The set it replaces is kept as the previous set; older sets are removed.
// Nothing else in the folder is ever touched: a folder holding anything but what the program put
// there is refused.

#include "tables/Manifest.h"
#include "tables/TableSet.h"

#include <filesystem>
#include <functional>
#include <string>

namespace tv::tables {

enum class InstallStatus {
    Installed,
    Unchanged,   // the set equals the one in use: nothing was written
    Refused,     // invalid, unsigned, failed, unreadable or not the program's folder: the set in use is unchanged
    NotWritable, // the table folder cannot be written: the set in use is unchanged
    Cancelled,   // the set in use is unchanged
};

struct InstallResult {
    InstallStatus status = InstallStatus::Refused;
    std::string message;          // for the user: what happened or why not
    TableSetReport report;        // the checked set (when it got that far)
    std::filesystem::path folder; // the managed table folder
    Manifest manifest;            // what was recorded (Installed)

    bool Succeeded() const { return status == InstallStatus::Installed || status == InstallStatus::Unchanged; }
};

struct InstallOptions {
    std::filesystem::path tableFolder; // the managed folder the set goes into (a new or empty one becomes one)
    std::filesystem::path inUse;       // the folder the program reads now, for "unchanged"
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

// Why a set cannot be installed into `tableFolder` (a folder holding anything the program did not
// put there), or empty when it can.
std::string InstallRefusal(const std::filesystem::path& tableFolder);

// A folder is installed as a set (a managed folder: its set in use), anything else as a package.
InstallResult InstallFrom(const std::filesystem::path& source, const InstallOptions& options);

// Brings back the set that was in use before the one in use in the managed folder `tableFolder`
// (the current one becomes the previous). A previous set that is incomplete or changed since it was
// installed is refused, and so is a folder the program does not manage.
InstallResult RestorePrevious(const std::filesystem::path& tableFolder);

// Checks an installed set's files against its manifest: empty when each is there as it was
// installed, else the first problem ("crvx_m.txt: changed since it was installed").
std::string CheckInstalledSet(const std::filesystem::path& set);

// A human summary of a checked set: "06/1995 through 06/2015; M 120 rows, ...".
std::string Summary(const TableSetReport& report);

} // namespace tv::tables
