/*
 * Gets the running program's path from GetModuleFileNameW, or an empty path.
 */
#include "platform/ProgramDirectory.h"

#include <string>

#include <windows.h>

namespace tv {

std::filesystem::path ExecutablePath()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        // A length equal to the size means truncation; the buffer doubles from 260 until 33280,
        // then gives up.
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace tv
