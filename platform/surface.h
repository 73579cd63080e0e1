// Off-screen drawing surfaces and block copies.
//
// A colour surface holds one byte a pixel: an index into its own palette of
// up to 16 exact 24-bit RGB colours (0x00RRGGBB in a 32-bit word). Drawing
// is given RGB colours and stores the index of each; a colour the palette
// lacks is stored as its nearest entry. A monochrome surface holds one bit a
// pixel, bit 7 leftmost, ink = 1.
// The copies follow three raster rules, applied to the RGB colours: plain
// source copy, MERGEPAINT (dest |= ~src) and SRCAND (dest &= src); a
// monochrome source copied onto colour turns ink into the destination's
// background colour and the rest into its text colour.
#pragma once
#include <cstdint>

typedef uint32_t RGBValue;

constexpr RGBValue RGB(int red, int green, int blue)
{
    return (uint32_t(red & 255) << 16) | (uint32_t(green & 255) << 8) | uint32_t(blue & 255);
}

enum RasterOp { SRCCOPY = 0, MERGEPAINT = 1, SRCAND = 2 };

constexpr int32_t SURFACE_COLOURS = 16;  // the most a colour surface's palette holds

struct Surface {
    int32_t width;
    int32_t height;
    int32_t monochrome;  // non-zero: one bit a pixel in `bits`
    uint8_t* indices;    // colour surfaces: width * height palette indices
    uint8_t* bits;       // monochrome surfaces: height rows of width / 8 bytes
    RGBValue palette[SURFACE_COLOURS];
    int32_t colours;      // entries of `palette` in use
    RGBValue text_color;  // colour of source pixels 0 in a mono-to-colour copy
    RGBValue bk_color;    // colour of source pixels 1 (ink)
    // Drawing into the surface (fills, lines, copies) stays inside columns
    // clip_x1..clip_x2-1 and rows clip_y1..clip_y2-1; the whole surface at
    // creation.
    int32_t clip_x1, clip_y1, clip_x2, clip_y2;
};

// Creation and release; a failed allocation leaves indices/bits null. A
// colour surface takes a copy of the first `colours` (at most 16) entries of
// `palette`; its pixels start as index 0.
Surface* CreateColourSurface(int32_t width, int32_t height, const RGBValue* palette, int32_t colours);
Surface* CreateMonochromeSurface(int32_t width, int32_t height);
void DeleteSurface(Surface* surface);

// The RGB colour of a pixel of a colour surface (0 outside it).
RGBValue SurfacePixel(const Surface* surface, int32_t x, int32_t y);

// The palette index that stands for `colour`: its first exact entry, or the
// nearest.
uint8_t SurfaceColourIndex(const Surface* surface, RGBValue colour);

// Loads the pixels of a monochrome surface from packed rows of bytes.
void SetBitmapBits(Surface* surface, int32_t count, const uint8_t* bits);

// Limits all later drawing into the surface to a rectangle (x2, y2
// exclusive), cut to the surface.
void SelectClipRect(Surface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

void SetTextColor(Surface* surface, RGBValue colour);
void SetBkColor(Surface* surface, RGBValue colour);

// Solid fill of columns x1..x2-1, rows y1..y2-1, clipped.
void FillSolid(Surface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, RGBValue colour);

// One-pixel line from (x1, y1) to (x2, y2), both ends included; only
// horizontal and vertical lines are needed.
void DrawLine(Surface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, RGBValue colour);

// Clips a copy of width x height from (source_x, source_y) of a source of
// source_width x source_height to (x, y) inside the destination rectangle
// x1..x2-1, y1..y2-1. False when nothing of it is left.
bool ClipCopyRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height, int32_t& source_x, int32_t& source_y,
                  int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t source_width, int32_t source_height);

// Block copy of a width x height rectangle; overlapping rectangles inside one
// surface are copied as if through a temporary image. Clipped to the source
// surface and to the destination's clip rectangle.
void BitBlt(Surface* dest, int32_t x, int32_t y, int32_t width, int32_t height, const Surface* source, int32_t source_x,
            int32_t source_y, RasterOp rop);

// Stretching source copy between colour surfaces (nearest pixel); the result
// is computed from the source as it was before the copy, even when the two
// rectangles overlap.
void StretchBlt(Surface* dest, int32_t x, int32_t y, int32_t width, int32_t height, const Surface* source,
                int32_t source_x, int32_t source_y, int32_t source_width, int32_t source_height);
