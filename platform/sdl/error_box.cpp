// The error box of the SDL game (error_box.h).
#include "platform/sdl/error_box.h"

#include <SDL.h>
#include <algorithm>
#include <string>
#include <vector>

#include "font_stored_form.h"
#include "platform/sdl/sdl_window.h"
#include "platform/shared/key_table.h"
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

// The pictures that code page 437 shows for its codes 1 to 31.
const uint32_t PICTURES_1_31[31] = {
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC,
    0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr uint32_t NO_BREAK_SPACE = 0xA0;

// The font's code of one character: its code page 437 code, a blank for the
// no-break space (where the font has a bar), '?' for any other.
char FontCode(uint32_t point)
{
    if (point == NO_BREAK_SPACE)
        return ' ';
    for (uint32_t code = 1; code <= 31; code++)
        if (PICTURES_1_31[code - 1] == point)
            return char(code);
    int32_t code = CodePage437CharacterOfCodePoint(point);
    return code ? char(code) : '?';
}

// A UTF-8 text as the font's codes, one a character; a byte that starts no
// well-formed character is one '?'.
std::string FontCodes(const std::string& text)
{
    static const uint32_t SMALLEST[4] = {0, 0x80, 0x800, 0x10000};  // by continuation bytes
    std::string codes;
    for (size_t i = 0; i < text.size();) {
        uint8_t lead = uint8_t(text[i]);
        size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 4;
        bool whole = extra < 4 && i + extra < text.size();
        uint32_t point = whole ? uint32_t(lead & (0xFF >> (extra + 1 + (extra > 0)))) : 0;
        for (size_t k = 1; whole && k <= extra; k++) {
            whole = (uint8_t(text[i + k]) & 0xC0) == 0x80;
            point = (point << 6) | (uint8_t(text[i + k]) & 0x3F);
        }
        whole = whole && point >= SMALLEST[extra];
        codes += whole ? FontCode(point) : '?';
        i += whole ? extra + 1 : 1;
    }
    return codes;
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

std::vector<std::string> ErrorBoxLines(const std::string& utf8_text)
{
    const std::string text = FontCodes(utf8_text);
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

bool DrawErrorBox(const std::string& utf8_title, const std::string& text)
{
    const std::string title = FontCodes(utf8_title);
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
