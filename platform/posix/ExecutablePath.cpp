/*
 * Reads the /proc/self/exe link for the running program's path; an empty path when reading fails.
 */
#include "platform/ProgramDirectory.h"

#include <system_error>

namespace tv {

std::filesystem::path ExecutablePath()
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

} // namespace tv
