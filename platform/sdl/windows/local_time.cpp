// The time of day on Windows, for the seed of the random generator.
#include "platform/clock.h"
#include "platform/system/windows/windows_api.h"

uint32_t TicksSinceMidnight()
{
    SYSTEMTIME local;
    GetLocalTime(&local);
    double seconds = local.wHour * 3600.0 + local.wMinute * 60.0 + local.wSecond + local.wMilliseconds / 1000.0;
    // The PC timer ran at 1193180 / 65536 ticks a second.
    return uint32_t(seconds * 1193180.0 / 65536.0);
}
