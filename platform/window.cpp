// The game window on SDL: its content is our own 640 x 480 image, and each
// copy into it goes straight to the screen through the window surface.
#include "platform/window.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/script.h"
#include "platform/script_internal.h"
#include "platform/window_internal.h"

// Null until OpenGameWindow succeeds without a scripted platform; the functions that use it test
// it first, so the rest of the window code also runs with no real window.
SDL_Window* game_window = nullptr;
bool window_system_started = false;

namespace {

// Pixels lie row by row, WINDOW_WIDTH to a row: (10, 2) is at index 2 * 640 + 10 = 1290. The
// vector is never resized, so the pointer from WindowPixels stays valid while its contents change.
std::vector<RGBValue> window_image(size_t(WINDOW_WIDTH) * WINDOW_HEIGHT, 0);
int64_t window_copy_count = 0;
int32_t window_x = 0;
int32_t window_y = 0;
SDL_Surface* window_surface = nullptr;

// Fetches the surface on first use and keeps it until ForgetWindowSurface or CloseGameWindow
// clears the pointer. The surface belongs to SDL and must not be freed here. Returns null while
// there is no window.
SDL_Surface* WindowSurface()
{
    if (!window_surface && game_window)
        window_surface = SDL_GetWindowSurface(game_window);
    return window_surface;
}

// Puts a rectangle of the window image on the screen.
void Present(int32_t x, int32_t y, int32_t width, int32_t height)
{
    SDL_Surface* surface = WindowSurface();
    if (!surface)
        return;
    // The surface can be smaller than the image, so the smaller of the two sets the limit: x = 480
    // and width = 80 on a surface 500 wide give right = 500, and 20 columns are copied.
    int32_t right = std::min(x + width, std::min(WINDOW_WIDTH, surface->w));
    int32_t bottom = std::min(y + height, std::min(WINDOW_HEIGHT, surface->h));
    if (right <= x || bottom <= y)
        return;
    const RGBValue* source = window_image.data() + size_t(y) * WINDOW_WIDTH + x;
    // The pitch is in bytes and may include padding after each row, so it cannot be replaced by
    // the width times the pixel size.
    uint8_t* target = static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch) +
                      size_t(x) * surface->format->BytesPerPixel;
    // Both formats keep red, green and blue in the same bits as the window image, so rows are
    // copied unconverted; other formats go through SDL_ConvertPixels.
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
    // A failed update drops the cached surface, so the next call fetches a new one. This rectangle
    // is not tried again here, but window_image still holds it.
    if (SDL_UpdateWindowSurfaceRects(game_window, &rect, 1) != 0)
        ForgetWindowSurface();
}

}  // namespace

void ForgetWindowSurface()
{
    window_surface = nullptr;
}

bool StartWindowSystem(std::string& reason)
{
    // SDL is not started here for a scripted platform, and window_system_started stays false, so
    // StopWindowSystem then has nothing to shut down.
    if (ScriptedPlatformActive())
        return true;
    // Plain shared-memory images: a small rectangle reaches the screen at
    // once and nothing waits for the display's refresh.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A driver named in SDL_VIDEODRIVER skips this test, which lets a run without a display be
    // asked for on purpose.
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
    // With "dummy" asked for and "dummy" in use the start goes on; with nothing asked for, the
    // same driver is refused.
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
        !(asked && !std::strcmp(asked, driver))) {
        // The started flag is not set yet, so SDL has to be shut down here; StopWindowSystem would
        // skip it.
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
    if (ScriptedPlatformActive()) {
        ScriptedScreenSize(width, height);
        return;
    }
    SDL_DisplayMode mode;
    // The desktop size of the first display is used; if it cannot be had, the window's own size
    // stands in, so both results are set either way.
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
    // Position, image and copy count are reset before the scripted test, so a scripted run also
    // starts from a black picture and a count of zero.
    window_x = x;
    window_y = y;
    std::fill(window_image.begin(), window_image.end(), 0);
    window_copy_count = 0;
    if (ScriptedPlatformActive())
        return true;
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
    // Destroying the window also frees its surface, so the cached pointer must be cleared with it
    // or Present would draw into freed memory after a reopening.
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
    window_x = x;
    window_y = y;
    if (game_window)
        SDL_SetWindowPosition(game_window, x, y);
}

// Gives the position last asked for through OpenGameWindow or MoveGameWindow, not one read back
// from the window system.
void GetWindowPosition(int32_t& x, int32_t& y)
{
    x = window_x;
    y = window_y;
}

void SetWindowIcon(const RGBValue* pixels)
{
    if (!game_window)
        return;
    // The SDL surface made below uses this array directly without copying it, so the array must
    // outlive the surface; SDL_FreeSurface leaves it alone.
    static RGBValue icon[32 * 32];
    // The top byte is alpha in ARGB8888 and must be full for the icon to be opaque: 0x00336699
    // becomes 0xFF336699.
    for (int i = 0; i < 32 * 32; i++)
        icon[i] = pixels[i] | 0xFF000000u;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon, 32, 32, 32, 32 * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        SDL_SetWindowIcon(game_window, surface);
        SDL_FreeSurface(surface);
    }
}

void CopyToWindow(const Surface* source, int32_t source_x, int32_t source_y, int32_t width, int32_t height,
                  int32_t x, int32_t y)
{
    if (!source || !source->pixels)
        return;
    // Clip to the window and to the source.
    if (x < 0) { width += x; source_x -= x; x = 0; }
    // Cutting the top moves the source start by the same amount: y = -5, height = 20, source_y = 0
    // become y = 0, height = 15, source_y = 5.
    if (y < 0) { height += y; source_y -= y; y = 0; }
    // A start left of the source shifts the target instead: source_x = -3, width = 10, x = 4
    // become 0, 7 and 7.
    if (source_x < 0) { width += source_x; x -= source_x; source_x = 0; }
    if (source_y < 0) { height += source_y; y -= source_y; source_y = 0; }
    // The far edges come after the near ones because they need the corrected starts. A rectangle
    // wholly outside ends with a width or height of zero or less and is dropped, uncounted.
    width = std::min({width, WINDOW_WIDTH - x, source->width - source_x});
    height = std::min({height, WINDOW_HEIGHT - y, source->height - source_y});
    if (width <= 0 || height <= 0)
        return;
    for (int32_t row = 0; row < height; row++)
        std::memcpy(window_image.data() + size_t(y + row) * WINDOW_WIDTH + x,
                    source->pixels + size_t(source_y + row) * size_t(source->width) + source_x,
                    size_t(width) * sizeof(RGBValue));
    window_copy_count++;
    if (game_window)
        Present(x, y, width, height);
    // Sent after the image and any real window are up to date, with the clipped rectangle, and
    // also when there is no SDL window.
    NotifyWindowCopy(x, y, width, height);
}

const RGBValue* WindowPixels()
{
    return window_image.data();
}

int64_t WindowCopyCount()
{
    return window_copy_count;
}

void ShowErrorText(const std::string& title, const std::string& text)
{
    // Printed before the box, which may fail or wait for the player, so the text is on stderr in
    // any case.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (window_system_started && !ScriptedPlatformActive())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), game_window);
}
