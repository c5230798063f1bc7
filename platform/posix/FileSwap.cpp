/*
 * Swaps a symbolic link in one rename, and holds small helpers for syncing a path, checking a
 * folder and locking a file.
 */
#include "platform/FileSwap.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tv {

std::filesystem::path PendingLinkName(const std::filesystem::path& link)
{
    // /a/b/current gives /a/b/.current.new, in the same folder so the rename stays within one file
    // system.
    return link.parent_path() / ("." + link.filename().string() + ".new");
}

bool ReplaceLink(const std::filesystem::path& link, const std::filesystem::path& target, std::error_code& error)
{
    const std::filesystem::path pending = PendingLinkName(link);
    // A pending link left by a failed earlier call is removed first, since symlink refuses an
    // existing name.
    if (::unlink(pending.c_str()) != 0 && errno != ENOENT) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    if (::symlink(target.c_str(), pending.c_str()) != 0 || ::rename(pending.c_str(), link.c_str()) != 0) {
        error = std::error_code(errno, std::generic_category());
        ::unlink(pending.c_str());
        return false;
    }
    error.clear();
    return true;
}

bool SyncPath(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool CanWriteFolder(const std::filesystem::path& folder)
{
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

FileLock::FileLock(const std::filesystem::path& file)
{
    m_fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // LOCK_NB makes a lock held elsewhere fail at once, leaving m_fd at -1.
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace tv
