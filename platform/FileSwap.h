#pragma once

// The file-system steps that make a tables folder's switch from one set to another a single step,
// and keep two installations from working in one folder at once.

#include <filesystem>
#include <system_error>

namespace tv {

// Points the symbolic link `link` at `target` (kept as written, so a relative target stays
// relative to the link's folder) in one step: a reader of `link` finds the old target or the new
// one, never neither. The new link is made as ".<name>.new" beside `link` and renamed over it; a
// leftover of that name from an interrupted switch is replaced. False with `error` set when it
// could not be done (then `link` is unchanged).
bool ReplaceLink(const std::filesystem::path& link, const std::filesystem::path& target, std::error_code& error);

// The temporary name ReplaceLink gives the new link of `link`.
std::filesystem::path PendingLinkName(const std::filesystem::path& link);

// Flushes a file or folder to the disk (a folder: its entries).
bool SyncPath(const std::filesystem::path& path);

// Whether this process may create and remove entries in `folder`.
bool CanWriteFolder(const std::filesystem::path& folder);

// An exclusive lock on an existing file, held while the object lives. The system ends it with the
// process, so a killed process never leaves it behind.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when another process holds the lock or the file cannot be opened.
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace tv
