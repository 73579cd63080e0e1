// The SDL backend's small parts on Linux (platform/sdl/platform_parts.h).
#include "platform/sdl/platform_parts.h"

// Answers the shared backend's questions for Linux: presenting and waiting go straight to SDL, and
// the rest are fixed answers or empty bodies.
bool WindowSystemFromEnvironment()
{
    return true;
}

bool CentresOnUsableArea()
{
    return false;
}

int32_t FixedWindowScale()
{
    return 0;
}

int UpdateWindowRect(SDL_Window* window, SDL_Surface*, const SDL_Rect& rect)
{
    return SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

void TellGameEnded()
{}

bool ShowErrorOnPage(const std::string&, const std::string&)
{
    return false;
}

char PlayerPathSeparator()
{
    return '/';
}

bool WaitForInput(int32_t milliseconds)
{
    // With a null event SDL leaves what it found in the queue, for the caller to fetch.
    return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

void AfterClockReading()
{}

void KeepSavedFile(const std::string&)
{}

void ShowScreenKeyboard(bool)
{}

void FollowEndOfSession(SDL_Window*)
{}

void ResetDeviceWarmUp()
{}

bool DeviceWarmedUp(int32_t, int32_t)
{
    // True from the first call, so ResetDeviceWarmUp has no state to clear.
    return true;
}
