// Catching a message box as the window shows it, and finding its frame.
#pragma once
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "graphics/display.h"
#include "platform/messages.h"
#include "platform/script/script.h"
#include "platform/shared/window_image.h"
#include "platform/window.h"
#include "tests/scenario.h"

using WindowImageBytes = std::vector<RGBValue>;

// The window the moment a box first showed itself whole (page 2 copied out).
inline WindowImageBytes opened_box_image;

inline WindowImageBytes CurrentWindow()
{
    return WindowImageBytes(WindowPixels(), WindowPixels() + WINDOW_WIDTH * WINDOW_HEIGHT);
}

inline void CatchOpenedBox(int32_t, int32_t, int32_t width, int32_t height)
{
    if (opened_box_image.empty() && CurrentPage == 2 && width == WINDOW_WIDTH && height == WINDOW_HEIGHT)
        opened_box_image = CurrentWindow();
}

inline void StartCatchingBox()
{
    opened_box_image.clear();
    SetWindowCopyObserver(CatchOpenedBox);
}

inline void StopCatchingBox()
{
    SetWindowCopyObserver(nullptr);
}

// First and last column and row of a rectangle, both included.
struct PixelSpan {
    int32_t left, top, right, bottom;
    bool operator==(const PixelSpan&) const = default;
};

// The smallest rectangle holding every pixel in which the two images differ.
inline PixelSpan ChangedSpan(const WindowImageBytes& before, const WindowImageBytes& after)
{
    PixelSpan span{WINDOW_WIDTH, WINDOW_HEIGHT, -1, -1};
    for (int32_t y = 0; y < WINDOW_HEIGHT; y++)
        for (int32_t x = 0; x < WINDOW_WIDTH; x++)
            if (before[size_t(y * WINDOW_WIDTH + x)] != after[size_t(y * WINDOW_WIDTH + x)]) {
                span.left = std::min(span.left, x);
                span.top = std::min(span.top, y);
                span.right = std::max(span.right, x);
                span.bottom = std::max(span.bottom, y);
            }
    return span;
}

// Every pixel of the rectangle's one-pixel border has this colour.
inline bool BorderIs(const WindowImageBytes& image, const PixelSpan& span, RGBValue colour)
{
    auto at = [&](int32_t x, int32_t y) { return image[size_t(y * WINDOW_WIDTH + x)]; };
    for (int32_t x = span.left; x <= span.right; x++)
        if (at(x, span.top) != colour || at(x, span.bottom) != colour)
            return false;
    for (int32_t y = span.top; y <= span.bottom; y++)
        if (at(span.left, y) != colour || at(span.right, y) != colour)
            return false;
    return true;
}

inline std::ostream& operator<<(std::ostream& out, const PixelSpan& span)
{
    return out << "x " << span.left << " to " << span.right << ", y " << span.top << " to " << span.bottom;
}

// Message boxes opened on the main screen, with or without a game running.
class BoxTest : public ScenarioTest {
protected:
    // Opens the box that `show` shows over a fresh main screen and closes it
    // with Enter after the keys `first_keys`; returns the window as it was
    // before the box.
    WindowImageBytes ShowAndClose(void (*show)(), int32_t game_running, const std::vector<int32_t>& first_keys = {})
    {
        StartScriptedPlatform();
        StartDisplayOnly();
        GameState.game_running = game_running;
        WindowImageBytes before = CurrentWindow();
        int32_t at = VirtualClock() + 300;
        for (int32_t key : first_keys) {
            ScriptKey(at, key);
            at += 300;
        }
        ScriptKey(at, VK_RETURN);
        StartCatchingBox();
        show();
        StopCatchingBox();
        return before;
    }

    void TearDown() override
    {
        StopCatchingBox();
        CloseDisplay();
        ScenarioTest::TearDown();
    }
};
