/*
 * Reads the local calendar month from the system time and serves it through a process-wide hook
 * whose default is the system clock.
 */
#include "platform/Clock.h"

#include "platform/Hook.h"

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
    // tm_year counts years from 1900 and tm_mon months from 0, so both are shifted to give a full
    // year and a month in 1..12.
    return {local.tm_year + 1900, local.tm_mon + 1};
}

namespace {
const CSystemClock systemClock;
CHook<const IClock> clockHook(systemClock);
} // namespace

const IClock& Clock()
{
    return clockHook.Get();
}

void SetClock(const IClock* clock)
{
    clockHook.Set(clock);
}

} // namespace tv
