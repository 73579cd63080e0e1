// How the game meets the ends that come from outside it on Windows. A
// program of the window system receives no signals; the end of the player's
// session (logging off, shutting Windows down) comes to the window as
// WM_QUERYENDSESSION and then WM_ENDSESSION, and ends the game at once,
// whatever box is open: every save is a whole-file replace, so an end at any
// moment loses nothing, and a temporary file it leaves behind is removed at
// the next start.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/platform_parts.h"
#include "platform/system/windows/windows_api.h"

namespace {

WNDPROC sdl_window_procedure = nullptr;

LRESULT CALLBACK WatchEndOfSession(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_QUERYENDSESSION)
        return TRUE;  // the game holds nothing that must be kept
    if (message == WM_ENDSESSION && wparam)
        TerminateProcess(GetCurrentProcess(), 0);
    return CallWindowProcW(sdl_window_procedure, window, message, wparam, lparam);
}

}  // namespace

void FollowEndOfSession(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
        return;
    HWND handle = info.info.win.window;
    sdl_window_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchEndOfSession)));
}
