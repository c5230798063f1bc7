#include "platform/StateDirectory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace tv {

namespace {

// A relative or empty value in an XDG variable is to be ignored, as if it were unset.
std::filesystem::path AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeDirectory()
{
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty())
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return {};
}

} // namespace

std::filesystem::path UserStateDirectory()
{
    std::filesystem::path state = AbsoluteFromEnvironment("XDG_STATE_HOME");
    if (state.empty()) {
        const std::filesystem::path home = HomeDirectory();
        if (home.empty())
            return {};
        state = home / ".local" / "state";
    }
    return state / "Tallyvest";
}

} // namespace tv
