// Text in the program's own font: a line is rendered into the monochrome
// strip and copied into the current page with raster operations.
#include "graphics/font_text.h"

#include <algorithm>

#include "graphics/display.h"
#include "graphics/memory_blocks.h"
#include "graphics/palette.h"

namespace {

// Ink of the strip's first `width` pixels in `colour` at (x, y), leaving
// every other pixel as it is.
void TransparentInk(int32_t x, int32_t y, int32_t width, RGBValue colour)
{
    // In a copy from the monochrome strip, set bits take the background colour and clear bits the
    // text colour. MERGEPAINT ORs the inverted source into the picture, so black ink turns its
    // pixels white while the white surroundings add nothing.
    SetTextColor(PictureDC, COLOUR_WHITE);
    SetBkColor(PictureDC, COLOUR_BLACK);
    BitBlt(PictureDC, x, y, width, 16, TextDC, 0, 0, MERGEPAINT);
    // The text colour is still white, so ANDing keeps the surroundings and turns the whitened ink
    // pixels into the wanted colour.
    SetBkColor(PictureDC, colour);
    BitBlt(PictureDC, x, y, width, 16, TextDC, 0, 0, SRCAND);
}

struct FieldColours {
    RGBValue ink;
    RGBValue field;
};

}  // namespace

void DrawFontText(int32_t x, int32_t y, TextStyle style, int32_t width_or_hotkey, const std::string& text)
{
    y += PageOffsetY;
    int32_t n = std::min<int32_t>(int32_t(text.size()), TEXT_STRIP_CELLS);
    // Cleared first, so nothing of an earlier, longer text remains and the cells after the text
    // are blank.
    std::fill(TextStripBits, TextStripBits + TEXT_STRIP_BITS_SIZE, 0);
    for (int32_t i = 0; i < n; i++) {
        uint8_t code = uint8_t(text[size_t(i)]);
        // The font table is stored by pixel row, 256 codes to a row: row 1 of 'A' (65) is byte
        // 321. The strip has 80 bytes to a row, one for each character.
        for (int32_t row = 0; row < 16; row++)
            TextStripBits[80 * row + i] = FontTable[256 * row + code];
    }
    SetBitmapBits(TextDC, TEXT_STRIP_BITS_SIZE, TextStripBits);

    switch (style) {
    case 0:
    case 1:
    case 7:
    case 8: {
        int32_t width = n * 8;
        // The shadow goes first, one pixel left and two down, so that the text covers it where
        // they overlap.
        TransparentInk(x - 1, y + 2, width, COLOUR_BLACK);
        TransparentInk(x, y, width, style == 1 ? COLOUR_LIGHT_GREY : COLOUR_WHITE);
        if ((style == 0 || style == 1) && width_or_hotkey >= 1)
            TransparentInk(x, y, 8, style == 0 ? COLOUR_GREEN : COLOUR_DARK_GREEN);
        break;
    }
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: {
        static const FieldColours FIELDS[] = {
            {COLOUR_WHITE, COLOUR_RED},   {COLOUR_GREEN, COLOUR_BLACK}, {COLOUR_BLACK, COLOUR_GREEN},
            {COLOUR_WHITE, COLOUR_BLACK}, {COLOUR_BLACK, COLOUR_WHITE},
        };
        // The table's order follows styles 2 to 6.
        const FieldColours& colours = FIELDS[style - 2];
        SetTextColor(PictureDC, colours.field);
        SetBkColor(PictureDC, colours.ink);
        // The field's width comes from the caller and not from the text, so blank cells overwrite
        // what a longer text left there.
        int32_t cells = std::clamp<int32_t>(width_or_hotkey, 0, TEXT_STRIP_CELLS);
        BitBlt(PictureDC, x, y, cells * 8, 16, TextDC, 0, 0, SRCCOPY);
        break;
    }
    default:
        break;
    }
}

// Needs up to 256 bytes from offset: the length byte and at most 255 characters. Longer text is
// cut.
void PutShortString(uint8_t* block, int32_t offset, const std::string& text)
{
    int32_t length = std::min<int32_t>(int32_t(text.size()), 255);
    block[offset] = uint8_t(length);
    for (int32_t i = 1; i <= length; i++)
        block[offset + i] = uint8_t(text[size_t(i - 1)]);
}

std::string GetShortString(const uint8_t* block, int32_t offset)
{
    int32_t length = block[offset];
    std::string text;
    for (int32_t i = 1; i <= length; i++)
        text += char(block[offset + i]);
    return text;
}
