/*
 * Keeps the installed progress-window maker in a function-local static and makes windows with it,
 * or silent ones when none is installed.
 */
#include "platform/ProgressWindow.h"

namespace tv {

namespace {
ProgressWindowMaker& InstalledMaker()
{
    static ProgressWindowMaker maker;
    return maker;
}
} // namespace

std::unique_ptr<IProgressWindow> MakeProgressWindow()
{
    if (InstalledMaker())
        return InstalledMaker()();
    return std::make_unique<CSilentProgressWindow>();
}

void SetProgressWindowMaker(ProgressWindowMaker maker)
{
    InstalledMaker() = std::move(maker);
}

} // namespace tv
