// The window's icons on Windows: the program's own, in the sizes the system
// asks for at the window's DPI (platform_differences.h). The taskbar, Alt+Tab and
// the title bar each take the size they show from the exe's icon (16, 20,
// 24, 32, 40, 48, 64 and 256 px, each drawn at its size), where one 32 px
// image would be scaled.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/platform_differences.h"
#include "platform/system/windows/windows_api.h"

namespace {

// The icon's resource number in glimbo.rc.
constexpr WORD PROGRAM_ICON = 1;

HICON small_icon = nullptr;
HICON large_icon = nullptr;

// The system's size for an icon (SM_CXSMICON, SM_CXICON) at the window's
// DPI, where Windows can say (10, from 1607); else the system's own.
int IconSide(HWND window, int metric)
{
    HMODULE user = GetModuleHandleW(L"user32.dll");
    using DpiOfWindow = UINT(WINAPI*)(HWND);
    using MetricForDpi = int(WINAPI*)(int, UINT);
    auto dpi_of_window = reinterpret_cast<DpiOfWindow>(
        reinterpret_cast<void (*)()>(user ? GetProcAddress(user, "GetDpiForWindow") : nullptr));
    auto metric_for_dpi = reinterpret_cast<MetricForDpi>(
        reinterpret_cast<void (*)()>(user ? GetProcAddress(user, "GetSystemMetricsForDpi") : nullptr));
    UINT dpi = dpi_of_window ? dpi_of_window(window) : 0;
    return dpi && metric_for_dpi ? metric_for_dpi(metric, dpi) : GetSystemMetrics(metric);
}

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
    HWND handle = info.info.win.window;
    HICON small = ProgramIcon(IconSide(handle, SM_CXSMICON), IconSide(handle, SM_CYSMICON));
    HICON large = ProgramIcon(IconSide(handle, SM_CXICON), IconSide(handle, SM_CYICON));
    if (!small || !large) {
        // A program without the icon resource (the tests) keeps SDL's.
        if (small)
            DestroyIcon(small);
        if (large)
            DestroyIcon(large);
        return false;
    }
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
