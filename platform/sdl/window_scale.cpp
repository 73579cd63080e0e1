// The window's whole-number scale k. On a large screen a 640 x 480 window is
// a stamp, and SDL's window surface does not scale, so the window is made
// 640k x 480k and every pixel of the game's picture is copied as a k x k
// block: nothing smoothed, and only the rectangle being shown is scaled, so
// a slide's small copies stay cheap. The game itself still sees a 640 x 480
// window on a screen k times smaller.
#include <SDL.h>
#include <cstdio>
#include <cstring>

#include "platform/sdl/platform_differences.h"
#include "platform/sdl/sdl_window.h"
#include "platform/shared/window_image.h"
#include "platform/window.h"

namespace {

constexpr int32_t MAX_WINDOW_SCALE = 8;
// Room left around the window for its frame and the desktop's panels.
constexpr int32_t SCREEN_MARGIN = 64;

int32_t window_scale = 1;

// GLIMBO_SCALE as a whole number from 1 to 8, or 0 when it is unset or empty;
// any other value is ignored, with a warning.
int32_t AskedScale()
{
    const char* value = SDL_getenv("GLIMBO_SCALE");
    if (!value || !*value)
        return 0;
    if (std::strlen(value) == 1 && value[0] >= '1' && value[0] <= '0' + MAX_WINDOW_SCALE)
        return value[0] - '0';
    std::fprintf(stderr, "glimbo: GLIMBO_SCALE=\"%s\" ignored: the scale is a whole number from 1 to %d\n", value,
                 MAX_WINDOW_SCALE);
    return 0;
}

// The largest k whose window, with a margin, fits the usable part of the
// first screen.
int32_t FittingScale()
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return 1;
    int32_t scale = 1;
    while (scale < MAX_WINDOW_SCALE && WINDOW_WIDTH * (scale + 1) + SCREEN_MARGIN <= usable.w &&
           WINDOW_HEIGHT * (scale + 1) + SCREEN_MARGIN <= usable.h)
        scale++;
    return scale;
}

// The window's row `row` from column x, `width` pixels looked up in `table`,
// each repeated `scale` times.
void WidenRow(const uint32_t* table, int32_t x, int32_t row, int32_t width, int32_t scale, uint32_t* target)
{
    uint32_t colours[WINDOW_WIDTH];
    WindowRowThrough(table, x, row, width, colours);
    for (int32_t i = 0; i < width; i++)
        for (int32_t j = 0; j < scale; j++)
            *target++ = colours[i];
}

}  // namespace

void ChooseWindowScale()
{
    int32_t asked = AskedScale();
    window_scale = asked ? asked : FittingScale();
}

int32_t SdlWindowScale()
{
    return window_scale;
}

int32_t WindowUnitsOf(int32_t physical)
{
    // Floor division: a pointer just left of or above the window is outside.
    return physical >= 0 ? physical / window_scale : -((-physical + window_scale - 1) / window_scale);
}

void CopyScaledRect(SDL_Surface* surface, int32_t x, int32_t y, int32_t width, int32_t height)
{
    int32_t scale = window_scale;
    size_t row_bytes = size_t(width) * size_t(scale) * 4;
    static uint32_t table[WINDOW_COLOURS];
    bool direct = SurfacePalette(surface, table);
    for (int32_t row = y; row < y + height; row++) {
        uint8_t* target = static_cast<uint8_t*>(surface->pixels) + size_t(row * scale) * size_t(surface->pitch) +
            size_t(x * scale) * surface->format->BytesPerPixel;
        if (direct) {
            uint32_t* first = reinterpret_cast<uint32_t*>(target);
            WidenRow(table, x, row, width, scale, first);
            for (int32_t copy = 1; copy < scale; copy++)
                std::memcpy(target + size_t(copy) * size_t(surface->pitch), first, row_bytes);
            continue;
        }
        // A display of fewer bits a pixel.
        static uint32_t wide_row[WINDOW_WIDTH * MAX_WINDOW_SCALE];
        int32_t count = 0;
        WidenRow(WindowPalette(count), x, row, width, scale, wide_row);
        for (int32_t copy = 0; copy < scale; copy++)
            ConvertRgbRow(wide_row, width * scale, surface, target + size_t(copy) * size_t(surface->pitch));
    }
}
