#include "tables/TableInstall.h"

#include "tables/Signature.h"
#include "tables/TablesFolder.h"

#include "engine/Month.h"
#include "platform/ChildProcess.h"
#include "platform/FileSwap.h"
#include "platform/OwnedFolder.h"
#include "platform/Termination.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sys/stat.h>

namespace tv::tables {

namespace {

namespace fs = std::filesystem;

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
    std::string path = (parent / pattern).string();
    if (!::mkdtemp(path.data())) {
        problem = std::strerror(errno);
        return {};
    }
    return path;
}

// Removes a folder this code made, whatever it holds.
struct FolderRemover {
    fs::path folder;
    ~FolderRemover()
    {
        if (!folder.empty()) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }
};

std::map<std::string, std::string> Digests(const fs::path& folder)
{
    std::map<std::string, std::string> digests;
    for (const char* name : SetFileNames())
        digests[name] = FileSha256(folder / name);
    return digests;
}

bool SameSet(const std::map<std::string, std::string>& digests, const fs::path& other)
{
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
    if (ok && std::ferror(in)) {
        problem = "cannot be read";
        ok = false;
    }
    std::fclose(in);
    if (std::fclose(out) != 0 && ok) {
        problem = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// Puts `staging` in the place of `tableFolder` in one step and keeps what was there as the
// previous set.
bool SwitchIn(const fs::path& staging, const fs::path& tableFolder, std::string& problem)
{
    std::error_code error;
    const fs::path previous = PreviousFolder(tableFolder);
    if (!fs::exists(tableFolder, error)) {
        fs::rename(staging, tableFolder, error);
        if (error)
            problem = error.message();
        return !error;
    }
    if (!ExchangePaths(staging, tableFolder, error)) {
        // A file system that cannot exchange: two renames, the old set first.
        fs::remove_all(previous, error);
        fs::rename(tableFolder, previous, error);
        if (error) {
            problem = error.message();
            return false;
        }
        fs::rename(staging, tableFolder, error);
        if (error) {
            problem = error.message();
            fs::rename(previous, tableFolder, error);
            return false;
        }
        return true;
    }
    // `staging` now holds the old set.
    fs::remove_all(previous, error);
    fs::rename(staging, previous, error);
    return true;
}

} // namespace

std::string Summary(const TableSetReport& report)
{
    std::string text = MonthToText(report.firstMonth) + " through " + MonthToText(report.lastMonth) + ";";
    const char* separator = " ";
    for (const SeriesInfo& series : AllSeries()) {
        text += separator + std::string(series.code) + " " +
                std::to_string(report.rows[static_cast<std::size_t>(series.id)]) + " rows";
        separator = ", ";
    }
    return text;
}

InstallResult InstallFolderSet(const fs::path& folder, const InstallOptions& options)
{
    std::error_code ignored;
    const fs::path tableFolder = fs::absolute(options.tableFolder, ignored);
    TableSetReport report = ValidateTableSet(folder);
    if (!report.Valid()) {
        std::string message = "The tables in " + folder.string() + " are not a complete, valid set:";
        for (const std::string& problem : report.problems)
            message += "\n" + problem;
        InstallResult result = Outcome(InstallStatus::Refused, message, tableFolder);
        result.report = std::move(report);
        return result;
    }
    const std::map<std::string, std::string> digests = Digests(folder);
    if (SameSet(digests, options.inUse)) {
        InstallResult result = Outcome(InstallStatus::Unchanged,
                                       "The tables are unchanged: the new set equals the one in use.", tableFolder);
        result.report = std::move(report);
        return result;
    }

    std::error_code error;
    const fs::path parent = tableFolder.parent_path();
    fs::create_directories(parent, error);
    if (error || !CanWriteFolder(parent) || (fs::exists(tableFolder, error) && !CanWriteFolder(tableFolder)))
        return Outcome(InstallStatus::NotWritable, "The table folder " + tableFolder.string() + " cannot be written.",
                       tableFolder);
    if (fs::exists(tableFolder, error) && !fs::is_directory(tableFolder, error))
        return Outcome(InstallStatus::Refused, tableFolder.string() + " is not a folder.", tableFolder);

    std::string problem;
    FolderRemover staging{MakePrivateFolder(parent, "." + tableFolder.filename().string() + ".new-XXXXXX", problem)};
    if (staging.folder.empty())
        return Outcome(InstallStatus::NotWritable,
                       "The table folder " + tableFolder.string() + " cannot be written: " + problem + ".",
                       tableFolder);
    ::chmod(staging.folder.c_str(), 0755);
    for (const char* name : SetFileNames()) {
        if (!CopyBounded(folder / name, staging.folder / name, MaxTableFileBytes, problem) ||
            !SyncPath(staging.folder / name)) {
            return Outcome(InstallStatus::Refused,
                           "The new tables could not be written to " + parent.string() + ": " +
                               (problem.empty() ? "the disk refused them" : problem) + ". Nothing was changed.",
                           tableFolder);
        }
    }
    Manifest manifest;
    const std::optional<Manifest> sourceManifest = ReadManifest(folder);
    manifest.sample = sourceManifest && sourceManifest->sample;
    manifest.source = options.source.empty() ? "folder " + fs::absolute(folder, error).string() : options.source;
    manifest.keyId = options.keyId;
    manifest.installed = NowUtc();
    manifest.sha256 = digests;
    if (sourceManifest && options.source.empty() && !sourceManifest->source.empty())
        manifest.source += " (" + sourceManifest->source + ")";
    if (!WriteManifest(staging.folder, manifest) || !SyncPath(staging.folder))
        return Outcome(InstallStatus::Refused,
                       "The new tables could not be written to " + parent.string() + ". Nothing was changed.",
                       tableFolder);
    if (options.cancelled && options.cancelled())
        return Outcome(InstallStatus::Cancelled, "The update was cancelled. Nothing was changed.", tableFolder);
    if (!SwitchIn(staging.folder, tableFolder, problem))
        return Outcome(InstallStatus::Refused,
                       "The new tables could not be put in place: " + problem + ". Nothing was changed.", tableFolder);
    SyncPath(parent);

    InstallResult result = Outcome(InstallStatus::Installed, "", tableFolder);
    result.message = "Installed " + Summary(report) + " into " + DescribeFolder(tableFolder) + ".";
    result.report = std::move(report);
    result.manifest = std::move(manifest);
    return result;
}

InstallResult InstallPackage(const fs::path& package, const InstallOptions& options, const fs::path& signature)
{
    std::error_code error;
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
    const fs::path signatureCopy = work.folder / (package.filename().string() + SignatureSuffix);
    if (!CopyBounded(package, copy, MaxPackageBytes, problem))
        return Outcome(InstallStatus::Refused, "The update file " + package.string() + " is " + problem + ".",
                       options.tableFolder);
    const fs::path signatureFile = signature.empty() ? fs::path(package.string() + SignatureSuffix) : signature;
    if (fs::exists(signatureFile, error) && !CopyBounded(signatureFile, signatureCopy, 4096, problem))
        return Outcome(InstallStatus::Refused, "The update file's signature is not a signature.", options.tableFolder);
    const Verification verified = VerifyFile(copy, signatureCopy);
    if (!verified.ok)
        return Outcome(InstallStatus::Refused, verified.problem + " It was not started.", options.tableFolder);

    const fs::path output = work.folder / "set";
    fs::create_directory(output, error);
    fs::permissions(copy, fs::perms::owner_all, error);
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
    fromPackage.keyId = verified.keyId;
    InstallResult result = InstallFolderSet(output, fromPackage);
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
    if (fs::is_directory(source, error))
        return InstallFolderSet(source, options);
    if (!fs::exists(source, error))
        return Outcome(InstallStatus::Refused, source.string() + " does not exist.", options.tableFolder);
    return InstallPackage(source, options);
}

InstallResult RestorePrevious(const fs::path& given)
{
    std::error_code error;
    const fs::path tableFolder = fs::absolute(given, error);
    const fs::path previous = PreviousFolder(tableFolder);
    const bool hasPrevious = fs::is_directory(previous, error);
    const bool hasCurrent = fs::exists(tableFolder, error);
    if (!hasPrevious && !hasCurrent)
        return Outcome(InstallStatus::Refused, "There is no previous set of tables in " + tableFolder.string() + ".",
                       tableFolder);
    if (!CanWriteFolder(tableFolder.parent_path()))
        return Outcome(InstallStatus::NotWritable, "The table folder " + tableFolder.string() + " cannot be written.",
                       tableFolder);
    if (hasPrevious && hasCurrent) {
        if (!ExchangePaths(previous, tableFolder, error))
            return Outcome(InstallStatus::Refused, "The previous tables could not be restored: " + error.message(),
                           tableFolder);
    } else {
        fs::rename(hasPrevious ? previous : tableFolder, hasPrevious ? tableFolder : previous, error);
        if (error)
            return Outcome(InstallStatus::Refused, "The previous tables could not be restored: " + error.message(),
                           tableFolder);
    }
    SyncPath(tableFolder.parent_path());
    return Outcome(InstallStatus::Installed,
                   hasPrevious ? "The previous tables are back in " + DescribeFolder(tableFolder) + "."
                               : "The tables of " + DescribeFolder(tableFolder) + " were put aside.",
                   tableFolder);
}

} // namespace tv::tables
