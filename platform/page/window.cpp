// The game window in the page: the canvas, 640 x 480 pixels, which the page
// scales to the browser's window itself (web/index.html). Each rectangle the
// game copies goes into the canvas at once, as RGBA pixels turned from the
// window image's palette indices.
#include "platform/window.h"

#include <cstdio>

#include "platform/page/page_host.h"
#include "platform/page/page_internal.h"
#include "platform/shared/window_image.h"

namespace {

// Presents hand over to the page at most this often: each frame of a slide
// (3 ms apart) still does, while the scramble's moves, several a millisecond,
// are not held up by a hop each (the page paints at 60 Hz at most anyway).
constexpr double PRESENT_HAND_OVER_MS = 1.5;

bool window_system_started = false;
bool window_open = false;

// The pixels of the rectangle being put, RGBA in memory order: room for the
// whole window from the start, so that the first picture is not held up by
// clearing it first (a rectangle is always inside the window).
uint32_t canvas_pixels[size_t(WINDOW_WIDTH) * WINDOW_HEIGHT];

// The window's palette as RGBA words (red in the lowest byte), opaque.
void CanvasPalette(uint32_t* table)
{
    int32_t count = 0;
    const RGBValue* palette = WindowPalette(count);
    for (int32_t i = 0; i < count; i++) {
        uint32_t colour = palette[i];
        table[i] = 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    }
}

}  // namespace

void PresentWindowRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!window_open || width <= 0 || height <= 0)
        return;
    static uint32_t table[WINDOW_COLOURS];
    CanvasPalette(table);
    for (int32_t row = 0; row < height; row++)
        WindowRowThrough(table, x, y + row, width, canvas_pixels + size_t(row) * size_t(width));
    PutCanvasRect(canvas_pixels, x, y, width, height);
    HandOverNowAndThen(PRESENT_HAND_OVER_MS);
}

bool PageWindowOpen()
{
    return window_open;
}

bool StartWindowSystem(std::string&)
{
    window_system_started = true;
    return true;
}

void StopWindowSystem()
{
    window_system_started = false;
    window_open = false;
    OpenPageWindow(false);
    TellPageGameEnded();
}

void GetScreenSize(int32_t& width, int32_t& height)
{
    // The page places and scales the canvas: the game sees a screen of its
    // window's size.
    width = WINDOW_WIDTH;
    height = WINDOW_HEIGHT;
}

bool OpenGameWindow(const std::string& title, int32_t, int32_t, std::string& reason)
{
    if (!window_system_started) {
        reason = "cannot open the game window: the page has not started";
        return false;
    }
    ResetWindowImage();
    window_open = true;
    SetPageTitle(title);
    OpenPageWindow(true);
    return true;
}

void CloseGameWindow()
{
    window_open = false;
    OpenPageWindow(false);
}

void SetWindowTitle(const std::string& title)
{
    if (window_open)
        SetPageTitle(title);
}

void MoveGameWindow(int32_t, int32_t)
{}

void SetWindowIcon(const RGBValue*)
{
    // The page has its own icons (the site's PNGs).
}

void ShowErrorText(const std::string& title, const std::string& text)
{
    // One string, so that the page carries no printf for this one line.
    std::fputs((title + ": " + text + "\n").c_str(), stderr);
    // In place of the canvas, instead of an alert box.
    TellPageError(title, text);
}
