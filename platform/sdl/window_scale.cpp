// The picture's size and place in the window. On a large or scaled screen a
// 640 x 480 window is a stamp, and SDL's window surface does not scale, so
// the window is made 640s x 480s and the game's picture is copied into it
// scaled: at a whole factor every pixel a k x k block, nothing smoothed; at
// a factor that is not whole (a desktop at 150 %) each screen pixel the
// average of the picture under it, which is what drawing at the next whole
// factor and smoothing down gives, so every stroke keeps an even width. Only
// the rectangle being shown is scaled, so a slide's small copies stay cheap.
// The game itself still sees a 640 x 480 window on a screen s times smaller.
// In fullscreen the picture is at the largest whole factor the screen
// holds, in its middle, on black.
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/platform_differences.h"
#include "platform/sdl/sdl_window.h"
#include "platform/shared/window_image.h"
#include "platform/window.h"

namespace {

constexpr int32_t MAX_WINDOW_SCALE = 8;
// Scales are counted in 32nds: 640 and 480 times any of them are whole.
constexpr int32_t SCALE_UNIT = 32;
// Room left around the window for its frame and the desktop's panels.
constexpr int32_t SCREEN_MARGIN = 64;

// The windowed scale in 32nds, and the picture's place in the window
// surface (in the screen's pixels).
int32_t window_scale = SCALE_UNIT;
// GLIMBO_SCALE's, which the window keeps on every monitor; 0 for none.
int32_t asked_scale = 0;
SDL_Rect picture{0, 0, WINDOW_WIDTH, WINDOW_HEIGHT};

// GLIMBO_SCALE as a factor from 1 to 8 in 32nds (whole, or with a fraction
// such as 1.5 or 1.25), or 0 when it is unset or empty; any other value is
// ignored, with a warning.
int32_t AskedScale()
{
    const char* value = SDL_getenv("GLIMBO_SCALE");
    if (!value || !*value)
        return 0;
    char* end = nullptr;
    double asked = std::strtod(value, &end);
    if (*end == 0 && value[0] >= '0' && value[0] <= '9' && asked >= 1 && asked <= MAX_WINDOW_SCALE)
        return int32_t(asked * SCALE_UNIT);
    std::fprintf(stderr, "glimbo: GLIMBO_SCALE=\"%s\" ignored: the scale is a number from 1 to %d\n", value,
                 MAX_WINDOW_SCALE);
    return 0;
}

// The window's scale in 32nds: the largest whole factor whose window, with
// a margin as large as the desktop's scale, fits the usable part of the
// display, when that is at least the desktop's own scale; else the
// desktop's scale, or the fraction of it that fits; never below 1.
int32_t FittingScale(int32_t desktop, int display)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return std::max(desktop, SCALE_UNIT);
    // The frame and the panels are as much larger as the desktop's scale.
    int32_t margin = SCREEN_MARGIN * desktop / SCALE_UNIT;
    int32_t room =
        std::min((usable.w - margin) * SCALE_UNIT / WINDOW_WIDTH, (usable.h - margin) * SCALE_UNIT / WINDOW_HEIGHT);
    int32_t whole = std::clamp(room / SCALE_UNIT, 1, MAX_WINDOW_SCALE) * SCALE_UNIT;
    if (whole >= desktop)
        return whole;
    return std::clamp(room, SCALE_UNIT, desktop);
}

bool IsWhole(int32_t width)
{
    return width % WINDOW_WIDTH == 0;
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

uint8_t* SurfacePixel(SDL_Surface* surface, int32_t x, int32_t y)
{
    return static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch) +
        size_t(x) * surface->format->BytesPerPixel;
}

// The page rectangle as k x k blocks at the picture's place.
void CopyBlocks(SDL_Surface* surface, int32_t x, int32_t y, int32_t width, int32_t height)
{
    int32_t scale = picture.w / WINDOW_WIDTH;
    size_t row_bytes = size_t(width) * size_t(scale) * 4;
    static uint32_t table[WINDOW_COLOURS];
    bool direct = SurfacePalette(surface, table);
    for (int32_t row = y; row < y + height; row++) {
        uint8_t* target = SurfacePixel(surface, picture.x + x * scale, picture.y + row * scale);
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

// What one screen pixel of a scaled axis covers: the page pixel `first` and
// the next, `share` of 256 from the first.
struct Cover {
    int32_t first;
    int32_t share;
};

// Screen pixel `index` of an axis of `page` pixels shown `size` pixels long
// (size >= page): it covers [index, index + 1) * page / size of the page,
// which is at most two page pixels.
Cover CoverOf(int32_t index, int32_t page, int32_t size)
{
    int32_t start = index * page, end = start + page;
    int32_t first = start / size, boundary = (first + 1) * size;
    if (end <= boundary || first + 1 >= page)
        return Cover{first, 256};
    return Cover{first, ((boundary - start) * 256 + page / 2) / page};
}

// `share` of 256 of colour a, the rest of b, each channel rounded.
uint32_t Blend(uint32_t a, uint32_t b, int32_t share)
{
    uint32_t keep = uint32_t(share), rest = 256 - keep;
    uint32_t red_blue = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * rest + 0x800080) >> 8) & 0xFF00FF;
    uint32_t green = (((a & 0xFF00) * keep + (b & 0xFF00) * rest + 0x8000) >> 8) & 0xFF00;
    return red_blue | green;
}

// What each screen column of the picture covers, kept for its width.
const Cover* ColumnCovers()
{
    static Cover covers[WINDOW_WIDTH * MAX_WINDOW_SCALE];
    static int32_t covers_width = 0;
    if (covers_width != picture.w) {
        for (int32_t column = 0; column < picture.w; column++)
            covers[column] = CoverOf(column, WINDOW_WIDTH, picture.w);
        covers_width = picture.w;
    }
    return covers;
}

// The screen pixels that show any of the page rectangle, each the average
// of the page under it: the two page rows under a screen row mixed first,
// then the two columns under each screen column.
void CopySmoothed(SDL_Surface* surface, int32_t x, int32_t y, int32_t width, int32_t height)
{
    int32_t left = x * picture.w / WINDOW_WIDTH;
    int32_t right = std::min(std::min(picture.w, surface->w - picture.x),
                             ((x + width) * picture.w + WINDOW_WIDTH - 1) / WINDOW_WIDTH);
    int32_t top = y * picture.h / WINDOW_HEIGHT;
    int32_t bottom = std::min(std::min(picture.h, surface->h - picture.y),
                              ((y + height) * picture.h + WINDOW_HEIGHT - 1) / WINDOW_HEIGHT);
    if (right <= left || bottom <= top)
        return;
    const Cover* across = ColumnCovers();
    int32_t page_left = across[left].first;
    int32_t page_width = std::min(WINDOW_WIDTH, across[right - 1].first + 2) - page_left;
    static uint32_t upper[WINDOW_WIDTH], lower[WINDOW_WIDTH], line[WINDOW_WIDTH * MAX_WINDOW_SCALE];
    for (int32_t row = top; row < bottom; row++) {
        Cover down = CoverOf(row, WINDOW_HEIGHT, picture.h);
        WindowRowColours(page_left, down.first, page_width, upper);
        if (down.share < 256) {
            WindowRowColours(page_left, down.first + 1, page_width, lower);
            for (int32_t i = 0; i < page_width; i++)
                upper[i] = Blend(upper[i], lower[i], down.share);
        }
        for (int32_t column = left; column < right; column++) {
            int32_t at = across[column].first - page_left;
            line[column - left] = Blend(upper[at], upper[std::min(at + 1, page_width - 1)], across[column].share);
        }
        ConvertRgbRow(line, right - left, surface, SurfacePixel(surface, picture.x + left, picture.y + row));
    }
}

}  // namespace

void ChooseWindowScale()
{
    asked_scale = AskedScale();
    window_scale = asked_scale ? asked_scale : FittingScale(DesktopScale(), 0);
    picture = SDL_Rect{0, 0, WindowWidth(), WindowHeight()};
}

bool ChangeWindowScale(int32_t desktop_scale, int display)
{
    int32_t scale = asked_scale ? asked_scale : FittingScale(desktop_scale, display);
    if (scale == window_scale)
        return false;
    window_scale = scale;
    return true;
}

int32_t WindowWidth()
{
    return WINDOW_WIDTH * window_scale / SCALE_UNIT;
}

int32_t WindowHeight()
{
    return WINDOW_HEIGHT * window_scale / SCALE_UNIT;
}

int32_t ScreenPixelsOf(int32_t page)
{
    return page * window_scale / SCALE_UNIT;
}

int32_t PagePixelsOf(int32_t screen)
{
    return screen * SCALE_UNIT / window_scale;
}

void PlacePicture(bool fullscreen, int32_t surface_width, int32_t surface_height)
{
    if (!fullscreen) {
        picture = SDL_Rect{0, 0, WindowWidth(), WindowHeight()};
        return;
    }
    int32_t scale =
        std::clamp(std::min(surface_width / WINDOW_WIDTH, surface_height / WINDOW_HEIGHT), 1, MAX_WINDOW_SCALE);
    picture = SDL_Rect{std::max(0, (surface_width - WINDOW_WIDTH * scale) / 2),
                       std::max(0, (surface_height - WINDOW_HEIGHT * scale) / 2), WINDOW_WIDTH * scale,
                       WINDOW_HEIGHT * scale};
}

int32_t PageXOf(int32_t screen_x)
{
    // Floor division: a pointer just left of or above the picture is outside.
    int64_t scaled = int64_t(screen_x - picture.x) * WINDOW_WIDTH;
    return int32_t(scaled >= 0 ? scaled / picture.w : -((-scaled + picture.w - 1) / picture.w));
}

int32_t PageYOf(int32_t screen_y)
{
    int64_t scaled = int64_t(screen_y - picture.y) * WINDOW_HEIGHT;
    return int32_t(scaled >= 0 ? scaled / picture.h : -((-scaled + picture.h - 1) / picture.h));
}

SDL_Rect ScreenRectOf(int32_t x, int32_t y, int32_t width, int32_t height)
{
    int32_t left = x * picture.w / WINDOW_WIDTH, top = y * picture.h / WINDOW_HEIGHT;
    int32_t right = ((x + width) * picture.w + WINDOW_WIDTH - 1) / WINDOW_WIDTH;
    int32_t bottom = ((y + height) * picture.h + WINDOW_HEIGHT - 1) / WINDOW_HEIGHT;
    return SDL_Rect{picture.x + left, picture.y + top, right - left, bottom - top};
}

void VisiblePage(const SDL_Surface* surface, int32_t& width, int32_t& height)
{
    // Whole blocks only where they are whole; a smoothed picture also shows
    // the page pixels the surface cuts through (CopySmoothed stops at its edge).
    int32_t round_up_x = IsWhole(picture.w) ? 0 : picture.w - 1;
    int32_t round_up_y = IsWhole(picture.w) ? 0 : picture.h - 1;
    width = std::min(WINDOW_WIDTH, int32_t((int64_t(surface->w - picture.x) * WINDOW_WIDTH + round_up_x) / picture.w));
    height =
        std::min(WINDOW_HEIGHT, int32_t((int64_t(surface->h - picture.y) * WINDOW_HEIGHT + round_up_y) / picture.h));
}

void CopyScaledRect(SDL_Surface* surface, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (IsWhole(picture.w))
        CopyBlocks(surface, x, y, width, height);
    else
        CopySmoothed(surface, x, y, width, height);
}

bool PictureScaled()
{
    return picture.w != WINDOW_WIDTH || picture.x != 0 || picture.y != 0;
}
