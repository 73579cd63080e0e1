// The SDL backend's small parts in the browser (platform/sdl/platform_parts.h):
// the page's side of each is in platform/sdl/browser/host.cpp.
#include "platform/sdl/platform_parts.h"

#include "platform/sdl/browser/host.h"

void CatchEndSignals()
{}

void FollowEndOfSession(SDL_Window*)
{}

void PassOverLateWakeups()
{}

void ShareOneHeap()
{}

void ReturnFreeHeap()
{}

bool WindowSystemFromEnvironment()
{
    return false;
}

bool CentresOnUsableArea()
{
    return false;
}

int32_t FixedWindowScale()
{
    // The page scales the canvas, to whole device pixels and anew whenever
    // its window changes (web/index.html).
    return 1;
}

int UpdateWindowRect(SDL_Window* window, SDL_Surface* surface, const SDL_Rect& rect)
{
    return BrowserUpdateWindowSurface(window, surface, rect);
}

void ConvertRgbRow(const uint32_t*, int32_t, SDL_Surface*, uint8_t*)
{}

bool SetProgramIcons(SDL_Window*)
{
    return false;
}

void TellGameEnded()
{
    BrowserGameEnded();
}

bool ShowErrorOnPage(const std::string& title, const std::string& text)
{
    // In place of the canvas, instead of an alert box.
    BrowserShowError(title, text);
    return true;
}

char PlayerPathSeparator()
{
    return '/';
}

bool WaitForInput(int32_t milliseconds)
{
    // SDL's own wait there polls every few milliseconds; the page wakes the
    // game only for input or at the end of the wait.
    return BrowserWaitForInput(milliseconds);
}

int32_t WaitEndsLateMs(int32_t)
{
    return 0;
}

void AfterClockReading()
{
    BrowserHandOverNowAndThen();
}

void KeepSavedFile(const std::string& path)
{
    // A save ends with its rename: the page keeps it only once it is stored.
    BrowserStoreSaves(path);
}

void ShowScreenKeyboard(bool open)
{
    BrowserSetTextEntryOpen(open);
}

void QuietSystemAudioLibrary()
{}

void ResetDeviceWarmUp()
{}

bool DeviceWarmedUp(int32_t, int32_t)
{
    return true;
}
