// The clock of the SDL game: milliseconds of the system's monotonic clock
// since the game's first reading, and the local time.
#include "platform/clock.h"

#include <ctime>

#include "platform/sdl/sdl_clock.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/browser/host.h"
#endif

namespace {

constexpr int64_t NS_PER_MS = 1000000;

// The reading 0 is the moment of the first reading, so that the count wraps
// only after the game has run for 24 days, whenever the system started.
int64_t ClockOrigin()
{
    static const int64_t origin = MonotonicNs();
    return origin;
}

int64_t ReadingAt(int64_t ns)
{
    return (ns - ClockOrigin()) / NS_PER_MS;
}

}  // namespace

int64_t MonotonicNs()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int64_t ReadingDueNs(int32_t milliseconds)
{
    // A reading r stands for the millisecond that begins r ms after the origin.
    return ClockOrigin() + (ReadingAt(MonotonicNs()) + milliseconds) * NS_PER_MS;
}

int32_t ReadClock()
{
#ifdef __EMSCRIPTEN__
    BrowserHandOverNowAndThen();
#endif
    return int32_t(uint32_t(uint64_t(ReadingAt(MonotonicNs()))));
}

#ifndef _WIN32
// Windows has its own (platform/sdl/windows/local_time.cpp).
uint32_t TicksSinceMidnight()
{
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local;
    localtime_r(&now.tv_sec, &local);
    double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
    // The PC timer ran at 1193180 / 65536 ticks a second.
    return uint32_t(seconds * 1193180.0 / 65536.0);
}
#endif
