// Drawing on our own surfaces; no window system involved.
#include "platform/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

inline int32_t MonoPixel(const Surface* surface, int32_t x, int32_t y)
{
    // A row takes width / 8 whole bytes, so this addressing relies on widths that are multiples of
    // 8.
    const uint8_t* row = surface->bits + size_t(y) * size_t(surface->width / 8);
    // For x = 10 this takes byte 1 and shifts it right by 5, which brings the third bit from the
    // left down to bit 0.
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

inline void SetMonoPixel(Surface* surface, int32_t x, int32_t y, int32_t value)
{
    uint8_t* row = surface->bits + size_t(y) * size_t(surface->width / 8);
    // The same bit order as MonoPixel: x = 10 gives 0x80 >> 2 = 0x20 in byte 1, and the other
    // seven pixels of that byte keep their values.
    uint8_t mask = uint8_t(0x80 >> (x & 7));
    row[x >> 3] = value ? uint8_t(row[x >> 3] | mask) : uint8_t(row[x >> 3] & ~mask);
}

inline RGBValue Combine(RGBValue dest, RGBValue source, RasterOp rop)
{
    switch (rop) {
    case MERGEPAINT:
        // Inverting the source also sets its top byte, so the mask brings the result back to
        // 0x00RRGGBB. A white source leaves the destination as it was, a black one turns it white.
        return (dest | ~source) & 0xFFFFFF;
    case SRCAND:
        return dest & source;
    default:
        return source;
    }
}

// Squared distance of two colours, channel by channel.
int32_t ColourDistance(RGBValue a, RGBValue b)
{
    int32_t distance = 0;
    // Shifts 0, 8 and 16 pick blue, green and red. The largest sum is 3 * 255 * 255 = 195075, far
    // inside an int32_t.
    for (int32_t shift = 0; shift <= 16; shift += 8) {
        int32_t d = int32_t((a >> shift) & 255) - int32_t((b >> shift) & 255);
        distance += d * d;
    }
    return distance;
}

// For each index of the source's palette combined with each index of the
// destination's, the destination index of the result: a copy then works on
// bytes alone.
struct IndexTable {
    uint8_t result[SURFACE_COLOURS][SURFACE_COLOURS];
};

// Runs up to 256 palette searches once per copy, so that each pixel afterwards costs one lookup.
// Source columns from `count` on give index 0, which leaves every pair of 4-bit indices defined.
void FillIndexTable(IndexTable& table, const Surface* dest, const RGBValue* source_colours, int32_t count, RasterOp rop)
{
    for (int32_t d = 0; d < SURFACE_COLOURS; d++)
        for (int32_t c = 0; c < SURFACE_COLOURS; c++)
            table.result[d][c] =
                c < count ? SurfaceColourIndex(dest, Combine(dest->palette[d], source_colours[c], rop)) : 0;
}

inline uint8_t IndexAt(const Surface* surface, int32_t x, int32_t y)
{
    // The mask keeps the result within 0..15, so it can index a palette or an IndexTable row
    // whatever the stored byte holds.
    return uint8_t(surface->indices[size_t(y) * size_t(surface->width) + size_t(x)] & (SURFACE_COLOURS - 1));
}

}  // namespace

// Works on the caller's variables in place, and they are changed even when the result is false.
// With x = -3, width 10, source_x 0, a destination of columns 0..4 and a source 20 wide, the left
// cut gives x = 0, source_x = 3, width 7, and the last step takes min(7, 5, 17) = 5.
bool ClipCopyRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height, int32_t& source_x, int32_t& source_y,
                  int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t source_width, int32_t source_height)
{
    if (x < x1) {
        width -= x1 - x;
        source_x += x1 - x;
        x = x1;
    }
    if (y < y1) {
        height -= y1 - y;
        source_y += y1 - y;
        y = y1;
    }
    // A negative source start moves the destination right by the same amount. It can only increase
    // x, so the left cut made above still holds.
    if (source_x < 0) {
        width += source_x;
        x -= source_x;
        source_x = 0;
    }
    if (source_y < 0) {
        height += source_y;
        y -= source_y;
        source_y = 0;
    }
    // The far edges come last because they depend on the final x and source_x. A rectangle wholly
    // outside ends up with a width or height of zero or less, which the return turns into false.
    width = std::min({width, x2 - x, source_width - source_x});
    height = std::min({height, y2 - y, source_height - source_y});
    return width > 0 && height > 0;
}

namespace {

Surface* NewSurface(int32_t width, int32_t height, int32_t monochrome)
{
    // The values follow the field order of Surface: no pixels yet, an all-black palette with one
    // entry in use, black text on a white background, and a clip rectangle covering the whole
    // surface. The creator adds the pixel buffer, and DeleteSurface releases everything.
    return new Surface{width, height, monochrome, nullptr, nullptr, {}, 1, RGB(0, 0, 0), RGB(255, 255, 255),
                       0,     0,      width,      height};
}

}  // namespace

Surface* CreateColourSurface(int32_t width, int32_t height, const RGBValue* palette, int32_t colours)
{
    Surface* surface = NewSurface(width, height, 0);
    // At least one entry counts as in use, because SurfaceColourIndex starts its search from
    // palette[0]. With `colours` at 0 nothing is copied and that entry stays black.
    surface->colours = std::clamp(colours, 1, SURFACE_COLOURS);
    for (int32_t i = 0; i < colours && i < SURFACE_COLOURS; i++)
        surface->palette[i] = palette[i];
    surface->indices = static_cast<uint8_t*>(std::calloc(size_t(width) * size_t(height), 1));
    return surface;
}

RGBValue SurfacePixel(const Surface* surface, int32_t x, int32_t y)
{
    if (!surface || !surface->indices || x < 0 || y < 0 || x >= surface->width || y >= surface->height)
        return 0;
    return surface->palette[IndexAt(surface, x, y)];
}

uint8_t SurfaceColourIndex(const Surface* surface, RGBValue colour)
{
    colour &= 0xFFFFFF;
    int32_t best = 0, best_distance = ColourDistance(surface->palette[0], colour);
    // Stops at the first exact match, and the strict comparison below keeps the lowest index among
    // equally near colours.
    for (int32_t i = 1; i < surface->colours && best_distance > 0; i++) {
        int32_t distance = ColourDistance(surface->palette[i], colour);
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return uint8_t(best);
}

Surface* CreateMonochromeSurface(int32_t width, int32_t height)
{
    Surface* surface = NewSurface(width, height, 1);
    surface->bits = static_cast<uint8_t*>(std::calloc(size_t(width / 8) * size_t(height), 1));
    return surface;
}

void DeleteSurface(Surface* surface)
{
    if (!surface)
        return;
    // A surface normally has just one of the two buffers; free ignores the null one.
    std::free(surface->indices);
    std::free(surface->bits);
    delete surface;
}

void SetBitmapBits(Surface* surface, int32_t count, const uint8_t* bits)
{
    if (!surface || !surface->bits)
        return;
    size_t size = size_t(surface->width / 8) * size_t(surface->height);
    // Copies no more than the surface holds, and a negative count copies nothing.
    std::memcpy(surface->bits, bits, std::min(size, size_t(std::max(count, 0))));
}

void SelectClipRect(Surface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The first corner has to be set before the second, which is clamped from it. That keeps
    // clip_x1 <= clip_x2 and clip_y1 <= clip_y2, so a reversed rectangle becomes an empty one: x1
    // = 50, x2 = 20 on a width of 100 stores 50 and 50.
    surface->clip_x1 = std::clamp(x1, 0, surface->width);
    surface->clip_y1 = std::clamp(y1, 0, surface->height);
    surface->clip_x2 = std::clamp(x2, surface->clip_x1, surface->width);
    surface->clip_y2 = std::clamp(y2, surface->clip_y1, surface->height);
}

void SetTextColor(Surface* surface, RGBValue colour)
{
    // Read when a monochrome source is next copied onto this surface; pixels already drawn keep
    // their colour.
    surface->text_color = colour;
}

void SetBkColor(Surface* surface, RGBValue colour)
{
    surface->bk_color = colour;
}

void FillSolid(Surface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, RGBValue colour)
{
    if (!surface || !surface->indices)
        return;
    uint8_t index = SurfaceColourIndex(surface, colour);
    x1 = std::max(x1, surface->clip_x1);
    y1 = std::max(y1, surface->clip_y1);
    x2 = std::min(x2, surface->clip_x2);
    y2 = std::min(y2, surface->clip_y2);
    // A negative width would turn into a huge size_t in memset. An empty row range needs no such
    // test, as the loop then does not run.
    if (x2 <= x1)
        return;
    for (int32_t y = y1; y < y2; y++)
        std::memset(surface->indices + size_t(y) * size_t(surface->width) + x1, index, size_t(x2 - x1));
}

// Draws the line as a fill one pixel thick. The ends are sorted and the far one gets + 1 because
// FillSolid excludes it; a single point takes the first branch. Slanted lines draw nothing.
void DrawLine(Surface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, RGBValue colour)
{
    if (x1 == x2)
        FillSolid(surface, x1, std::min(y1, y2), x1 + 1, std::max(y1, y2) + 1, colour);
    else if (y1 == y2)
        FillSolid(surface, std::min(x1, x2), y1, std::max(x1, x2) + 1, y1 + 1, colour);
}

void BitBlt(Surface* dest, int32_t x, int32_t y, int32_t width, int32_t height, const Surface* source, int32_t source_x,
            int32_t source_y, RasterOp rop)
{
    if (!dest || !source)
        return;
    // From here on every coordinate lies inside both surfaces, so the loops below need no bounds
    // checks.
    if (!ClipCopyRect(x, y, width, height, source_x, source_y, dest->clip_x1, dest->clip_y1, dest->clip_x2,
                      dest->clip_y2, source->width, source->height))
        return;
    if (dest->monochrome) {
        // Only plain copies between monochrome surfaces are needed.
        if (!source->monochrome)
            return;
        for (int32_t row = 0; row < height; row++)
            for (int32_t column = 0; column < width; column++)
                SetMonoPixel(dest, x + column, y + row, MonoPixel(source, source_x + column, source_y + row));
        return;
    }
    if (!dest->indices)
        return;
    IndexTable table;
    if (source->monochrome) {
        // The order matches MonoPixel's result, which serves directly as the column of the table:
        // 0 picks the text colour, 1 the background colour.
        const RGBValue colours[2] = {dest->text_color, dest->bk_color};
        FillIndexTable(table, dest, colours, 2, rop);
        for (int32_t row = 0; row < height; row++) {
            uint8_t* out = dest->indices + size_t(y + row) * size_t(dest->width) + x;
            for (int32_t column = 0; column < width; column++)
                out[column] = table.result[out[column] & (SURFACE_COLOURS - 1)]
                                          [MonoPixel(source, source_x + column, source_y + row)];
        }
        return;
    }
    if (!source->indices)
        return;
    // Colour to colour; rows are walked in the order that keeps an
    // overlapping copy inside one surface correct. A plain copy between
    // surfaces of one palette moves the bytes as they are.
    bool same_palette = source->colours == dest->colours &&
        std::equal(source->palette, source->palette + source->colours, dest->palette);
    // In the plain case the table stays unfilled and must not be read.
    bool plain = rop == SRCCOPY && same_palette;
    if (!plain)
        FillIndexTable(table, dest, source->palette, source->colours, rop);
    // When a copy moves down within one surface, the bottom row goes first. Going from row 0 to
    // row 2 with height 5, row 2 is read before it is overwritten.
    bool upwards = source == dest && source_y < y;
    for (int32_t i = 0; i < height; i++) {
        int32_t row = upwards ? height - 1 - i : i;
        const uint8_t* in = source->indices + size_t(source_y + row) * size_t(source->width) + source_x;
        uint8_t* out = dest->indices + size_t(y + row) * size_t(dest->width) + x;
        if (plain) {
            // memmove, since source and destination may overlap within the same row when a copy
            // moves sideways.
            std::memmove(out, in, size_t(width));
            continue;
        }
        // The row is read whole before it is written, as an overlap needs.
        uint8_t line[4096];
        for (int32_t start = 0; start < width; start += int32_t(sizeof line)) {
            int32_t count = std::min(width - start, int32_t(sizeof line));
            std::memcpy(line, in + start, size_t(count));
            for (int32_t column = 0; column < count; column++)
                out[start + column] =
                    table.result[out[start + column] & (SURFACE_COLOURS - 1)][line[column] & (SURFACE_COLOURS - 1)];
        }
    }
}

void StretchBlt(Surface* dest, int32_t x, int32_t y, int32_t width, int32_t height, const Surface* source,
                int32_t source_x, int32_t source_y, int32_t source_width, int32_t source_height)
{
    if (!dest || !source || !dest->indices || !source->indices || width <= 0 || height <= 0 || source_width <= 0 ||
        source_height <= 0)
        return;
    uint8_t to_dest[SURFACE_COLOURS];
    // Source indices beyond the palette entries in use are treated as entry 0.
    for (int32_t i = 0; i < SURFACE_COLOURS; i++)
        to_dest[i] = SurfaceColourIndex(dest, i < source->colours ? source->palette[i] : source->palette[0]);
    // Take the source first, so that an overlapping destination cannot
    // disturb what is still to be read; outside the source counts as black.
    std::vector<uint8_t> copy(size_t(source_width) * size_t(source_height), SurfaceColourIndex(dest, 0));
    for (int32_t row = 0; row < source_height; row++)
        for (int32_t column = 0; column < source_width; column++) {
            int32_t sx = source_x + column, sy = source_y + row;
            if (sx >= 0 && sy >= 0 && sx < source->width && sy < source->height)
                copy[size_t(row) * size_t(source_width) + size_t(column)] = to_dest[IndexAt(source, sx, sy)];
        }
    for (int32_t row = 0; row < height; row++) {
        int32_t dy = y + row;
        // Clipping skips destination pixels one by one instead of shrinking the rectangle, so the
        // scale stays that of the full sizes.
        if (dy < dest->clip_y1 || dy >= dest->clip_y2)
            continue;
        // Truncation picks the source row: 2 rows stretched to 4 are read as 0, 0, 1, 1, and 6
        // shrunk to 3 as 0, 2, 4. The result stays below source_height because row < height; the
        // product must fit an int32_t.
        int32_t sy = row * source_height / height;
        for (int32_t column = 0; column < width; column++) {
            int32_t dx = x + column;
            if (dx < dest->clip_x1 || dx >= dest->clip_x2)
                continue;
            int32_t sx = column * source_width / width;
            dest->indices[size_t(dy) * size_t(dest->width) + size_t(dx)] =
                copy[size_t(sy) * size_t(source_width) + size_t(sx)];
        }
    }
}
