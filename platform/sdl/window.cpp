// The game window on SDL: its content is our own 640 x 480 image, and each
// copy into it goes straight to the screen through the window surface.
#include "platform/window.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/sdl/error_box.h"
#include "platform/sdl/platform_differences.h"
#include "platform/sdl/sdl_window.h"
#include "platform/shared/window_image.h"

namespace {

SDL_Window* game_window = nullptr;
bool window_system_started = false;
bool on_wayland = false;
SDL_Surface* window_surface = nullptr;
// Whether the window is in fullscreen, by the player's choice.
bool fullscreen = false;

// Where the game last asked for its window (in its own pixels), and whether
// the window still waits for its frame to be known to be put there.
int32_t asked_x = 0, asked_y = 0;
bool frame_awaited = false;

// The frame a window manager put around the window; all 0 without one.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

WindowFrame FrameOfWindow()
{
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(game_window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        frame = WindowFrame{};
    return frame;
}

bool HasFrame(const WindowFrame& frame)
{
    return frame.top || frame.left || frame.bottom || frame.right;
}

// Puts the window where the game asked for it: a 640 x 480 window at
// (asked_x, asked_y) has its middle at a point, and the window, frame
// included, gets its middle there too; without a frame, that is the client
// area at (asked_x, asked_y) itself.
// The part of the screen the game centres on, in real pixels: the usable
// area of the first monitor (without the taskbar) where the platform centres
// on that, else the whole desktop of the first screen.
SDL_Rect ScreenArea()
{
    SDL_Rect area{0, 0, 0, 0};
    if (CentresOnUsableArea() && SDL_GetDisplayUsableBounds(0, &area) == 0)
        return area;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        area.w = mode.w;
        area.h = mode.h;
    }
    return area;
}

void PlaceWindow(const WindowFrame& frame)
{
    SDL_Rect area = ScreenArea();
    // Twice the frame's corner is twice the middle less the frame's size;
    // the division truncates as the game's own centring does.
    SDL_SetWindowPosition(game_window,
                          area.x + (2 * ScreenPixelsOf(asked_x) - frame.left - frame.right) / 2 + frame.left,
                          area.y + (2 * ScreenPixelsOf(asked_y) - frame.top - frame.bottom) / 2 + frame.top);
}

// GLIMBO_FULLSCREEN=1 starts the game in fullscreen; unset, empty or 0 in
// its window. Any other value is ignored, with a warning.
bool FullscreenAsked()
{
    const char* value = SDL_getenv("GLIMBO_FULLSCREEN");
    if (!value || !*value || !std::strcmp(value, "0"))
        return false;
    if (!std::strcmp(value, "1"))
        return true;
    std::fprintf(stderr, "glimbo: GLIMBO_FULLSCREEN=\"%s\" ignored: it is 1 for fullscreen or 0\n", value);
    return false;
}

SDL_Surface* WindowSurface()
{
    if (window_surface || !game_window)
        return window_surface;
    window_surface = SDL_GetWindowSurface(game_window);
    if (!window_surface)
        return nullptr;
    PlacePicture(fullscreen, window_surface->w, window_surface->h);
    if (fullscreen) {
        // The screen around the picture is black, and the picture is
        // whole in the new surface before any part of it is shown again.
        SDL_FillRect(window_surface, nullptr, SDL_MapRGB(window_surface->format, 0, 0, 0));
        int32_t width = 0, height = 0;
        VisiblePage(window_surface, width, height);
        if (width > 0 && height > 0)
            CopyScaledRect(window_surface, 0, 0, width, height);
        if (SDL_UpdateWindowSurface(game_window) != 0)
            window_surface = nullptr;
    }
    return window_surface;
}

}  // namespace

void PresentWindowRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    SDL_Surface* surface = WindowSurface();
    if (!surface)
        return;
    int32_t visible_width = 0, visible_height = 0;
    VisiblePage(surface, visible_width, visible_height);
    int32_t right = std::min(x + width, visible_width);
    int32_t bottom = std::min(y + height, visible_height);
    if (right <= x || bottom <= y)
        return;
    uint8_t* target = static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch) +
        size_t(x) * surface->format->BytesPerPixel;
    static uint32_t table[WINDOW_COLOURS];
    if (PictureScaled()) {
        CopyScaledRect(surface, x, y, right - x, bottom - y);
    } else if (SurfacePalette(surface, table)) {
        // The window's pixels go straight into the surface's rows, each
        // index as the surface's own value of its colour.
        for (int32_t row = y; row < bottom; row++) {
            WindowRowThrough(table, x, row, right - x, reinterpret_cast<uint32_t*>(target));
            target += surface->pitch;
        }
    } else {
        // A display of fewer bits a pixel.
        uint32_t line[WINDOW_WIDTH];
        for (int32_t row = y; row < bottom; row++) {
            WindowRowColours(x, row, right - x, line);
            ConvertRgbRow(line, right - x, surface, target);
            target += surface->pitch;
        }
    }
    SDL_Rect rect = ScreenRectOf(x, y, right - x, bottom - y);
    SDL_Rect whole{0, 0, surface->w, surface->h};
    // The surface is fetched again when the window changed under it.
    if (SDL_IntersectRect(&rect, &whole, &rect) && SDL_UpdateWindowSurfaceRects(game_window, &rect, 1) != 0)
        ForgetWindowSurface();
}

void ConvertRgbRow(const uint32_t* colours, int32_t count, SDL_Surface* surface, uint8_t* target)
{
    SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_RGB888, colours, count * 4, surface->format->format, target,
                      surface->pitch);
}

bool SurfacePalette(const SDL_Surface* surface, uint32_t* table)
{
    if (surface->format->BytesPerPixel != 4)
        return false;
    int32_t count = 0;
    const RGBValue* palette = WindowPalette(count);
    for (int32_t i = 0; i < count; i++)
        table[i] = SDL_MapRGB(surface->format, Uint8(palette[i] >> 16), Uint8(palette[i] >> 8), Uint8(palette[i]));
    return true;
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

void ShowWindowChange()
{
    // A Wayland compositor shows a new state of the window (its activation,
    // the frame drawn for it) only with the window's next picture, and the
    // game may draw nothing for a long time: the same picture is shown again.
    if (on_wayland && game_window)
        PresentWindowRect(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
}

namespace {
constexpr int DISPLAY_ATTEMPTS = 10;
constexpr Uint32 DISPLAY_RETRY_MS = 50;

// Plain images (X11's shared-memory ones, Windows' bitmaps): a small
// rectangle reaches the screen at once and nothing waits for the display's
// refresh. A window system that has none (Wayland, the console's KMSDRM)
// gets the window surface drawn through SDL's renderer instead; SDL makes
// that choice once, at the first window surface.
void UsePlainImagesWherePossible()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    on_wayland = driver && !std::strcmp(driver, "wayland");
    if (on_wayland || (driver && !std::strcmp(driver, "KMSDRM")))
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    else
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

bool StartWindowSystem(std::string& reason)
{
    ShareOneHeap();
    CatchEndSignals();
    PassOverLateWakeups();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool from_environment = WindowSystemFromEnvironment() && !asked;
    if (from_environment && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        reason = "cannot open the display: no window system is running (DISPLAY is not set)";
        return false;
    }
    // With only an X display to go to, SDL is sent there alone (its other
    // drivers would complain on stderr or draw nowhere), and a busy X server,
    // which turns a new connection away for a moment when its queue of them
    // is full (EAGAIN), is asked again for half a second before the game
    // gives up.
    const bool only_x11 = from_environment && SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY");
    for (int attempt = 1;; attempt++) {
        // Set on every attempt: SDL_Quit forgets all hints.
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // SDL would turn SIGTERM and SIGINT into a close request, which an
        // open box rightly ignores.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (only_x11)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
        if (only_x11)
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!started) {
            reason = std::string("cannot open the display: ") + SDL_GetError();
        } else {
            // Without a display SDL falls back on drivers that draw nowhere;
            // a game that nobody can see is no use, unless such a driver was
            // asked for.
            const char* driver = SDL_GetCurrentVideoDriver();
            if (!driver || !(!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) ||
                (asked && !std::strcmp(asked, driver)))
                break;
            SDL_Quit();
        }
        if (only_x11 || started) {
            const char* display = SDL_getenv("DISPLAY");
            reason = std::string("cannot open the display") + (display ? std::string(" ") + display : "") +
                ": no window system answers";
        }
        if (!only_x11 || attempt == DISPLAY_ATTEMPTS)
            return false;
        SDL_Delay(DISPLAY_RETRY_MS);
    }
    UsePlainImagesWherePossible();
    ChooseWindowScale();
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
    SDL_Rect area = window_system_started ? ScreenArea() : SDL_Rect{0, 0, 0, 0};
    if (area.w > 0 && area.h > 0) {
        // The screen as the game sees it, in its own (scaled) pixels.
        width = PagePixelsOf(area.w);
        height = PagePixelsOf(area.h);
    } else {
        width = WINDOW_WIDTH;
        height = WINDOW_HEIGHT;
    }
}

bool OpenGameWindow(const std::string& title, int32_t x, int32_t y, std::string& reason)
{
    ResetWindowImage();
    SDL_Rect area = ScreenArea();
    game_window = SDL_CreateWindow(title.c_str(), area.x + ScreenPixelsOf(x), area.y + ScreenPixelsOf(y), WindowWidth(),
                                   WindowHeight(), SDL_WINDOW_SHOWN);
    if (!game_window) {
        reason = std::string("cannot open the game window: ") + SDL_GetError();
        return false;
    }
    // A window manager puts its frame where the game asked for the client
    // area; once the window is mapped the frame may be known, or else it is
    // when the window manager says so (SettleWindowFrame).
    asked_x = x;
    asked_y = y;
    frame_awaited = true;
    SettleWindowFrame();
    // The layout's text for each key comes as text input, which the key
    // messages carry (platform/sdl/messages.cpp).
    SDL_StartTextInput();
    FollowEndOfSession(game_window);
    fullscreen = false;
    if (FullscreenAsked())
        SwitchFullscreen();
    return true;
}

void SwitchFullscreen()
{
    if (!game_window)
        return;
    // SDL keeps the window's size and place on the desktop, and gives them
    // back when it leaves fullscreen.
    if (SDL_SetWindowFullscreen(game_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return;
    fullscreen = !fullscreen;
    ForgetWindowSurface();
}

void FollowDesktopScale()
{
    if (!game_window || fullscreen)
        return;
    int32_t desktop = WindowDesktopScale(game_window);
    int display = SDL_GetWindowDisplayIndex(game_window);
    if (!desktop || !ChangeWindowScale(desktop, display < 0 ? 0 : display))
        return;
    SDL_SetWindowSize(game_window, WindowWidth(), WindowHeight());
    ForgetWindowSurface();
    // The title bar's and the taskbar's icons in the sizes of the new DPI.
    SetProgramIcons(game_window);
}

void SettleWindowFrame()
{
    // A fullscreen window has no frame; the window is placed when it is back.
    if (!frame_awaited || !game_window || fullscreen)
        return;
    WindowFrame frame = FrameOfWindow();
    if (!HasFrame(frame))
        return;
    PlaceWindow(frame);
    frame_awaited = false;
}

void CloseGameWindow()
{
    if (game_window)
        SDL_DestroyWindow(game_window);
    game_window = nullptr;
    window_surface = nullptr;
    fullscreen = false;
}

void SetWindowTitle(const std::string& title)
{
    if (game_window)
        SDL_SetWindowTitle(game_window, title.c_str());
}

void MoveGameWindow(int32_t x, int32_t y)
{
    // The re-centring drag has nothing to move in fullscreen.
    if (fullscreen)
        return;
    asked_x = x;
    asked_y = y;
    if (game_window)
        PlaceWindow(FrameOfWindow());
}

void SetWindowIcon(const RGBValue* pixels)
{
    if (!game_window || SetProgramIcons(game_window))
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
        ShowErrorBox(title, text);
}
