// How the game meets the ends that come from outside it on Windows. A
// program of the window system receives no signals; the end of the player's
// session (logging off, shutting Windows down) comes to the window as
// WM_QUERYENDSESSION and then WM_ENDSESSION, and ends the game within a
// second, whatever box is open: every save is a whole-file replace, so an
// end at any moment loses nothing, and a temporary file it leaves behind is
// removed at the next start.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/platform_differences.h"
#include "platform/system/windows/windows_api.h"

namespace {

// How long the game waits, once it has answered the end of the session, to
// be ended by the one who ends the session before it ends itself.
constexpr DWORD END_OF_SESSION_GRACE_MS = 1000;

WNDPROC sdl_window_procedure = nullptr;

// Answers every message sent to the game's windows (each of them is told
// that the session ends) until `milliseconds` have passed; nothing else of
// the game runs meanwhile.
void AnswerSentMessagesFor(DWORD milliseconds)
{
    DWORD start = GetTickCount();
    for (DWORD waited = 0; waited < milliseconds; waited = GetTickCount() - start) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - waited, QS_SENDMESSAGE);
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

LRESULT CALLBACK WatchEndOfSession(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_QUERYENDSESSION)
        return TRUE;  // the game holds nothing that must be kept
    if (message == WM_ENDSESSION && wparam) {
        // The game's answers reach whoever ends the session before the game
        // ends: Wine's session end, told of a process that ended while its
        // windows' answers were still on their way, counted those answers
        // against the next program and waited for that one for good (a
        // second copy left running). It ends the game itself once it has
        // them, as Windows does; the game ends on its own a moment later.
        ReplyMessage(0);
        AnswerSentMessagesFor(END_OF_SESSION_GRACE_MS);
        TerminateProcess(GetCurrentProcess(), 0);
    }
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
    // Windows hands the former procedure back as the integer it keeps.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    sdl_window_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchEndOfSession)));
}
