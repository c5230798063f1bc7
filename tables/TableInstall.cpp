/*
 * Installs sets of tables into a managed folder, from either a folder of table files or a signed
 * package that is run to write them, and restores the previous set. An installation validates the
 * source and copies it into a private staging folder under the sets folder. It then validates and
 * hashes the copy, writes its manifest, and makes it read-only. The copy is renamed to a name
 * built from its last month and its digests, and the current link is switched to it, recording the
 * set it replaced. A file lock on the managed marker keeps two installations apart, each run first
 * clears what an interrupted one left behind, and Prune then keeps only the set in use and the one
 * before it.
 */
#include "tables/TableInstall.h"

#include "tables/Signature.h"
#include "tables/TablesFolder.h"

#include "engine/Month.h"
#include "platform/ChildProcess.h"
#include "platform/FileSwap.h"
#include "platform/OwnedFolder.h"
#include "platform/Termination.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace tv::tables {

namespace {

namespace fs = std::filesystem;

// Fills in status, message and folder and leaves every other field of the result at its default;
// folder names the table folder the message is about.
InstallResult Outcome(InstallStatus status, std::string message, const fs::path& folder = {})
{
    InstallResult result;
    result.status = status;
    result.message = std::move(message);
    result.folder = folder;
    return result;
}

// A new folder only this user can enter, named after `pattern` (which ends in "XXXXXX").
fs::path MakePrivateFolder(const fs::path& parent, const std::string& pattern, std::string& problem)
{
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder with owner-only access,
    // so it needs a writable buffer, which data() of the local copy provides.
    std::string path = (parent / pattern).string();
    if (!::mkdtemp(path.data())) {
        // An empty path tells the caller that creation failed, and errno from mkdtemp gives the
        // reason.
        problem = std::strerror(errno);
        return {};
    }
    return path;
}

std::map<std::string, std::string> Digests(const fs::path& folder)
{
    std::map<std::string, std::string> digests;
    // Every set file name gets an entry, so an unreadable file is recorded with an empty digest
    // instead of being left out.
    for (const char* name : SetFileNames())
        digests[name] = FileSha256(folder / name);
    return digests;
}

bool SameSet(const std::map<std::string, std::string>& digests, const fs::path& other)
{
    // An empty path means no set is in use, and that never counts as the same set.
    if (other.empty())
        return false;
    for (const auto& [name, digest] : digests)
        if (digest.empty() || FileSha256(other / name) != digest)
            return false;
    return true;
}

// Copies a file of at most `limit` bytes through a small buffer; false with `problem` set otherwise.
bool CopyBounded(const fs::path& from, const fs::path& to, std::uintmax_t limit, std::string& problem)
{
    std::error_code error;
    if (!fs::is_regular_file(from, error)) {
        // Tells a missing path apart from one that exists but is a folder or another kind of entry
        // that is not a regular file.
        problem = fs::exists(from, error) ? "not a file" : "missing";
        return false;
    }
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (!out) {
        problem = std::strerror(errno);
        std::fclose(in);
        return false;
    }
    char buffer[1 << 16];
    std::size_t got;
    std::uintmax_t total = 0;
    bool ok = true;
    // The limit is checked after each read and before the write, so at most limit bytes reach the
    // destination; with a 64 MiB limit, a 65 MiB file stops at the block that crosses the limit.
    while (ok && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        total += got;
        if (total > limit) {
            problem = "larger than " + std::to_string(limit >> 20) + " MiB";
            ok = false;
        } else if (std::fwrite(buffer, 1, got, out) != got) {
            problem = std::strerror(errno);
            ok = false;
        }
    }
    // A read error ends the loop just as end of file does, and ferror tells the two apart.
    if (ok && std::ferror(in)) {
        problem = "cannot be read";
        ok = false;
    }
    std::fclose(in);
    // Closing the output can report a delayed write error, so a failed close counts as a failure,
    // but an earlier problem message is kept.
    if (std::fclose(out) != 0 && ok) {
        problem = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// Folders under the sets folder that start with these dot prefixes never pass IsSetName, so Prune
// leaves them alone and RemoveLeftovers deletes them on the next run.
constexpr const char* StagingPrefix = ".staging-";
constexpr const char* TrashPrefix = ".trash-";

// Removes a folder this code made, read-only parts included.
void RemoveOwnTree(const fs::path& root)
{
    std::error_code error;
    // symlink_status does not follow a link, so a root that is a link to a folder gets no
    // permission changes.
    if (fs::is_directory(fs::symlink_status(root, error))) {
        // Owner rights are added to every folder first, because entries cannot be removed from a
        // folder without write access, and installed sets are made read-only.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
        for (auto it = fs::recursive_directory_iterator(root, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            // Links are skipped, so permissions change only on real folders inside the tree.
            if (it->is_directory(error) && !it->is_symlink(error))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
    }
    fs::remove_all(root, error);
}

// Removes a folder this code made, whatever it holds.
struct FolderRemover {
    // An empty path means there is nothing to remove; clearing it after a successful rename hands
    // the folder over to its new name.
    fs::path folder;
    ~FolderRemover()
    {
        if (!folder.empty())
            RemoveOwnTree(folder);
    }
};

// What a folder named for an installation holds.
enum class FolderState { Missing, Empty, Managed, HoldsSet, HoldsOther, NotAFolder };

// A link at root is followed: a link to a folder is judged by that folder, and a dangling link
// counts as NotAFolder.
FolderState Inspect(const fs::path& root)
{
    std::error_code error;
    const fs::file_status status = fs::status(root, error);
    if (!fs::exists(status))
        return fs::is_symlink(fs::symlink_status(root, error)) ? FolderState::NotAFolder : FolderState::Missing;
    if (!fs::is_directory(status))
        return FolderState::NotAFolder;
    // A folder with the managed marker counts as Managed whatever else it holds.
    if (IsManagedFolder(root))
        return FolderState::Managed;
    bool any = false, setFile = false, other = false;
    const auto names = SetFileNames();
    for (auto it = fs::directory_iterator(root, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        any = true;
        const std::string name = it->path().filename().string();
        // Only set files and the manifest make HoldsSet; any other entry, hidden ones included,
        // makes HoldsOther, so a folder with the set files and a readme counts as HoldsOther.
        if (std::find(names.begin(), names.end(), name) != names.end())
            setFile = true;
        else if (name != ManifestFile)
            other = true;
    }
    // A listing that fails part way is treated as holding unknown files, so the folder is refused.
    if (error)
        return FolderState::HoldsOther;
    if (!any)
        return FolderState::Empty;
    return setFile && !other ? FolderState::HoldsSet : FolderState::HoldsOther;
}

// Why an installation into `root` is refused, or empty when it may go ahead.
std::string RefusalFor(const fs::path& root, FolderState state)
{
    // A missing, empty or managed folder may be installed into. A folder holding a set the program
    // did not install gets the command for installing from it instead.
    switch (state) {
    case FolderState::Missing:
    case FolderState::Empty:
    case FolderState::Managed:
        return {};
    case FolderState::NotAFolder:
        return root.string() + " is not a folder. Nothing was changed.";
    case FolderState::HoldsSet:
        return root.string() +
               " holds a set of tables that the program did not install, so no set is installed there. Nothing was "
               "changed. To install that set, install from that folder into a new or empty folder: tvx tables "
               "install " +
               root.string() + " --tables NEW-FOLDER";
    case FolderState::HoldsOther:
        break;
    }
    return root.string() +
           " holds files that the program did not put there, so no set is installed there. Nothing was changed. Name "
           "a new or empty folder, or one the program already installs tables into.";
}

// Marks a new or empty folder as managed.
bool MarkManaged(const fs::path& root)
{
    const fs::path marker = root / ManagedMarkerFile;
    // The "x" mode creates the marker only when none exists. When one exists already, or another
    // run made it first, the result depends on whether IsManagedFolder accepts the folder.
    if (std::FILE* file = std::fopen(marker.c_str(), "wx")) {
        std::fclose(file);
        SyncPath(root);
        return true;
    }
    return IsManagedFolder(root);
}

// A set's folder name: its last month, then part of the hash of its files' digests.
std::string SetName(int lastMonth, const std::map<std::string, std::string>& digests)
{
    // The digests map is ordered by file name, so the same files always give the same text and
    // therefore the same name.
    std::string text;
    for (const auto& [name, digest] : digests)
        text += name + " " + digest + "\n";
    unsigned char hash[crypto_hash_sha256_BYTES];
    if (sodium_init() < 0)
        return {};
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char month[16];
    // "%04d-%02d" gives 7 characters; a dash and the 12 hex digits of six hash bytes bring the
    // name to the 20 characters that IsSetName checks.
    std::snprintf(month, sizeof month, "%04d-%02d", YearOfMonth(lastMonth), MonthOfYear(lastMonth));
    return std::string(month) + "-" + ToHex(hash, 6);
}

bool IsSetName(const std::string& name)
{
    // Accepts exactly the shape SetName builds: 20 characters, dashes at positions 4 and 7, and
    // hex digits everywhere else. Staging and trash folders start with a dot, so they never match.
    if (name.size() != 20 || name[4] != '-' || name[7] != '-')
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (i != 4 && i != 7 && !std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Removes what an interrupted installation or restore left behind: its unfinished copies, the sets
// it was removing, and links it had not yet put in place.
void RemoveLeftovers(const fs::path& root)
{
    std::error_code error;
    const fs::path sets = root / SetsFolderName;
    std::vector<fs::path> stale;
    for (auto it = fs::directory_iterator(sets, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The paths are collected first and removed after the listing, so the folder does not
        // change while it is being iterated.
        if (name.starts_with(StagingPrefix) || name.starts_with(TrashPrefix))
            stale.push_back(it->path());
    }
    for (const fs::path& folder : stale)
        RemoveOwnTree(folder);
    const fs::path pending = PendingLinkName(root / CurrentLinkName);
    // symlink_status finds a pending link even when its target is gone.
    if (fs::is_symlink(fs::symlink_status(pending, error)))
        fs::remove(pending, error);
    stale.clear();
    for (auto it = fs::directory_iterator(root / PreviousFolderName, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        // In the previous-sets folder only hidden links are removed, and the records named after
        // sets stay.
        if (it->path().filename().string().starts_with(".") && it->is_symlink(error))
            stale.push_back(it->path());
    }
    for (const fs::path& link : stale)
        fs::remove(link, error);
}

// Keeps the set in use and the one before it; every other set and record goes. A set is first
// renamed out of the way in one step, so a set under its own name is always whole.
void Prune(const fs::path& root)
{
    // Nothing is pruned while no set is in use.
    const fs::path current = SetInUse(root);
    const fs::path previous = PreviousSet(root);
    if (current.empty())
        return;
    std::error_code error;
    std::vector<fs::path> old;
    for (auto it = fs::directory_iterator(root / SetsFolderName, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const fs::path& path = it->path();
        // Only names of the set shape are candidates, so staging folders, trash folders and
        // anything else under the sets folder stay.
        if (IsSetName(path.filename().string()) && path != current && path != previous)
            old.push_back(path);
    }
    for (const fs::path& set : old) {
        const fs::path trash = set.parent_path() / (TrashPrefix + set.filename().string());
        // A set that cannot be renamed stays whole under its own name instead of being half
        // removed.
        fs::rename(set, trash, error);
        if (!error)
            RemoveOwnTree(trash);
    }
    std::vector<fs::path> records;
    for (auto it = fs::directory_iterator(root / PreviousFolderName, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        // Every record goes except the one named after the set in use, which SwitchTo wrote to
        // point at the set before it.
        if (it->is_symlink(error) && it->path().filename() != current.filename())
            records.push_back(it->path());
    }
    for (const fs::path& link : records)
        fs::remove(link, error);
}

// Makes `set` the set in use in `root`, recording `before` (empty: none) as the one before it. The
// record is written first; the switch of the link "current" is the one step that changes the set in
// use.
bool SwitchTo(const fs::path& root, const fs::path& set, const fs::path& before, std::string& problem)
{
    std::error_code error;
    // The record is named after the new set and links, relative to the previous-sets folder, to
    // the set before it: installing S2 over S1 writes an entry S2 that links to "..", the sets
    // folder, then S1.
    const fs::path record = root / PreviousFolderName / set.filename();
    fs::create_directory(root / PreviousFolderName, error);
    if (before.empty()) {
        // Without a set before, any old record under this name is removed, so no stale record
        // points back to an unrelated set.
        fs::remove(record, error);
    } else if (!ReplaceLink(record, fs::path("..") / SetsFolderName / before.filename(), error)) {
        problem = error.message();
        return false;
    }
    SyncPath(root / PreviousFolderName);
    // If this step fails, the record is already written but the link still names the old set, so
    // the set in use has not changed.
    if (!ReplaceLink(root / CurrentLinkName, fs::path(SetsFolderName) / set.filename(), error)) {
        problem = error.message();
        return false;
    }
    SyncPath(root);
    return true;
}

// Which set the program uses after `set` was put in use in `root`, when that is another set.
std::string UseNote(const fs::path& root, const fs::path& set, int lastMonth)
{
    const fs::path chosen = ChooseTablesFolder();
    // No note is given when the program's own choice of folder is already this set.
    if (NormalFolder(chosen) == NormalFolder(set))
        return {};
    int first = -1, last = -1;
    // LooksComplete fills last with the chosen set's last month, and last stays -1 when the set is
    // not complete.
    LooksComplete(chosen, first, last);
    const std::string where = DescribeFolder(chosen) + (last >= 0 ? " (through " + MonthToText(last) + ")" : "");
    bool candidate = false;
    for (const fs::path& folder : CandidateFolders())
        candidate = candidate || NormalFolder(folder) == root;
    if (!candidate && last < 0)
        return "\nThe program finds no complete set of its own; commands given --tables " + root.string() +
               " read this set.";
    if (!candidate)
        return "\nThe program goes on using the tables in " + where + "; commands given --tables " + root.string() +
               " read this set.";
    std::string note = "\nThe program will use the tables in " + where + ", not this set (through " +
                       MonthToText(lastMonth) + "): it uses the complete set that reaches the latest month";
    // When both sets reach the same last month, folder order settles the tie, and the note spells
    // that order out.
    if (last == lastMonth)
        note += ", and of sets that reach the same month, the one in your tables folder, then the tables installed "
                "beside the program, then the set that came with the program";
    return note + ".";
}
} // namespace

std::string Summary(const TableSetReport& report)
{
    // report.rows is indexed by each series id, so it must have an entry for every series that
    // AllSeries lists.
    std::string text = MonthToText(report.firstMonth) + " through " + MonthToText(report.lastMonth) + ";";
    const char* separator = " ";
    for (const SeriesInfo& series : AllSeries()) {
        text += separator + std::string(series.code) + " " +
                std::to_string(report.rows[static_cast<std::size_t>(series.id)]) + " rows";
        separator = ", ";
    }
    return text;
}

std::string InstallRefusal(const fs::path& tableFolder)
{
    // The path is normalized first, so the same folder named in different ways gets the same
    // answer.
    const fs::path root = NormalFolder(tableFolder);
    return RefusalFor(root, Inspect(root));
}

std::string CheckInstalledSet(const fs::path& set)
{
    // The manifest is the reference: every set file must be listed, present, readable and equal to
    // its recorded digest. The first failure is returned, and empty text means the set is whole.
    const std::optional<Manifest> manifest = ReadManifest(set);
    if (!manifest)
        return std::string(ManifestFile) + ": missing or unreadable";
    std::error_code error;
    // Only the set's own file names are checked, so extra files or extra manifest entries do not
    // fail the check.
    for (const char* name : SetFileNames()) {
        const auto listed = manifest->sha256.find(name);
        if (listed == manifest->sha256.end())
            return std::string(name) + ": not in " + ManifestFile;
        if (!fs::is_regular_file(set / name, error))
            return std::string(name) + ": missing";
        const std::string digest = FileSha256(set / name);
        if (digest.empty())
            return std::string(name) + ": cannot be read";
        if (digest != listed->second)
            return std::string(name) + ": changed since it was installed";
    }
    return {};
}

InstallResult InstallFolderSet(const fs::path& folder, const InstallOptions& options)
{
    std::error_code error;
    const fs::path root = NormalFolder(options.tableFolder);
    const FolderState state = Inspect(root);
    // The refusal comes before anything is created, so it leaves the disk as it was.
    if (const std::string refusal = RefusalFor(root, state); !refusal.empty())
        return Outcome(InstallStatus::Refused, refusal, root);

    // The source is checked before anything is made; the copy is checked again below, since the
    // source may change while it is copied.
    TableSetReport report = ValidateTableSet(folder);
    if (!report.Valid()) {
        std::string message = "The tables in " + folder.string() + " are not a complete, valid set:";
        for (const std::string& problem : report.problems)
            message += "\n" + problem;
        InstallResult result = Outcome(InstallStatus::Refused, message, root);
        result.report = std::move(report);
        return result;
    }
    // Compares the source's digests with the set in use; an empty options.inUse means none, which
    // never matches.
    if (SameSet(Digests(folder), options.inUse.empty() ? fs::path() : ReadFolder(options.inUse))) {
        InstallResult result =
            Outcome(InstallStatus::Unchanged, "The tables are unchanged: the new set equals the one in use.", root);
        result.report = std::move(report);
        return result;
    }

    const std::string cannotWrite = "The table folder " + root.string() + " cannot be written.";
    // Only a missing folder is created, since Empty and Managed folders already exist.
    if (state == FolderState::Missing) {
        fs::create_directories(root, error);
        if (error)
            return Outcome(InstallStatus::NotWritable, cannotWrite, root);
    }
    // Once marked, the folder counts as Managed on later runs, even when this installation fails
    // further on.
    if (!CanWriteFolder(root) || !MarkManaged(root))
        return Outcome(InstallStatus::NotWritable, cannotWrite, root);
    // From here on the folder is managed; a failure leaves the set in use as it was.
    const std::string keptInUse = " The tables in use were not changed.";
    // The lock lasts until the function returns, which covers the leftover cleanup, staging,
    // switch and prune.
    const FileLock lock(root / ManagedMarkerFile);
    if (!lock.Held())
        return Outcome(InstallStatus::Refused, "Another installation is working in " + root.string() + "." + keptInUse,
                       root);
    // This runs under the lock, so it cannot remove the staging folder of a running installation.
    RemoveLeftovers(root);

    const fs::path sets = root / SetsFolderName;
    fs::create_directory(sets, error);
    std::string problem;
    // FolderRemover deletes the staging folder on every early return below.
    FolderRemover staging{MakePrivateFolder(sets, std::string(StagingPrefix) + "XXXXXX", problem)};
    if (staging.folder.empty())
        return Outcome(InstallStatus::NotWritable, cannotWrite.substr(0, cannotWrite.size() - 1) + ": " + problem + ".",
                       root);
    // mkdtemp gives owner-only access, so group and others are given read and search here, which
    // lets other users read the installed set.
    fs::permissions(staging.folder,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    error);
    for (const char* name : SetFileNames()) {
        // A failed sync is reported like a failed copy, and problem may then be empty, hence the
        // fallback text.
        if (!CopyBounded(folder / name, staging.folder / name, MaxTableFileBytes, problem) ||
            !SyncPath(staging.folder / name)) {
            return Outcome(InstallStatus::Refused,
                           "The new tables could not be written to " + root.string() + ": " +
                               (problem.empty() ? "the disk refused them" : problem) + "." + keptInUse,
                           root);
        }
    }
    // What is installed is the copy: it is checked and hashed here, where only this program writes.
    report = ValidateTableSet(staging.folder);
    if (!report.Valid()) {
        std::string message = "The tables in " + folder.string() + " changed while they were copied:";
        for (const std::string& line : report.problems)
            message += "\n" + line;
        InstallResult result = Outcome(InstallStatus::Refused, message + "\n" + keptInUse.substr(1), root);
        result.report = std::move(report);
        return result;
    }
    const std::map<std::string, std::string> digests = Digests(staging.folder);
    const std::string name = SetName(report.lastMonth, digests);
    const fs::path current = SetInUse(root);
    // before is the set to record as the one before the new set. It is normally the current set,
    // but when the new set has the current set's name, the existing previous set is kept: with
    // current A, installing B gives before A, and reinstalling A keeps A's previous set.
    fs::path before = current.empty() || current.filename() == name ? PreviousSet(root) : current;
    // A set is never recorded as coming before itself.
    if (before.filename() == name)
        before.clear();
    // When the set has the same name and the installed copy still matches its manifest, there is
    // nothing to do; a damaged copy of the same set is reinstalled below.
    if (!current.empty() && current.filename() == name && CheckInstalledSet(current).empty()) {
        InstallResult result =
            Outcome(InstallStatus::Unchanged, "The tables are unchanged: the new set equals the one in use.", root);
        result.report = std::move(report);
        return result;
    }

    Manifest manifest;
    const std::optional<Manifest> sourceManifest = ReadManifest(folder);
    // Only the sample flag is carried over from the source's manifest; its source text is added to
    // the recorded source only when the caller gave none.
    manifest.sample = sourceManifest && sourceManifest->sample;
    // The caller's source wins; otherwise the absolute path of the source folder is recorded.
    manifest.source = options.source.empty() ? "folder " + fs::absolute(folder, error).string() : options.source;
    manifest.keyId = options.keyId;
    manifest.installed = NowUtc();
    manifest.sha256 = digests;
    if (sourceManifest && options.source.empty() && !sourceManifest->source.empty())
        manifest.source += " (" + sourceManifest->source + ")";
    if (!WriteManifest(staging.folder, manifest) || !SyncPath(staging.folder / ManifestFile))
        return Outcome(InstallStatus::Refused,
                       "The new tables could not be written to " + root.string() + "." + keptInUse, root);
    // Read back from the disk: every file as the manifest records it.
    if (const std::string mismatch = CheckInstalledSet(staging.folder); !mismatch.empty())
        return Outcome(InstallStatus::Refused,
                       "The new tables could not be written to " + root.string() + ": " + mismatch + "." + keptInUse,
                       root);
    // Files become read-only for everyone and the folder loses write access, so the set is not
    // changed in place; RemoveOwnTree adds owner rights back before it deletes anything.
    for (const auto& entry : fs::directory_iterator(staging.folder, error))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, error);
    fs::permissions(staging.folder,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    SyncPath(staging.folder);
    // This is the last point at which a cancel is honoured; after it, the set is renamed into
    // place.
    if (options.cancelled && options.cancelled())
        return Outcome(InstallStatus::Cancelled, "The update was cancelled." + keptInUse, root);

    // The set goes in under its own name; an earlier copy of the same set is kept when it is whole.
    const fs::path set = sets / name;
    // A whole folder already under this name is kept, and its own manifest, with its original
    // install time, is reported; staging is then removed by FolderRemover.
    if (fs::exists(fs::symlink_status(set, error))) {
        if (fs::is_directory(fs::symlink_status(set, error)) && CheckInstalledSet(set).empty()) {
            manifest = ReadManifest(set).value_or(manifest);
        } else {
            const fs::path trash = sets / (TrashPrefix + name);
            fs::rename(set, trash, error);
            // Anything else under that name, such as a damaged copy or a link, is moved aside and
            // removed so that the staging copy can take the name.
            RemoveOwnTree(trash);
        }
    }
    // When the existing set was kept, staging is not renamed and is deleted when the function
    // returns.
    if (!fs::exists(fs::symlink_status(set, error))) {
        fs::rename(staging.folder, set, error);
        if (error)
            return Outcome(InstallStatus::Refused,
                           "The new tables could not be put in place: " + error.message() + "." + keptInUse, root);
        // Cleared so that FolderRemover does not delete the folder that is now the set.
        staging.folder.clear();
    }
    SyncPath(sets);
    if (!SwitchTo(root, set, before, problem))
        return Outcome(InstallStatus::Refused, "The new tables could not be put in use: " + problem + "." + keptInUse,
                       root);
    // Pruning comes only after the switch, so the sets it keeps are the new set in use and the one
    // before it.
    Prune(root);

    InstallResult result = Outcome(InstallStatus::Installed, "", root);
    result.message =
        "Installed " + Summary(report) + " into " + DescribeFolder(root) + "." + UseNote(root, set, report.lastMonth);
    result.report = std::move(report);
    result.manifest = std::move(manifest);
    return result;
}

InstallResult InstallPackage(const fs::path& package, const InstallOptions& options, const fs::path& signature)
{
    std::error_code error;
    // The private folder goes under options.temporaryRoot, or under the system temporary folder
    // when that option is empty.
    const fs::path root = options.temporaryRoot.empty() ? fs::temp_directory_path(error) : options.temporaryRoot;
    // A request to end the program waits until the private folder is gone; the folders of runs
    // that were killed outright go now.
    const CDeferredTermination termination;
    RemoveAbandonedFolders(root, "tallyvest-package");
    std::string problem;
    FolderRemover work{MakeOwnedFolder(root, "tallyvest-package", problem)};
    if (work.folder.empty())
        return Outcome(InstallStatus::Refused, "No private folder for the update file: " + problem + ".",
                       options.tableFolder);

    // Everything below uses the private copies, which nobody else can change after the check.
    const fs::path copy = work.folder / package.filename();
    // The signature copy takes the package's name plus the suffix, beside the package copy.
    const fs::path signatureCopy = work.folder / (package.filename().string() + SignatureSuffix);
    if (!CopyBounded(package, copy, MaxPackageBytes, problem))
        return Outcome(InstallStatus::Refused, "The update file " + package.string() + " is " + problem + ".",
                       options.tableFolder);
    // An explicit signature path wins; otherwise the signature is looked for beside the package.
    const fs::path signatureFile = signature.empty() ? fs::path(package.string() + SignatureSuffix) : signature;
    // A missing signature is not copied, so VerifyFile finds no file and reports that there is no
    // signature. The 4096-byte cap keeps the copy small, and VerifyFile still requires exactly
    // SignatureSize bytes.
    if (fs::exists(signatureFile, error) && !CopyBounded(signatureFile, signatureCopy, 4096, problem))
        return Outcome(InstallStatus::Refused, "The update file's signature is not a signature.", options.tableFolder);
    const Verification verified = VerifyFile(copy, signatureCopy);
    if (!verified.ok)
        return Outcome(InstallStatus::Refused, verified.problem + " It was not started.", options.tableFolder);

    const fs::path output = work.folder / "set";
    fs::create_directory(output, error);
    // The verified copy gets read, write and run rights for its owner only, since it is run as a
    // program.
    fs::permissions(copy, fs::perms::owner_all, error);
    // The package is given the empty output folder, along with the caller's time limit and cancel
    // check.
    const ChildRun run = RunInOwnProcessGroup(copy, output, options.packageTimeoutMs, options.cancelled);
    switch (run.result) {
    case ChildRun::Result::Finished:
        break;
    case ChildRun::Result::Cancelled:
        return Outcome(InstallStatus::Cancelled, "The update was cancelled. Nothing was changed.", options.tableFolder);
    case ChildRun::Result::FailedToStart:
        return Outcome(InstallStatus::Refused, "The update file could not be started: " + run.detail + ".",
                       options.tableFolder);
    case ChildRun::Result::TimedOut:
        return Outcome(InstallStatus::Refused,
                       "The update file did not finish in time and was stopped. Nothing was changed.",
                       options.tableFolder);
    case ChildRun::Result::Failed:
        return Outcome(InstallStatus::Refused, "The update file failed (" + run.detail + "). Nothing was changed.",
                       options.tableFolder);
    }

    InstallOptions fromPackage = options;
    if (fromPackage.source.empty())
        fromPackage.source = "package " + fs::absolute(package, error).string();
    // The key that verified the package is recorded in the manifest.
    fromPackage.keyId = verified.keyId;
    InstallResult result = InstallFolderSet(output, fromPackage);
    // A refusal caused by the set itself is reworded to point at the package; other refusals keep
    // their message.
    if (result.status == InstallStatus::Refused && !result.report.Valid()) {
        result.message = "The update file did not write a valid set of tables:";
        for (const std::string& line : result.report.problems)
            result.message += "\n" + line;
    }
    return result;
}

InstallResult InstallFrom(const fs::path& source, const InstallOptions& options)
{
    std::error_code error;
    // A folder source is read through ReadFolder; anything else that exists is installed as a
    // package.
    if (fs::is_directory(source, error))
        return InstallFolderSet(ReadFolder(source), options);
    if (!fs::exists(source, error))
        return Outcome(InstallStatus::Refused, source.string() + " does not exist.", options.tableFolder);
    return InstallPackage(source, options);
}

InstallResult RestorePrevious(const fs::path& given)
{
    const fs::path root = NormalFolder(given);
    if (!IsManagedFolder(root))
        return Outcome(InstallStatus::Refused,
                       root.string() +
                           " is not a tables folder the program installs into, so it has no previous set. Nothing "
                           "was changed.",
                       root);
    if (!CanWriteFolder(root))
        return Outcome(InstallStatus::NotWritable, "The table folder " + root.string() + " cannot be written.", root);
    const FileLock lock(root / ManagedMarkerFile);
    if (!lock.Held())
        return Outcome(InstallStatus::Refused,
                       "Another installation is working in " + root.string() + ". Nothing was changed.", root);
    RemoveLeftovers(root);
    const fs::path current = SetInUse(root);
    const fs::path previous = PreviousSet(root);
    std::error_code error;
    if (previous.empty() && !current.empty()) {
        // The only set is put aside, so the program goes back to the set it used before the folder
        // had one; a restore brings it back.
        if (!fs::is_directory(root / PreviousFolderName, error))
            fs::create_directory(root / PreviousFolderName, error);
        // The put-aside record is written and synced before the current link is removed, so a
        // failure along the way leaves the set in use as it was.
        if (!ReplaceLink(root / PreviousFolderName / PutAsideRecord,
                         fs::path("..") / SetsFolderName / current.filename(), error) ||
            !SyncPath(root / PreviousFolderName) || !fs::remove(root / CurrentLinkName, error))
            return Outcome(InstallStatus::Refused,
                           "The tables of " + root.string() + " could not be put aside: " + error.message() +
                               ". The tables in use were not changed.",
                           root);
        SyncPath(root);
        const fs::path chosen = ChooseTablesFolder();
        int first = -1, last = -1;
        return Outcome(InstallStatus::Installed,
                       "The tables of " + DescribeFolder(root) + " were put aside: there was no previous set. " +
                           (LooksComplete(chosen, first, last)
                                ? "The program now uses the tables in " + DescribeFolder(chosen) + " (through " +
                                      MonthToText(last) + ")."
                                : std::string("The program now finds no complete set of tables.")),
                       root);
    }
    if (previous.empty())
        return Outcome(InstallStatus::Refused,
                       "There is no previous set of tables in " + root.string() + ". Nothing was changed.", root);
    // The previous set must match its manifest and then validate, and the first problem found is
    // shown.
    std::string problem = CheckInstalledSet(previous);
    TableSetReport report;
    if (problem.empty()) {
        report = ValidateTableSet(previous);
        if (!report.Valid())
            problem = report.problems.front();
    }
    if (!problem.empty())
        return Outcome(InstallStatus::Refused,
                       "The previous set of tables in " + root.string() + " is incomplete or was changed (" + problem +
                           "), so it was not restored. Nothing was changed.",
                       root);
    // Passing current as before records the set that was in use as the one before the restored
    // set.
    if (!SwitchTo(root, previous, current, problem))
        return Outcome(
            InstallStatus::Refused,
            "The previous tables could not be restored: " + problem + ". The tables in use were not changed.", root);
    InstallResult result = Outcome(InstallStatus::Installed,
                                   "The previous tables are back in " + DescribeFolder(root) + ": " + Summary(report) +
                                       "." + UseNote(root, previous, report.lastMonth),
                                   root);
    result.report = std::move(report);
    // The manifest reported is the restored set's own, or an empty manifest when it cannot be
    // read.
    result.manifest = ReadManifest(previous).value_or(Manifest{});
    return result;
}

} // namespace tv::tables
