// Drawing on our own surfaces; no window system involved.
#include "platform/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

inline int32_t MonoPixel(const Surface* surface, int32_t x, int32_t y)
{
    const uint8_t* row = surface->bits + size_t(y) * size_t(surface->width / 8);
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

inline void SetMonoPixel(Surface* surface, int32_t x, int32_t y, int32_t value)
{
    uint8_t* row = surface->bits + size_t(y) * size_t(surface->width / 8);
    uint8_t mask = uint8_t(0x80 >> (x & 7));
    row[x >> 3] = value ? uint8_t(row[x >> 3] | mask) : uint8_t(row[x >> 3] & ~mask);
}

inline RGBValue Combine(RGBValue dest, RGBValue source, RasterOp rop)
{
    switch (rop) {
    case MERGEPAINT:
        return (dest | ~source) & 0xFFFFFF;
    case SRCAND:
        return dest & source;
    default:
        return source;
    }
}

}  // namespace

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
    width = std::min({width, x2 - x, source_width - source_x});
    height = std::min({height, y2 - y, source_height - source_y});
    return width > 0 && height > 0;
}

Surface* CreateColourSurface(int32_t width, int32_t height)
{
    Surface* surface =
        new Surface{width, height, 0, nullptr, nullptr, RGB(0, 0, 0), RGB(255, 255, 255), 0, 0, width, height};
    surface->pixels = static_cast<RGBValue*>(std::calloc(size_t(width) * size_t(height), sizeof(RGBValue)));
    return surface;
}

Surface* CreateMonochromeSurface(int32_t width, int32_t height)
{
    Surface* surface =
        new Surface{width, height, 1, nullptr, nullptr, RGB(0, 0, 0), RGB(255, 255, 255), 0, 0, width, height};
    surface->bits = static_cast<uint8_t*>(std::calloc(size_t(width / 8) * size_t(height), 1));
    return surface;
}

void DeleteSurface(Surface* surface)
{
    if (!surface)
        return;
    std::free(surface->pixels);
    std::free(surface->bits);
    delete surface;
}

void SetBitmapBits(Surface* surface, int32_t count, const uint8_t* bits)
{
    if (!surface || !surface->bits)
        return;
    size_t size = size_t(surface->width / 8) * size_t(surface->height);
    std::memcpy(surface->bits, bits, std::min(size, size_t(std::max(count, 0))));
}

void SelectClipRect(Surface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    surface->clip_x1 = std::clamp(x1, 0, surface->width);
    surface->clip_y1 = std::clamp(y1, 0, surface->height);
    surface->clip_x2 = std::clamp(x2, surface->clip_x1, surface->width);
    surface->clip_y2 = std::clamp(y2, surface->clip_y1, surface->height);
}

void SetTextColor(Surface* surface, RGBValue colour)
{
    surface->text_color = colour;
}

void SetBkColor(Surface* surface, RGBValue colour)
{
    surface->bk_color = colour;
}

void FillSolid(Surface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, RGBValue colour)
{
    if (!surface || !surface->pixels)
        return;
    x1 = std::max(x1, surface->clip_x1);
    y1 = std::max(y1, surface->clip_y1);
    x2 = std::min(x2, surface->clip_x2);
    y2 = std::min(y2, surface->clip_y2);
    for (int32_t y = y1; y < y2; y++)
        std::fill(surface->pixels + size_t(y) * size_t(surface->width) + x1,
                  surface->pixels + size_t(y) * size_t(surface->width) + x2, colour);
}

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
    if (source->monochrome) {
        for (int32_t row = 0; row < height; row++) {
            RGBValue* out = dest->pixels + size_t(y + row) * size_t(dest->width) + x;
            for (int32_t column = 0; column < width; column++) {
                RGBValue colour =
                    MonoPixel(source, source_x + column, source_y + row) ? dest->bk_color : dest->text_color;
                out[column] = Combine(out[column], colour, rop);
            }
        }
        return;
    }
    // Colour to colour; rows are walked in the order that keeps an
    // overlapping copy inside one surface correct.
    bool upwards = source == dest && source_y < y;
    for (int32_t i = 0; i < height; i++) {
        int32_t row = upwards ? height - 1 - i : i;
        const RGBValue* in = source->pixels + size_t(source_y + row) * size_t(source->width) + source_x;
        RGBValue* out = dest->pixels + size_t(y + row) * size_t(dest->width) + x;
        if (rop == SRCCOPY) {
            std::memmove(out, in, size_t(width) * sizeof(RGBValue));
            continue;
        }
        for (int32_t column = 0; column < width; column++)
            out[column] = Combine(out[column], in[column], rop);
    }
}

void StretchBlt(Surface* dest, int32_t x, int32_t y, int32_t width, int32_t height, const Surface* source,
                int32_t source_x, int32_t source_y, int32_t source_width, int32_t source_height)
{
    if (!dest || !source || !dest->pixels || !source->pixels || width <= 0 || height <= 0 || source_width <= 0 ||
        source_height <= 0)
        return;
    // Take the source first, so that an overlapping destination cannot
    // disturb what is still to be read.
    std::vector<RGBValue> copy(size_t(source_width) * size_t(source_height), 0);
    for (int32_t row = 0; row < source_height; row++)
        for (int32_t column = 0; column < source_width; column++) {
            int32_t sx = source_x + column, sy = source_y + row;
            if (sx >= 0 && sy >= 0 && sx < source->width && sy < source->height)
                copy[size_t(row) * size_t(source_width) + size_t(column)] =
                    source->pixels[size_t(sy) * size_t(source->width) + size_t(sx)];
        }
    for (int32_t row = 0; row < height; row++) {
        int32_t dy = y + row;
        if (dy < dest->clip_y1 || dy >= dest->clip_y2)
            continue;
        int32_t sy = row * source_height / height;
        for (int32_t column = 0; column < width; column++) {
            int32_t dx = x + column;
            if (dx < dest->clip_x1 || dx >= dest->clip_x2)
                continue;
            int32_t sx = column * source_width / width;
            dest->pixels[size_t(dy) * size_t(dest->width) + size_t(dx)] =
                copy[size_t(sy) * size_t(source_width) + size_t(sx)];
        }
    }
}
