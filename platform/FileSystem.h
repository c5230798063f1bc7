#pragma once

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tv {

// Why a file could not be opened, in the file system's own terms.
enum class FileCause {
    None,
    FileNotFound,
    BadPath,
    TooManyOpenFiles,
    AccessDenied,
    InvalidFile,
    RemoveCurrentDir,
    DirectoryFull,
    BadSeek,
    HardIO,
    SharingViolation,
    LockViolation,
    DiskFull,
    EndOfFile,
    Generic,
};

// The cause behind an errno value of the C library.
FileCause FileCauseFromErrno(int error);
// The cause behind an error of the operating system (errno on POSIX, the system's error codes on
// Windows) or of the C library.
FileCause FileCauseFromSystemError(const std::error_code& error);

// std::fopen for a path, whatever characters it holds. Sets errno on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);
// Creates a new file for binary writing; fails with errno EEXIST when the name is taken.
std::FILE* CreateNewFile(const std::filesystem::path& path);
// Writes what the C library holds of the file through to the disk. Sets errno on failure.
bool FlushToDisk(std::FILE* file);
// Puts `temporary` in the place of `destination` in one step, so that a reader sees either the old
// file or the new one, and the new name is on the disk when this returns.
bool ReplaceFileAtomically(const std::filesystem::path& temporary, const std::filesystem::path& destination,
                           std::error_code& error);
// The folder for files that live only as long as one task.
std::filesystem::path TemporaryDirectory();

} // namespace tv
