// The game window on SDL: its content is our own 640 x 480 image, and each
// copy into it goes straight to the screen through the window surface.
#include "platform/window.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_window.h"
#include "platform/window_image.h"

namespace {

SDL_Window* game_window = nullptr;
bool window_system_started = false;
SDL_Surface* window_surface = nullptr;

SDL_Surface* WindowSurface()
{
    if (!window_surface && game_window)
        window_surface = SDL_GetWindowSurface(game_window);
    return window_surface;
}

}  // namespace

void PresentWindowRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    SDL_Surface* surface = WindowSurface();
    if (!surface)
        return;
    int32_t right = std::min(x + width, std::min(WINDOW_WIDTH, surface->w));
    int32_t bottom = std::min(y + height, std::min(WINDOW_HEIGHT, surface->h));
    if (right <= x || bottom <= y)
        return;
    const RGBValue* source = WindowPixels() + size_t(y) * WINDOW_WIDTH + x;
    uint8_t* target = static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch) +
                      size_t(x) * surface->format->BytesPerPixel;
    if (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
        surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        for (int32_t row = y; row < bottom; row++) {
            std::memcpy(target, source, size_t(right - x) * 4);
            source += WINDOW_WIDTH;
            target += surface->pitch;
        }
    } else {
        SDL_ConvertPixels(right - x, bottom - y, SDL_PIXELFORMAT_RGB888, source, WINDOW_WIDTH * 4,
                          surface->format->format, target, surface->pitch);
    }
    SDL_Rect rect{x, y, right - x, bottom - y};
    if (SDL_UpdateWindowSurfaceRects(game_window, &rect, 1) != 0)
        ForgetWindowSurface();
}

SDL_Window* SdlGameWindow()
{
    return game_window;
}

bool SdlWindowSystemStarted()
{
    return window_system_started;
}

void ForgetWindowSurface()
{
    window_surface = nullptr;
}

bool StartWindowSystem(std::string& reason)
{
    // Plain shared-memory images: a small rectangle reaches the screen at
    // once and nothing waits for the display's refresh.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        reason = "cannot open the display: no window system is running (DISPLAY is not set)";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        reason = std::string("cannot open the display: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back on drivers that draw nowhere; a game
    // that nobody can see is no use, unless such a driver was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
        !(asked && !std::strcmp(asked, driver))) {
        SDL_Quit();
        const char* display = SDL_getenv("DISPLAY");
        reason = std::string("cannot open the display") + (display ? std::string(" ") + display : "") +
                 ": no window system answers";
        return false;
    }
    window_system_started = true;
    return true;
}

void StopWindowSystem()
{
    if (window_system_started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    window_system_started = false;
}

void GetScreenSize(int32_t& width, int32_t& height)
{
    SDL_DisplayMode mode;
    if (window_system_started && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    } else {
        width = WINDOW_WIDTH;
        height = WINDOW_HEIGHT;
    }
}

bool OpenGameWindow(const std::string& title, int32_t x, int32_t y, std::string& reason)
{
    ResetWindowImage();
    game_window = SDL_CreateWindow(title.c_str(), x, y, WINDOW_WIDTH, WINDOW_HEIGHT, SDL_WINDOW_SHOWN);
    if (!game_window) {
        reason = std::string("cannot open the game window: ") + SDL_GetError();
        return false;
    }
    // Typed text comes with the key messages; no separate text input.
    SDL_StopTextInput();
    return true;
}

void CloseGameWindow()
{
    if (game_window)
        SDL_DestroyWindow(game_window);
    game_window = nullptr;
    window_surface = nullptr;
}

void SetWindowTitle(const std::string& title)
{
    if (game_window)
        SDL_SetWindowTitle(game_window, title.c_str());
}

void MoveGameWindow(int32_t x, int32_t y)
{
    if (game_window)
        SDL_SetWindowPosition(game_window, x, y);
}

void SetWindowIcon(const RGBValue* pixels)
{
    if (!game_window)
        return;
    static RGBValue icon[32 * 32];
    for (int i = 0; i < 32 * 32; i++)
        icon[i] = pixels[i] | 0xFF000000u;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon, 32, 32, 32, 32 * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        SDL_SetWindowIcon(game_window, surface);
        SDL_FreeSurface(surface);
    }
}

void ShowErrorText(const std::string& title, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (window_system_started)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), game_window);
}
