#include "platform/StateDirectory.h"

#include <cstdlib>

namespace tv {

namespace {

std::filesystem::path AbsoluteFromEnvironment(const wchar_t* name)
{
    const wchar_t* value = ::_wgetenv(name);
    if (!value || !*value)
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

} // namespace

std::filesystem::path UserStateDirectory()
{
    // The local (not roaming) application-data folder: what belongs to this computer only.
    std::filesystem::path local = AbsoluteFromEnvironment(L"LOCALAPPDATA");
    if (local.empty()) {
        const std::filesystem::path profile = AbsoluteFromEnvironment(L"USERPROFILE");
        if (profile.empty())
            return {};
        local = profile / "AppData" / "Local";
    }
    return local / "Tallyvest";
}

} // namespace tv
