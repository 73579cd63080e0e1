// The desktop's own scale on Linux: on X11, the Xft.dpi of the X server's
// resource database (the setting a scaled desktop gives every program, as
// `xrdb -query` shows it) over 96. Xlib is the one SDL itself loads; it is
// looked up at run time so that the game links no more than SDL.
#include <SDL.h>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/platform_differences.h"

namespace {

constexpr int32_t UNSCALED = 32;
constexpr double UNSCALED_DPI = 96;

// The value of Xft.dpi in a resource database's text, or 0.
double XftDpiOf(const char* resources)
{
    const char* name = "Xft.dpi:";
    for (const char* line = resources; line && *line;) {
        if (!std::strncmp(line, name, std::strlen(name)))
            return std::strtod(line + std::strlen(name), nullptr);
        line = std::strchr(line, '\n');
        if (line)
            line++;
    }
    return 0;
}

}  // namespace

int32_t DesktopScale()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return UNSCALED;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib)
        return UNSCALED;
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using ResourceString = char* (*)(void*);
    auto open_display = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(xlib, "XOpenDisplay"));
    auto close_display = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(xlib, "XCloseDisplay"));
    auto resource_string = reinterpret_cast<ResourceString>(SDL_LoadFunction(xlib, "XResourceManagerString"));
    double dpi = 0;
    if (open_display && close_display && resource_string) {
        if (void* display = open_display(nullptr)) {
            dpi = XftDpiOf(resource_string(display));
            close_display(display);
        }
    }
    SDL_UnloadObject(xlib);
    // Counted in 32nds, rounded down: 120 dpi is 1.25, 144 is 1.5.
    if (dpi < UNSCALED_DPI || dpi > 8 * UNSCALED_DPI)
        return UNSCALED;
    return int32_t(dpi * UNSCALED / UNSCALED_DPI);
}

int32_t WindowDesktopScale(SDL_Window*)
{
    // Xft.dpi is one for the whole desktop.
    return 0;
}
