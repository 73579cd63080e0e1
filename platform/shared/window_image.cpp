// The window's own image, its palette, and the clipping of copies into it.
#include "platform/shared/window_image.h"

#include <algorithm>
#include <vector>

#include "platform/window.h"

namespace {

std::vector<uint8_t> window_image(size_t(WINDOW_WIDTH) * WINDOW_HEIGHT, 0);
RGBValue window_palette[WINDOW_COLOURS] = {};
int32_t window_colours = 1;  // index 0 is black
int64_t window_copy_count = 0;
std::vector<RGBValue> rgb_view;
// Set by each change to the image, cleared once WindowPixels has rebuilt rgb_view.
bool rgb_view_stale = true;

// The window's index of a colour; a new colour is added while there is room,
// and once there is none the nearest is taken.
uint8_t WindowIndexOf(RGBValue colour)
{
    // Compares whole words, so callers pass colours with the top byte clear.
    for (int32_t i = 0; i < window_colours; i++)
        if (window_palette[i] == colour)
            return uint8_t(i);
    // Entries are only appended, so the indices already stored in the image keep their colours.
    if (window_colours < WINDOW_COLOURS) {
        window_palette[window_colours] = colour;
        return uint8_t(window_colours++);
    }
    // A best distance of -1 means no candidate yet; among equally near colours the lowest index
    // wins.
    int32_t best = 0, best_distance = -1;
    for (int32_t i = 0; i < window_colours; i++) {
        int32_t distance = 0;
        for (int32_t shift = 0; shift <= 16; shift += 8) {
            int32_t d = int32_t((window_palette[i] >> shift) & 255) - int32_t((colour >> shift) & 255);
            distance += d * d;
        }
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return uint8_t(best);
}

}  // namespace

void ResetWindowImage()
{
    // Image and palette are cleared together: index 0 everywhere reads as black only while entry 0
    // is black.
    std::fill(window_image.begin(), window_image.end(), 0);
    std::fill(window_palette, window_palette + WINDOW_COLOURS, 0);
    window_colours = 1;
    window_copy_count = 0;
    rgb_view_stale = true;
}

// Nothing is clipped here; the caller keeps the run inside the window, and `table` must cover each
// index the image holds.
void WindowRowThrough(const uint32_t* table, int32_t x, int32_t y, int32_t width, uint32_t* out)
{
    const uint8_t* in = window_image.data() + size_t(y) * WINDOW_WIDTH + size_t(x);
    for (int32_t i = 0; i < width; i++)
        out[i] = table[in[i]];
}

void WindowRowColours(int32_t x, int32_t y, int32_t width, uint32_t* out)
{
    WindowRowThrough(window_palette, x, y, width, out);
}

const RGBValue* WindowPalette(int32_t& count)
{
    count = window_colours;
    // This is the live array, so a later copy may add colours beyond the count given here.
    return window_palette;
}

const RGBValue* WindowPixels()
{
    if (rgb_view_stale) {
        rgb_view.resize(size_t(WINDOW_WIDTH) * WINDOW_HEIGHT);
        for (int32_t y = 0; y < WINDOW_HEIGHT; y++)
            WindowRowColours(0, y, WINDOW_WIDTH, rgb_view.data() + size_t(y) * WINDOW_WIDTH);
        rgb_view_stale = false;
    }
    return rgb_view.data();
}

int64_t WindowCopyCount()
{
    return window_copy_count;
}

void CopyToWindow(const Surface* source, int32_t source_x, int32_t source_y, int32_t width, int32_t height, int32_t x,
                  int32_t y)
{
    // A copy that is refused or clipped away entirely is neither counted nor presented.
    if (!source || !source->indices)
        return;
    if (!ClipCopyRect(x, y, width, height, source_x, source_y, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, source->width,
                      source->height))
        return;
    uint8_t to_window[SURFACE_COLOURS] = {};
    // All 16 slots are mapped before any pixel is copied, so each source palette colour in use
    // claims a window entry while there is room, even if no pixel shows it.
    for (int32_t i = 0; i < SURFACE_COLOURS; i++)
        to_window[i] = WindowIndexOf(source->palette[i < source->colours ? i : 0] & 0xFFFFFF);
    for (int32_t row = 0; row < height; row++) {
        const uint8_t* in = source->indices + size_t(source_y + row) * size_t(source->width) + size_t(source_x);
        uint8_t* out = window_image.data() + size_t(y + row) * WINDOW_WIDTH + size_t(x);
        for (int32_t column = 0; column < width; column++)
            out[column] = to_window[in[column] & (SURFACE_COLOURS - 1)];
    }
    // The state is brought up to date before presenting, so a backend that reads the image or the
    // count from there sees this copy included.
    window_copy_count++;
    rgb_view_stale = true;
    PresentWindowRect(x, y, width, height);
}
