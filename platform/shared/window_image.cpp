// The window's own image, and the clipping of copies into it.
#include "platform/shared/window_image.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/window.h"

namespace {

std::vector<RGBValue> window_image(size_t(WINDOW_WIDTH) * WINDOW_HEIGHT, 0);
int64_t window_copy_count = 0;

}  // namespace

void ResetWindowImage()
{
    std::fill(window_image.begin(), window_image.end(), 0);
    window_copy_count = 0;
}

const RGBValue* WindowPixels()
{
    return window_image.data();
}

int64_t WindowCopyCount()
{
    return window_copy_count;
}

void CopyToWindow(const Surface* source, int32_t source_x, int32_t source_y, int32_t width, int32_t height, int32_t x,
                  int32_t y)
{
    if (!source || !source->pixels)
        return;
    if (!ClipCopyRect(x, y, width, height, source_x, source_y, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, source->width,
                      source->height))
        return;
    for (int32_t row = 0; row < height; row++)
        std::memcpy(window_image.data() + size_t(y + row) * WINDOW_WIDTH + x,
                    source->pixels + size_t(source_y + row) * size_t(source->width) + source_x,
                    size_t(width) * sizeof(RGBValue));
    window_copy_count++;
    PresentWindowRect(x, y, width, height);
}
