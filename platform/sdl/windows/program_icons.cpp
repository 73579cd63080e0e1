// The window's icons on Windows: the program's own, in the sizes the system
// asks for (platform_differences.h). The taskbar, Alt+Tab and the title bar each
// take the size they show from the exe's icon (16, 32, 48 and 256 px),
// where one 32 px image would be scaled.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/platform_differences.h"
#include "platform/system/windows/windows_api.h"

namespace {

// The icon's resource number in glimbo.rc.
constexpr WORD PROGRAM_ICON = 1;

HICON small_icon = nullptr;
HICON large_icon = nullptr;

HICON ProgramIcon(int width, int height)
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(PROGRAM_ICON), IMAGE_ICON, width,
                                         height, LR_DEFAULTCOLOR));
}

}  // namespace

bool SetProgramIcons(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
        return false;
    HICON small = ProgramIcon(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    HICON large = ProgramIcon(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    if (!small || !large) {
        // A program without the icon resource (the tests) keeps SDL's.
        if (small)
            DestroyIcon(small);
        if (large)
            DestroyIcon(large);
        return false;
    }
    HWND handle = info.info.win.window;
    SendMessageW(handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    SendMessageW(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    // The window holds the new ones now; the ones it held before are freed.
    if (small_icon)
        DestroyIcon(small_icon);
    if (large_icon)
        DestroyIcon(large_icon);
    small_icon = small;
    large_icon = large;
    return true;
}
