// The file operations of Windows.
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <windows.h>

namespace tv {

namespace {

// Win32 codes not listed here fall to Generic.
FileCause FileCauseFromWindowsError(DWORD code)
{
    switch (code) {
    case ERROR_SUCCESS:
        return FileCause::None;
    case ERROR_FILE_NOT_FOUND:
        return FileCause::FileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_NETPATH:
        return FileCause::BadPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return FileCause::TooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_DIRECTORY:
        return FileCause::AccessDenied;
    case ERROR_INVALID_HANDLE:
        return FileCause::InvalidFile;
    case ERROR_CURRENT_DIRECTORY:
        return FileCause::RemoveCurrentDir;
    case ERROR_NO_MORE_FILES:
        return FileCause::DirectoryFull;
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK_ON_DEVICE:
        return FileCause::BadSeek;
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
        return FileCause::HardIO;
    case ERROR_SHARING_VIOLATION:
    case ERROR_SHARING_BUFFER_EXCEEDED:
        return FileCause::SharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_DRIVE_LOCKED:
    case ERROR_LOCK_FAILED:
        return FileCause::LockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FileCause::DiskFull;
    case ERROR_HANDLE_EOF:
        return FileCause::EndOfFile;
    default:
        return FileCause::Generic;
    }
}

std::wstring WideMode(const char* mode)
{
    // Each byte is widened by value, so only plain ASCII mode strings such as "rb" come through
    // unchanged.
    std::wstring wide;
    for (; *mode; ++mode)
        wide += static_cast<wchar_t>(*mode);
    return wide;
}

} // namespace

FileCause FileCauseFromSystemError(const std::error_code& error)
{
    if (!error)
        return FileCause::None;
    // system_category holds Win32 codes from calls such as GetLastError, generic_category holds
    // errno values.
    if (error.category() == std::system_category())
        return FileCauseFromWindowsError(static_cast<DWORD>(error.value()));
    if (error.category() == std::generic_category())
        return FileCauseFromErrno(error.value());
    return FileCause::Generic;
}

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode)
{
    return ::_wfopen(path.c_str(), WideMode(mode).c_str());
}

std::FILE* CreateNewFile(const std::filesystem::path& path)
{
    int descriptor = -1;
    // _O_EXCL makes the call fail when the file exists, and _SH_DENYWR keeps other writers out
    // while it stays open.
    const errno_t failure = ::_wsopen_s(&descriptor, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                                        _SH_DENYWR, _S_IREAD | _S_IWRITE);
    if (failure != 0) {
        // The error is put in errno so callers read it as they would after a failed fopen.
        errno = failure;
        return nullptr;
    }
    std::FILE* file = ::_fdopen(descriptor, "wb");
    // When _fdopen fails the descriptor is closed here; on success the FILE owns it and fclose
    // releases it.
    if (!file)
        ::_close(descriptor);
    return file;
}

bool FlushToDisk(std::FILE* file)
{
    // fflush moves the stream's buffer to the system, then _commit asks the system to write it to
    // the disk; both must succeed.
    return std::fflush(file) == 0 && ::_commit(::_fileno(file)) == 0;
}

bool ReplaceFileAtomically(const std::filesystem::path& temporary, const std::filesystem::path& destination,
                           std::error_code& error)
{
    error.clear();
    // MOVEFILE_REPLACE_EXISTING lets the temporary overwrite the destination;
    // MOVEFILE_WRITE_THROUGH returns only once the move has reached the disk.
    if (!::MoveFileExW(temporary.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error.assign(static_cast<int>(::GetLastError()), std::system_category());
        return false;
    }
    return true;
}

std::filesystem::path TemporaryDirectory()
{
    wchar_t buffer[MAX_PATH + 2];
    const DWORD length = ::GetTempPathW(MAX_PATH + 2, buffer);
    // GetTempPathW returns the length without the terminator, or the size it needs when the buffer
    // is too small, so anything above MAX_PATH + 1 means it did not fit; then the current folder
    // is used.
    if (length == 0 || length > MAX_PATH + 1)
        return std::filesystem::current_path();
    return std::filesystem::path(std::wstring(buffer, length));
}

} // namespace tv
