#include "platform/Clock.h"

#include <ctime>

namespace tv {

YearMonth CSystemClock::Now() const
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1};
}

namespace {
const CSystemClock systemClock;
const IClock* installedClock = nullptr;
} // namespace

const IClock& Clock()
{
    return installedClock ? *installedClock : systemClock;
}

void SetClock(const IClock* clock)
{
    installedClock = clock;
}

} // namespace tv
