// The window's own 640 x 480 image. CopyToWindow (platform/window.h) clips
// each copy, puts it into this image and hands the rectangle to the backend's
// PresentWindowRect, which shows it. Backends, tools and tests read it back.
#pragma once
#include <cstdint>

#include "platform/surface.h"

// Black, and no copies counted: done by each backend when its window opens.
void ResetWindowImage();

// What the window shows: 640 x 480 pixels, row after row.
const RGBValue* WindowPixels();

// Number of rectangles copied into the window since it opened.
int64_t WindowCopyCount();

// Provided by each backend: puts the rectangle (already inside the window) of
// the window image on the screen. This is a point where a backend may hand
// control to its host for a moment, so that the rectangle is seen at once.
void PresentWindowRect(int32_t x, int32_t y, int32_t width, int32_t height);
