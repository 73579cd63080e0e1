// The clock of the SDL game: SDL's millisecond count and the local time.
#include "platform/clock.h"

#include <SDL.h>
#include <ctime>
#ifdef __EMSCRIPTEN__
#include "platform/sdl/browser/host.h"
#endif

int32_t ReadClock()
{
#ifdef __EMSCRIPTEN__
    BrowserHandOverNowAndThen();
#endif
    return int32_t(SDL_GetTicks());
}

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
