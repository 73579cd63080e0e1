// The SDL backend's small parts on Linux (platform/sdl/platform_differences.h).
#include <cerrno>
#include <sys/resource.h>

#include "platform/front/device.h"
#include "platform/sdl/platform_differences.h"

bool WindowSystemFromEnvironment()
{
    return true;
}

bool CentresOnUsableArea()
{
    return false;
}

bool SetProgramIcons(SDL_Window*)
{
    return false;
}

char PlayerPathSeparator()
{
    return '/';
}

int32_t WaitEndsLateMs(int32_t milliseconds)
{
    // The kernel gives a poll's timeout a slack of 0.1 % of its length, or
    // 0.5 % when the process is niced; SDL's wait counts whole milliseconds
    // and may round the last one up.
    errno = 0;
    bool niced = getpriority(PRIO_PROCESS, 0) > 0 && errno == 0;
    return milliseconds / (niced ? 200 : 1000) + 1;
}

void FollowEndOfSession(SDL_Window*)
{}

void ResetDeviceWarmUp()
{}

bool DeviceWarmedUp(int32_t, int32_t)
{
    return true;
}
