// The clock of the real game: milliseconds of the system's monotonic clock
// since the game's first reading, and the local time.
#include "platform/clock.h"

#include <chrono>
#include <ctime>

#include "platform/front/device.h"
#include "platform/front/fine_clock.h"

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
    AfterClockReading();
    return int32_t(uint32_t(uint64_t(ReadingAt(MonotonicNs()))));
}

uint32_t TicksSinceMidnight()
{
    auto now = std::chrono::system_clock::now();
    std::time_t whole = std::chrono::system_clock::to_time_t(now);
    // Only the main thread asks for the local time.
    std::tm local = *std::localtime(&whole);
    auto fraction = now - std::chrono::system_clock::from_time_t(whole);
    double seconds =
        local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + std::chrono::duration<double>(fraction).count();
    // The PC timer ran at 1193180 / 65536 ticks a second.
    return uint32_t(seconds * 1193180.0 / 65536.0);
}
