// The window's own 640 x 480 image: one byte a pixel, an index into the
// window's palette, which takes in the colours of the surfaces copied into
// it (up to 256). CopyToWindow (platform/window.h) clips each copy, puts it
// into this image and hands the rectangle to the backend's PresentWindowRect,
// which turns the rectangle into the screen's colours as it shows it.
// Backends, tools and tests read it back.
#pragma once
#include <cstdint>

#include "platform/surface.h"

constexpr int32_t WINDOW_COLOURS = 256;  // the most the window's palette holds

// Black, and no copies counted: done by each backend when its window opens.
void ResetWindowImage();

// The RGB colours (0x00RRGGBB) of `width` pixels of row y from column x,
// inside the window, into `out`.
void WindowRowColours(int32_t x, int32_t y, int32_t width, uint32_t* out);

// The window's palette: the colour of each index in use, `count` of them.
const RGBValue* WindowPalette(int32_t& count);

// As WindowRowColours, with each index looked up in `table` (WINDOW_COLOURS
// values, a screen's pixel values for instance) in place of the palette.
void WindowRowThrough(const uint32_t* table, int32_t x, int32_t y, int32_t width, uint32_t* out);

// What the window shows, as RGB: 640 x 480 pixels, row after row. Made from
// the image when asked and the window has changed since (it is 1.2 MB, which
// the game itself never asks for); valid until the next copy.
const RGBValue* WindowPixels();

// Number of rectangles copied into the window since it opened.
int64_t WindowCopyCount();

// Provided by each backend: puts the rectangle (already inside the window) of
// the window image on the screen. This is a point where a backend may hand
// control to its host for a moment, so that the rectangle is seen at once.
void PresentWindowRect(int32_t x, int32_t y, int32_t width, int32_t height);
