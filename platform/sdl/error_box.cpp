// The error box of the SDL game (error_box.h).
#include "platform/sdl/error_box.h"

#ifdef __EMSCRIPTEN__

// The page shows the error itself (platform/sdl/window.cpp).
void ShowErrorBox(const std::string&, const std::string&)
{}

#else

#include <SDL.h>
#include <algorithm>
#include <string>
#include <vector>

#include "font_stored_form.inc"
#include "platform/sdl/sdl_window.h"
#include "platform/shared/window_image.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace {

constexpr int32_t GLYPH_WIDTH = 8;
constexpr int32_t GLYPH_HEIGHT = 16;
constexpr int32_t FONT_CHARACTERS = 256;
constexpr int32_t LINE_CHARACTERS = 72;  // the box stays inside the window
constexpr int32_t MARGIN = 12;
// The lines of the message that leave room in the window for the title bar,
// the line between and the hint below them.
constexpr int32_t MESSAGE_LINES = (WINDOW_HEIGHT - 4 * MARGIN) / GLYPH_HEIGHT - 3;
const char CLOSE_HINT[] = "Press Enter or Esc to close.";
const char LEFT_OUT[] = "...";

// The game's font: row r of character c is byte 256 r + c, leftmost pixel
// in the top bit.
std::vector<uint8_t> FontRows()
{
    std::vector<uint8_t> rows;
    for (const char* p = FONT_STORED_FORM; *p && rows.size() < size_t(FONT_CHARACTERS) * size_t(GLYPH_HEIGHT);) {
        if (*p < '0' || *p > '9') {
            p++;
            continue;
        }
        int value = 0;
        while (*p >= '0' && *p <= '9')
            value = value * 10 + (*p++ - '0');
        rows.push_back(uint8_t(value));
    }
    rows.resize(size_t(FONT_CHARACTERS) * size_t(GLYPH_HEIGHT), 0);
    return rows;
}

// The text cut into lines at spaces (or anywhere in a word longer than a
// line), so that a long path still fits.
std::vector<std::string> WrappedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string rest = text;
    while (rest.size() > size_t(LINE_CHARACTERS)) {
        size_t cut = rest.rfind(' ', size_t(LINE_CHARACTERS));
        if (cut == std::string::npos || cut == 0)
            cut = size_t(LINE_CHARACTERS);
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(rest);
    return lines;
}

void DrawText(Surface* box, const std::vector<uint8_t>& font, int32_t x, int32_t y, const std::string& text,
              RGBValue ink)
{
    uint8_t colour = SurfaceColourIndex(box, ink);
    for (size_t i = 0; i < text.size(); i++) {
        uint8_t code = uint8_t(text[i]);
        if (code >= 0x80)
            code = '?';  // the font's upper half is not the text's encoding
        for (int32_t row = 0; row < GLYPH_HEIGHT; row++) {
            uint8_t bits = font[size_t(row) * size_t(FONT_CHARACTERS) + code];
            for (int32_t column = 0; column < GLYPH_WIDTH; column++)
                if (bits & (0x80 >> column)) {
                    int32_t px = x + int32_t(i) * GLYPH_WIDTH + column, py = y + row;
                    if (px >= 0 && py >= 0 && px < box->width && py < box->height)
                        box->indices[size_t(py) * size_t(box->width) + size_t(px)] = colour;
                }
        }
    }
}

}  // namespace

std::vector<std::string> ErrorBoxLines(const std::string& text)
{
    std::vector<std::string> lines = WrappedLines(text);
    // Each try keeps half a line less; wrapping at spaces may need it.
    int32_t keep = MESSAGE_LINES * LINE_CHARACTERS - int32_t(sizeof LEFT_OUT - 1);
    while (lines.size() > size_t(MESSAGE_LINES) && keep > 0) {
        size_t head = size_t(keep / 2), tail = size_t(keep) - head;
        lines = WrappedLines(text.substr(0, head) + LEFT_OUT + text.substr(text.size() - tail));
        keep -= LINE_CHARACTERS / 2;
    }
    return lines;
}

bool DrawErrorBox(const std::string& title, const std::string& text)
{
    std::vector<std::string> lines = ErrorBoxLines(text);
    size_t widest = std::max(title.size(), sizeof CLOSE_HINT - 1);
    for (const std::string& line : lines)
        widest = std::max(widest, line.size());
    int32_t width = int32_t(std::min(widest, size_t(LINE_CHARACTERS))) * GLYPH_WIDTH + 2 * MARGIN;
    int32_t height = (int32_t(lines.size()) + 3) * GLYPH_HEIGHT + 4 * MARGIN;
    const RGBValue face = RGB(220, 220, 220), ink = RGB(0, 0, 0), bar = RGB(0, 64, 164);
    const RGBValue white = RGB(255, 255, 255);
    const RGBValue colours[] = {ink, face, bar, white};
    Surface* box = CreateColourSurface(width, height, colours, 4);
    if (!box || !box->indices)
        return false;
    int32_t bar_height = GLYPH_HEIGHT + MARGIN;
    FillSolid(box, 0, 0, width, height, ink);
    FillSolid(box, 2, 2, width - 2, height - 2, face);
    FillSolid(box, 2, 2, width - 2, bar_height, bar);
    std::vector<uint8_t> font = FontRows();
    DrawText(box, font, MARGIN, MARGIN / 2 + 2, title, white);
    int32_t y = bar_height + MARGIN;
    for (const std::string& line : lines) {
        DrawText(box, font, MARGIN, y, line, ink);
        y += GLYPH_HEIGHT;
    }
    DrawText(box, font, MARGIN, y + MARGIN, CLOSE_HINT, ink);
    int32_t x = (WINDOW_WIDTH - width) / 2, top = (WINDOW_HEIGHT - height) / 2;
    CopyToWindow(box, 0, 0, width, height, x, top);
    DeleteSurface(box);
    return true;
}

namespace {

bool ClosesTheBox(const SDL_Event& event)
{
    if (event.type == SDL_QUIT)
        return true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
        return true;
    if (event.type != SDL_KEYDOWN)
        return false;
    SDL_Keycode key = event.key.keysym.sym;
    return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE;
}

}  // namespace

void ShowErrorBox(const std::string& title, const std::string& text)
{
    if (!SdlGameWindow()) {
        // The error came before the game's window: one is opened for it.
        int32_t screen_width = 0, screen_height = 0;
        GetScreenSize(screen_width, screen_height);
        std::string reason;
        if (!OpenGameWindow(title, (screen_width - WINDOW_WIDTH) / 2, (screen_height - WINDOW_HEIGHT) / 2, reason))
            return;
    }
    SDL_RaiseWindow(SdlGameWindow());
    if (!DrawErrorBox(title, text))
        return;
    // Keys still held from before the error (the Enter of a name entry)
    // must not close the box unread.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    for (;;) {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, 500))
            continue;
        if (ClosesTheBox(event))
            return;
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            // The box is part of the window's image by now.
            ForgetWindowSurface();
            PresentWindowRect(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
        } else if (event.type == SDL_WINDOWEVENT) {
            ShowWindowChange();
        }
    }
}

#endif
