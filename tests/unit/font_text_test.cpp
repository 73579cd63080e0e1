// Text drawing in every style on a known background: the shadow, the ink
// colours, the hotkey mark, the opaque fields, clipping at the page edges,
// and the length-byte strings kept in memory blocks.
#include <algorithm>
#include <functional>
#include <vector>

#include "graphics/font_text.h"
#include "tests/page_drawing.h"

namespace {

const RGBValue PURPLE = COLOUR_BACKGROUND;

// Texts of the glyphs whose rows are fixed.
const std::string FIXED_GLYPHS = "A0g|\xDB";

constexpr int32_t TEXT_X = 100, TEXT_Y = 50;

// Text goes onto a cleared page 2, whose background is plain purple.
class FontTextTest : public PageTwoTest {
protected:
    // Number of page-2 pixels in columns x1..x2-1, rows y1..y2-1 (clipped to
    // the page) that differ from `expected`.
    static int32_t Mismatches(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                              const std::function<RGBValue(int32_t, int32_t)>& expected)
    {
        int32_t count = 0;
        for (int32_t y = std::max(y1, 0); y < std::min(y2, PAGE_HEIGHT); y++)
            for (int32_t x = std::max(x1, 0); x < std::min(x2, PAGE_WIDTH); x++)
                if (PagePixel(2, x, y) != expected(x, y))
                    count++;
        return count;
    }

    // Draws the text at (TEXT_X, TEXT_Y) on a cleared page and counts the
    // pixels around it, over `cells` cells, that differ from `expected`.
    static int32_t DrawAndCompare(TextStyle style, int32_t width_or_hotkey, const std::string& text, int32_t cells,
                                  const std::function<RGBValue(int32_t, int32_t)>& expected)
    {
        ClearPage();
        DrawFontText(TEXT_X, TEXT_Y, style, width_or_hotkey, text);
        return Mismatches(TEXT_X - 4, TEXT_Y - 4, TEXT_X + 8 * cells + 4, TEXT_Y + 22, expected);
    }
};

// Styles 0, 1, 7 and 8 are transparent ink over a shadow; `second` is the
// colour of the first cell's ink. Styles 2 to 6 are opaque fields of
// width_or_hotkey cells; `second` is the field's colour.
struct StyleCase {
    TextStyle style;
    int32_t width_or_hotkey;
    std::string text;
    RGBValue ink, second;
};

const StyleCase STYLES[] = {
    {0, 0, FIXED_GLYPHS, WHITE, WHITE},
    {0, 1, FIXED_GLYPHS, WHITE, GREEN},
    {0, 2, FIXED_GLYPHS, WHITE, GREEN},
    {0, -1, FIXED_GLYPHS, WHITE, WHITE},
    {1, 0, FIXED_GLYPHS, LIGHT_GREY, LIGHT_GREY},
    {1, 1, FIXED_GLYPHS, LIGHT_GREY, DARK_GREEN},
    {1, -1, FIXED_GLYPHS, LIGHT_GREY, LIGHT_GREY},
    {7, 1, FIXED_GLYPHS, WHITE, WHITE},
    {8, 1, FIXED_GLYPHS, WHITE, WHITE},
    {0, 1, "", WHITE, GREEN},
    {1, 1, "", WHITE, GREEN},
    {7, 0, "", WHITE, WHITE},
    {8, 0, "", WHITE, WHITE},
    {2, 4, "A0", WHITE, RED},
    {3, 4, "A0", GREEN, BLACK},
    {4, 4, "A0", BLACK, GREEN},
    {5, 4, "A0", WHITE, BLACK},
    {6, 4, "A0", BLACK, WHITE},
    {3, 6, "     0", GREEN, BLACK},      // the score field: one green zero in the last cell
    {5, 2, FIXED_GLYPHS, WHITE, BLACK},  // cut off after two cells
    {5, 1, "|", WHITE, BLACK},
    {6, 3, "", BLACK, WHITE},
    {2, 1, "", WHITE, RED},
};

TEST_F(FontTextTest, EachStyleDrawsItsLook)
{
    for (const StyleCase& c : STYLES) {
        SCOPED_TRACE("style " + std::to_string(c.style) + ", " + std::to_string(c.width_or_hotkey) + ", \"" + c.text +
                     "\"");
        bool field = c.style >= 2 && c.style <= 6;
        int32_t cells = std::max({int32_t(c.text.size()), field ? c.width_or_hotkey : 0, 2});
        EXPECT_EQ(DrawAndCompare(c.style, c.width_or_hotkey, c.text, cells,
                                 [&](int32_t x, int32_t y) {
                                     return field
                                         ? FieldTextPixel(c.text, TEXT_X, TEXT_Y, c.width_or_hotkey, x, y, c.ink,
                                                          c.second, PURPLE)
                                         : ShadowedTextPixel(c.text, TEXT_X, TEXT_Y, x, y, c.ink, c.second, PURPLE);
                                 }),
                  0);
    }
}

TEST_F(FontTextTest, UnknownStylesDrawNothing)
{
    DrawBevelBox(80, 40, 200, 80, "", 0, 0, 0);
    std::vector<RGBValue> before = PageImage(2);
    for (TextStyle style : {9, -1, 100})
        DrawFontText(TEXT_X, TEXT_Y, style, 4, FIXED_GLYPHS);
    EXPECT_TRUE(PageImage(2) == before);
}

TEST_F(FontTextTest, TextAtThePageEdgesIsClipped)
{
    // A full block puts ink in its cell's first column, so its shadow
    // reaches one column left of the text.
    const std::string blocks = "\xDB\xDB\xDB";
    struct Place {
        int32_t x, y;
    };
    for (Place place : {Place{0, 100}, Place{0, 0}, Place{620, 470}}) {
        SCOPED_TRACE(std::to_string(place.x) + ", " + std::to_string(place.y));
        ClearPage();
        DrawFontText(place.x, place.y, 0, 0, blocks);
        EXPECT_EQ(Mismatches(0, 0, PAGE_WIDTH, PAGE_HEIGHT,
                             [&](int32_t x, int32_t y) {
                                 return ShadowedTextPixel(blocks, place.x, place.y, x, y, WHITE, WHITE, PURPLE);
                             }),
                  0);
    }
}

TEST_F(FontTextTest, ShortStringsAreALengthByteAndTheCharacters)
{
    constexpr int32_t OFFSET = 7;
    for (const std::string& text :
         {std::string(), std::string("Glimbo"), std::string("\xE9t\xE9"), std::string(255, 'x')}) {
        SCOPED_TRACE("length " + std::to_string(text.size()));
        std::fill(EditBuffer, EditBuffer + EDIT_BUFFER_SIZE, 0xAA);
        PutShortString(EditBuffer, OFFSET, text);
        EXPECT_EQ(EditBuffer[OFFSET], text.size());
        EXPECT_EQ(std::string(EditBuffer + OFFSET + 1, EditBuffer + OFFSET + 1 + text.size()), text);
        EXPECT_EQ(EditBuffer[OFFSET - 1], 0xAA);
        EXPECT_EQ(EditBuffer[OFFSET + 1 + text.size()], 0xAA);
        EXPECT_EQ(GetShortString(EditBuffer, OFFSET), text);
    }
    // Only as many characters as the length byte says.
    const uint8_t block[] = {0, 2, 'h', 'i', '!'};
    EXPECT_EQ(GetShortString(block, 1), "hi");
    EXPECT_EQ(GetShortString(block, 0), "");
}

}  // namespace
