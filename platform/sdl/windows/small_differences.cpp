// The SDL backend's small parts on Windows (platform/sdl/platform_differences.h).
#include "platform/front/device.h"
#include "platform/sdl/platform_differences.h"

void CatchEndSignals()
{
    // A program of the window system receives no signals; the end of the
    // session comes to the window (FollowEndOfSession).
}

void PassOverLateWakeups()
{}

void ShareOneHeap()
{}

void ReturnFreeHeap()
{}

bool WindowSystemFromEnvironment()
{
    // Windows has one window system of its own; a DISPLAY there (which Wine
    // passes on) says nothing to the game.
    return false;
}

bool CentresOnUsableArea()
{
    return true;
}

char PlayerPathSeparator()
{
    // The game writes its paths with '/'; a Windows player reads them with '\'.
    return '\\';
}

int32_t WaitEndsLateMs(int32_t)
{
    return 0;
}

void QuietSystemAudioLibrary()
{}
