// Renders the game's font for a person to look at.
//
// The sheet shows all 256 glyphs in a 16 x 16 grid, each enlarged, with the
// low hex digit of the code above every column and the high digit left of
// every row; rows 0-1 and 14-15 of each cell are tinted, so that glyphs
// reaching beyond the capitals' rows 2-13 stand out. The samples picture
// shows texts the way the game draws them on its purple background: white
// with a black shadow one pixel left and two pixels down, the title doubled
// to 16 x 32 characters, button captions with their green hotkey letter and
// the green-on-black score field.
//
// Both pictures are written as PNG files through libpng.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "font_stored_form.h"
#include "graphics/font_table.h"
#include "graphics/font_text.h"
#include "tools/png_write.h"

namespace {

constexpr int GLYPH_W = 8;
constexpr int GLYPH_H = 16;

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb PURPLE{100, 0, 100};
constexpr Rgb DARK_PURPLE{70, 0, 70};
constexpr Rgb GRID{150, 150, 150};
constexpr Rgb GREEN{0, 255, 0};
constexpr Rgb FACE_BLUE{0, 64, 164};

uint8_t font[GLYPH_H * 256];

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
};

Picture MakePicture(int width, int height, Rgb colour)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(size_t(width) * height, colour);
    return picture;
}

void Plot(Picture& picture, int x, int y, Rgb colour)
{
    if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
        picture.pixels[size_t(y) * picture.width + x] = colour;
}

void FillBox(Picture& picture, int x1, int y1, int x2, int y2, Rgb colour)
{
    for (int y = y1; y < y2; y++)
        for (int x = x1; x < x2; x++)
            Plot(picture, x, y, colour);
}

bool Ink(uint8_t code, int row, int column)
{
    return font[row * 256 + code] & (128 >> column);
}

// Puts the ink of one text at (x, y), every font pixel drawn as a
// zoom x zoom square.
void Ink(Picture& picture, int x, int y, int zoom, const std::string& text, Rgb colour)
{
    for (size_t i = 0; i < text.size(); i++)
        for (int row = 0; row < GLYPH_H; row++)
            for (int column = 0; column < GLYPH_W; column++)
                if (Ink(uint8_t(text[i]), row, column))
                    FillBox(picture, x + (int(i) * GLYPH_W + column) * zoom, y + row * zoom,
                            x + (int(i) * GLYPH_W + column + 1) * zoom, y + (row + 1) * zoom, colour);
}

// White text over a black shadow one pixel left and two pixels down (both
// offsets grow with the zoom, as when the game doubles its title); with a
// hotkey the first letter is green.
void ShadowText(Picture& picture, int x, int y, int zoom, const std::string& text, bool hotkey = false)
{
    Ink(picture, x - zoom, y + 2 * zoom, zoom, text, BLACK);
    Ink(picture, x, y, zoom, text, WHITE);
    if (hotkey && !text.empty())
        Ink(picture, x, y, zoom, text.substr(0, 1), GREEN);
}

// Text on an opaque field of a given number of cells.
void FieldText(Picture& picture, int x, int y, int cells, const std::string& text, Rgb ink, Rgb field)
{
    FillBox(picture, x, y, x + cells * GLYPH_W, y + GLYPH_H, field);
    Ink(picture, x, y, 1, text.substr(0, size_t(cells)), ink);
}

// A flat blue box with a black outline and its caption centred.
void CaptionBox(Picture& picture, int x1, int y1, int x2, int y2, const std::string& caption, bool hotkey)
{
    FillBox(picture, x1, y1, x2, y2, BLACK);
    FillBox(picture, x1 + 1, y1 + 1, x2 - 1, y2 - 1, FACE_BLUE);
    int width = int(caption.size()) * GLYPH_W;
    ShadowText(picture, (x1 + x2 - width) / 2, (y1 + y2 - GLYPH_H) / 2, 1, caption, hotkey);
}

Picture Zoomed(const Picture& picture, int zoom)
{
    Picture big = MakePicture(picture.width * zoom, picture.height * zoom, BLACK);
    for (int y = 0; y < big.height; y++)
        for (int x = 0; x < big.width; x++)
            big.pixels[size_t(y) * big.width + x] = picture.pixels[size_t(y / zoom) * picture.width + x / zoom];
    return big;
}

Picture DrawSheet(int zoom)
{
    const int cell_w = GLYPH_W * zoom + 1;
    const int cell_h = GLYPH_H * zoom + 1;
    const int margin = 2 * GLYPH_W + 8;
    const int top = 2 * GLYPH_H + 8;
    Picture sheet = MakePicture(margin + 16 * cell_w + 1, top + 16 * cell_h + 1, BLACK);
    const char* hex = "0123456789ABCDEF";
    for (int i = 0; i < 16; i++) {
        Ink(sheet, margin + i * cell_w + (cell_w - 2 * GLYPH_W) / 2, 4, 2, std::string(1, hex[i]), WHITE);
        Ink(sheet, 4, top + i * cell_h + (cell_h - 2 * GLYPH_H) / 2, 2, std::string(1, hex[i]), WHITE);
    }
    FillBox(sheet, margin, top, sheet.width, sheet.height, GRID);
    for (int code = 0; code < 256; code++) {
        int x = margin + 1 + (code % 16) * cell_w;
        int y = top + 1 + (code / 16) * cell_h;
        for (int row = 0; row < GLYPH_H; row++) {
            Rgb paper = (row < 2 || row > 13) ? DARK_PURPLE : PURPLE;
            for (int column = 0; column < GLYPH_W; column++)
                FillBox(sheet, x + column * zoom, y + row * zoom, x + (column + 1) * zoom, y + (row + 1) * zoom,
                        Ink(uint8_t(code), row, column) ? WHITE : paper);
        }
    }
    return sheet;
}

Picture DrawSamples()
{
    Picture page = MakePicture(640, 440, PURPLE);
    // The title panel as on the main screen: the title in doubled
    // characters, its shadow doubled with it.
    CaptionBox(page, 50, 20, 170, 100, "", false);
    ShadowText(page, 62, 24, 2, "Glimbo");
    ShadowText(page, 98, 58, 1, "the");
    ShadowText(page, 66, 78, 1, "Tile Puzzle");
    CaptionBox(page, 50, 120, 170, 160, "", false);
    ShadowText(page, 60, 130, 1, "Score:");
    FieldText(page, 112, 130, 6, "   125", GREEN, BLACK);
    const char* buttons[] = {"Level 3", "Best", "Directions", "Start", "Quit"};
    for (int i = 0; i < 5; i++)
        CaptionBox(page, 50, 160 + 40 * i, 170, 200 + 40 * i, buttons[i], true);

    int y = 20;
    for (const char* line : {"Select Desired Play Level", "Current level is 3", "***** GAME PAUSED *****", "Best Times",
                             "(Lower Numbers are Better)", "Ann                   125  - Level 3",
                             "Bartholomew Quigley  1043  - Level 7", "Congratulations!", "You completed level 4",
                             "with a score of 317", "Please enter your name", "for the best times list!"}) {
        ShadowText(page, 200, y, 1, line);
        y += 20;
    }
    FieldText(page, 200, y + 4, 24, "Zoe Ybarra-Jakowski", GREEN, BLACK);
    FieldText(page, 200 + 19 * GLYPH_W, y + 4, 1, "", BLACK, WHITE);
    y += 28;
    for (int t = 0; t < 8; t++)
        CaptionBox(page, 200 + 40 * t, y, 240 + 40 * t, y + 40, std::to_string(t * 13 + 1), false);
    y += 48;
    ShadowText(page, 200, y, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789");
    ShadowText(page, 200, y + 20, 1, "abcdefghijklmnopqrstuvwxyz !?.,:;'\"-+*/");
    // Accented letters and signs from 128 on, in code page 437 order.
    ShadowText(page, 200, y + 40, 1,
               "\x80"
               "a d\x82j\x85 vu, na\x8Bve Zo\x89, M\x81ller, \x8Fngstr\x94m, \x90t\x82");
    ShadowText(page, 200, y + 60, 1,
               "\x92sop, se\xA4or, \xA8Qu\x82? \xADOl\x82! \xAEja\xAF 1\xAB \x9C"
               "5 \x9B"
               "9 \x9D"
               "7 \xA6 \xA7");
    return page;
}

bool WritePng(const std::string& path, const Picture& picture)
{
    std::string rgb;
    rgb.reserve(picture.pixels.size() * 3);
    for (const Rgb& p : picture.pixels) {
        rgb += char(p.r);
        rgb += char(p.g);
        rgb += char(p.b);
    }
    return WritePngFile(path, picture.width, picture.height, rgb);
}

void Usage(FILE* to)
{
    std::fprintf(to,
                 "usage: font_sheet [--zoom N] [--samples-zoom N] SHEET.png SAMPLES.png\n"
                 "  SHEET.png    all 256 glyphs, 16 x 16, each pixel N x N (default 3), with a grid\n"
                 "  SAMPLES.png  the game's texts as it draws them, enlarged N times (default 2)\n");
}

}  // namespace

int main(int argc, char** argv)
{
    int zoom = 3;
    int samples_zoom = 2;
    std::vector<std::string> files;
    for (int a = 1; a < argc; a++) {
        std::string arg = argv[a];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        }
        if ((arg == "--zoom" || arg == "--samples-zoom") && a + 1 < argc) {
            int value = std::atoi(argv[++a]);
            if (value < 1 || value > 16) {
                std::fprintf(stderr, "font_sheet: %s must be 1 to 16\n", arg.c_str());
                return 1;
            }
            (arg == "--zoom" ? zoom : samples_zoom) = value;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        Usage(stderr);
        return 1;
    }
    ReadFontTable(FONT_STORED_FORM, font);  // as the game reads it at start-up
    if (!WritePng(files[0], DrawSheet(zoom)) || !WritePng(files[1], Zoomed(DrawSamples(), samples_zoom))) {
        std::fprintf(stderr, "font_sheet: cannot write the pictures\n");
        return 1;
    }
    return 0;
}
