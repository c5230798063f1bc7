// The file operations of POSIX systems.
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace tv {

FileCause FileCauseFromSystemError(const std::error_code& error)
{
    if (!error)
        return FileCause::None;
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return FileCauseFromErrno(error.value());
    return FileCause::Generic;
}

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode)
{
    return std::fopen(path.c_str(), mode);
}

std::FILE* CreateNewFile(const std::filesystem::path& path)
{
    return std::fopen(path.c_str(), "wbx");
}

bool FlushToDisk(std::FILE* file)
{
    return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

bool ReplaceFileAtomically(const std::filesystem::path& temporary, const std::filesystem::path& destination,
                           std::error_code& error)
{
    error.clear();
    if (std::rename(temporary.c_str(), destination.c_str()) != 0) {
        error.assign(errno, std::generic_category());
        return false;
    }
    // The new name lives in the folder's entry; writing the folder through keeps it after a crash.
    std::filesystem::path folder = destination.parent_path();
    if (folder.empty())
        folder = ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor); // some file systems refuse this for folders; the rename has happened
        ::close(descriptor);
    }
    return true;
}

std::filesystem::path TemporaryDirectory()
{
    for (const char* name : {"TMPDIR", "TMP", "TEMP"}) {
        const char* value = std::getenv(name);
        std::error_code error;
        if (value && *value && std::filesystem::is_directory(value, error))
            return value;
    }
    return "/tmp";
}

} // namespace tv
