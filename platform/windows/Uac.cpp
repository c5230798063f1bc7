/*
 * Answers UAC questions from the registry: whether UAC is on, and whether this executable is
 * marked to run as administrator.
 */
#include "platform/Uac.h"
#include "platform/ProgramDirectory.h"

#include <string>

#include <windows.h>

namespace tv {

namespace {

class CRegistryUac final : public IUacQueries {
public:
    bool IsUacEnabled() const override
    {
        DWORD value = 0;
        DWORD size = sizeof value;
        // A missing or unreadable EnableLUA value counts as UAC off.
        return ::RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System",
                              L"EnableLUA", RRF_RT_REG_DWORD, nullptr, &value, &size) == ERROR_SUCCESS &&
               value != 0;
    }

    bool IsRunAsAdmin() const override
    {
        // The compatibility layers are stored under a value named by the executable's full path.
        const std::wstring exe = ExecutablePath().wstring();
        wchar_t text[131] = {}; // 260 bytes, as the value is read
        // The size is in bytes and spares the last, zeroed character; a longer value fails the
        // read, giving false.
        DWORD size = sizeof text - sizeof(wchar_t);
        if (::RegGetValueW(HKEY_CURRENT_USER,
                           L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers", exe.c_str(),
                           RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
            return false;
        return std::wstring(text).find(L"RUNASADMIN") != std::wstring::npos;
    }
};

} // namespace

const IUacQueries& SystemUac()
{
    static const CRegistryUac registry;
    return registry;
}

} // namespace tv
