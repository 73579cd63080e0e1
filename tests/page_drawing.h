// Drawing on a cleared page 2 with the display running, and what a text in
// the game's font must look like there, pixel by pixel: the glyphs whose
// shapes are fixed, and the two ways a text is put on a page.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/memory_blocks.h"
#include "graphics/palette.h"
#include "platform/surface.h"
#include "tests/scenario.h"
#include "widgets/bevel_box.h"

// The text colours, as the game names them (graphics/palette.h).
constexpr RGBValue WHITE = COLOUR_WHITE;
constexpr RGBValue BLACK = COLOUR_BLACK;
constexpr RGBValue LIGHT_GREY = COLOUR_LIGHT_GREY;
constexpr RGBValue RED = COLOUR_RED;
constexpr RGBValue GREEN = COLOUR_GREEN;
constexpr RGBValue DARK_GREEN = COLOUR_DARK_GREEN;

// Every pixel of page 1 or 2, row after row.
inline std::vector<RGBValue> PageImage(int32_t page)
{
    std::vector<RGBValue> image;
    for (int32_t y = 0; y < PAGE_HEIGHT; y++)
        for (int32_t x = 0; x < PAGE_WIDTH; x++)
            image.push_back(ScenarioTest::PagePixel(page, x, y));
    return image;
}

// The main screen on page 1 and page 2 cleared to the background and
// current, so that every y drawn passes through the page offset.
class PageTwoTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        StartDisplayOnly();
        SelectPage(2);
        ClearPage();
    }

    void TearDown() override
    {
        CloseDisplay();
        ScenarioTest::TearDown();
    }
};

// Row `row` (0 = top) of the glyph of `code`, bit 7 the leftmost pixel. The
// fixed glyphs are spelled out here; any other code is read from FontTable.
inline uint8_t GlyphRow(uint8_t code, int32_t row)
{
    static const uint8_t LETTER_A[16] = {0x00, 0x00, 0x18, 0x3C, 0x7E, 0x66, 0x66, 0x66,
                                         0x7E, 0x7E, 0x66, 0x66, 0x66, 0x66, 0x00, 0x00};
    static const uint8_t DIGIT_0[16] = {0x00, 0x00, 0x3C, 0x7E, 0x66, 0x66, 0x66, 0x6E,
                                        0x76, 0x66, 0x66, 0x66, 0x7E, 0x3C, 0x00, 0x00};
    static const uint8_t LETTER_G[16] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x3E, 0x7E, 0x66,
                                         0x66, 0x66, 0x66, 0x7E, 0x3E, 0x06, 0x7E, 0x7C};
    switch (code) {
    case 0:
    case ' ':
        return 0x00;
    case 'A':
        return LETTER_A[row];
    case '0':
        return DIGIT_0[row];
    case 'g':
        return LETTER_G[row];
    case '|':
        return 0x18;
    case 219:
        return 0xFF;
    default:
        return FontTable[256 * row + code];
    }
}

// Whether `text`, with its first cell's top-left corner at (x, y), puts ink
// on the pixel (px, py).
inline bool GlyphInk(const std::string& text, int32_t x, int32_t y, int32_t px, int32_t py)
{
    int32_t dx = px - x, dy = py - y;
    if (dx < 0 || dy < 0 || dy >= 16 || dx >= 8 * int32_t(text.size()))
        return false;
    return GlyphRow(uint8_t(text[size_t(dx / 8)]), dy) & (0x80 >> (dx % 8));
}

// A transparent text at (x, y) over `background`: ink in `ink` (the first
// cell in `first_ink`) over a black shadow one pixel left and two down.
inline RGBValue ShadowedTextPixel(const std::string& text, int32_t x, int32_t y, int32_t px, int32_t py, RGBValue ink,
                                  RGBValue first_ink, RGBValue background)
{
    if (GlyphInk(text, x, y, px, py))
        return px - x < 8 ? first_ink : ink;
    if (GlyphInk(text, x - 1, y + 2, px, py))
        return BLACK;
    return background;
}

// A text on an opaque field of `cells` cells at (x, y); outside the field the
// page keeps `background`.
inline RGBValue FieldTextPixel(const std::string& text, int32_t x, int32_t y, int32_t cells, int32_t px, int32_t py,
                               RGBValue ink, RGBValue field, RGBValue background)
{
    if (px < x || px >= x + 8 * cells || py < y || py >= y + 16)
        return background;
    return GlyphInk(text, x, y, px, py) ? ink : field;
}
