// The desktop's own scale on Windows: the monitor's DPI over 96. The game
// is aware of each monitor's DPI (its manifest), so Windows never stretches
// its window; the window follows its monitor's DPI itself.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/platform_differences.h"
#include "platform/system/windows/windows_api.h"

namespace {

constexpr int32_t UNSCALED = 32;
constexpr int UNSCALED_DPI = 96;

// A DPI in 32nds of a factor, rounded down (120 is 1.25, 144 is 1.5); 0
// for none.
int32_t ScaleOfDpi(int dpi)
{
    return dpi >= UNSCALED_DPI && dpi <= 8 * UNSCALED_DPI ? dpi * UNSCALED / UNSCALED_DPI : 0;
}

}  // namespace

int32_t DesktopScale()
{
    // The system's DPI, the primary monitor's, where the window opens.
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    int32_t scale = ScaleOfDpi(dpi);
    return scale ? scale : UNSCALED;
}

int32_t WindowDesktopScale(SDL_Window* window)
{
    // GetDpiForWindow where Windows has it (10, from 1607): the DPI of the
    // monitor the window is on, which changes as it moves (WM_DPICHANGED).
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
        return 0;
    HMODULE user = GetModuleHandleW(L"user32.dll");
    using DpiOfWindow = UINT(WINAPI*)(HWND);
    auto dpi_of_window = reinterpret_cast<DpiOfWindow>(
        reinterpret_cast<void (*)()>(user ? GetProcAddress(user, "GetDpiForWindow") : nullptr));
    return dpi_of_window ? ScaleOfDpi(int(dpi_of_window(info.info.win.window))) : 0;
}
