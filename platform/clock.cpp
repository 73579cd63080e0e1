/*
 * Supplies the time from the system, or from values set by the script while the scripted platform
 * is active.
 */
#include "platform/clock.h"

#include <SDL.h>
#include <ctime>

#include "platform/script.h"

namespace {
uint32_t scripted_ticks_since_midnight = 0;
}

void SetScriptedTicksSinceMidnight(uint32_t ticks)
{
    scripted_ticks_since_midnight = ticks;
}

int32_t ReadClock()
{
    if (ScriptedPlatformActive()) {
        int32_t now = VirtualClock();
        // Each scripted reading moves time on, so a loop that polls the clock makes progress.
        AdvanceVirtualClock(1);
        return now;
    }
    return int32_t(SDL_GetTicks());
}

uint32_t TicksSinceMidnight()
{
    if (ScriptedPlatformActive())
        return scripted_ticks_since_midnight;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local;
    localtime_r(&now.tv_sec, &local);
    // Noon is 43200 seconds, which gives 786520 ticks.
    double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
    // The PC timer ran at 1193180 / 65536 ticks a second.
    return uint32_t(seconds * 1193180.0 / 65536.0);
}
