#include "platform/Settings.h"

namespace tv {

namespace {
ProgramSettings programSettings;
ProgramSettings* installedSettings = nullptr;
} // namespace

ProgramSettings& Settings()
{
    return installedSettings ? *installedSettings : programSettings;
}

void SetSettings(ProgramSettings* settings)
{
    installedSettings = settings;
}

} // namespace tv
