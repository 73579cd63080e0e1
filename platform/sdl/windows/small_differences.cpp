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

int UpdateWindowRect(SDL_Window* window, SDL_Surface*, const SDL_Rect& rect)
{
    return SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

void ConvertRgbRow(const uint32_t* colours, int32_t count, SDL_Surface* surface, uint8_t* target)
{
    SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_RGB888, colours, count * 4, surface->format->format, target,
                      surface->pitch);
}

char PlayerPathSeparator()
{
    // The game writes its paths with '/'; a Windows player reads them with '\'.
    return '\\';
}

bool WaitForInput(int32_t milliseconds)
{
    return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

int32_t WaitEndsLateMs(int32_t)
{
    return 0;
}

void QuietSystemAudioLibrary()
{}
