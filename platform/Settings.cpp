/*
 * Holds the program's own settings store and serves it, or an installed replacement, through a
 * process-wide hook.
 */
#include "platform/Settings.h"

#include "platform/Hook.h"

namespace tv {

namespace {
ProgramSettings programSettings;
CHook<ProgramSettings> settingsHook(programSettings);
} // namespace

ProgramSettings& Settings()
{
    return settingsHook.Get();
}

void SetSettings(ProgramSettings* settings)
{
    settingsHook.Set(settings);
}

} // namespace tv
