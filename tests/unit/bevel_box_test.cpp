// Bevelled boxes: the outline, the bevels read from the outline inwards, the
// corners where two bevels meet, the caption's place, and the pages.
#include <vector>

#include "tests/page_drawing.h"

namespace {

// The boxes are drawn on a cleared page 2.
class BevelBoxTest : public PageTwoTest {
protected:
    static int32_t ColourIndexAt(int32_t x, int32_t y)
    {
        for (int32_t index = 0; index < 15; index++)
            if (PagePixel(2, x, y) == PaletteColour(index))
                return index;
        return -1;
    }
};

// A box (100, 100)-(164, 140): L = 100, R = 163, T = 100, B = 139.
constexpr int32_t L = 100, R = 163, T = 100, B = 139;
constexpr int32_t MID_X = 130, MID_Y = 120;

// Colour indices from each side inwards, starting on the outline, then the face.
struct BevelLook {
    int32_t pressed;
    std::vector<int32_t> from_left, from_right, from_top, from_bottom;
    int32_t face;
};

// clang-format off
const BevelLook LOOKS[] = {
    {0, {0, 4, 4, 5, 5}, {0, 8, 8, 7, 7}, {0, 8, 8, 7, 7}, {0, 4, 4, 5, 5}, 6},
    {1, {7, 6}, {0, 3, 3, 4, 4}, {0, 3, 3, 4, 4}, {7, 6}, 5},
};
// clang-format on

TEST_F(BevelBoxTest, BevelsReadFromTheOutlineInwards)
{
    for (const BevelLook& look : LOOKS) {
        SCOPED_TRACE(look.pressed ? "pressed" : "raised");
        DrawBevelBox(L, T, R + 1, B + 1, "", look.pressed, 0, 0);
        std::vector<int32_t> seen;
        auto expect_side = [&](const std::vector<int32_t>& colours, int32_t x, int32_t y, int32_t dx, int32_t dy) {
            for (size_t i = 0; i <= colours.size(); i++) {
                int32_t expected = i < colours.size() ? colours[i] : look.face;
                EXPECT_EQ(ColourIndexAt(x + dx * int32_t(i), y + dy * int32_t(i)), expected)
                    << "(" << x + dx * int32_t(i) << ", " << y + dy * int32_t(i) << ")";
            }
        };
        expect_side(look.from_left, L, MID_Y, 1, 0);
        expect_side(look.from_right, R, MID_Y, -1, 0);
        expect_side(look.from_top, MID_X, T, 0, 1);
        expect_side(look.from_bottom, MID_X, B, 0, -1);
        EXPECT_EQ(ColourIndexAt(L - 1, MID_Y), 14);
        EXPECT_EQ(ColourIndexAt(R + 1, MID_Y), 14);
        EXPECT_EQ(ColourIndexAt(MID_X, T - 1), 14);
        EXPECT_EQ(ColourIndexAt(MID_X, B + 1), 14);
    }
}

TEST_F(BevelBoxTest, RaisedCornersGoToTheTopAndRightBevels)
{
    DrawBevelBox(L, T, R + 1, B + 1, "", 0, 0, 0);
    // The outline is whole.
    for (int32_t x = L; x <= R; x++) {
        EXPECT_EQ(ColourIndexAt(x, T), 0) << x;
        EXPECT_EQ(ColourIndexAt(x, B), 0) << x;
    }
    for (int32_t y = T; y <= B; y++) {
        EXPECT_EQ(ColourIndexAt(L, y), 0) << y;
        EXPECT_EQ(ColourIndexAt(R, y), 0) << y;
    }
    // Diagonals from the corner inwards: the top-left one is the top
    // bevel's; on the bottom-right one the right bevel has the two outer
    // pixels and the bottom bevel the two inner ones.
    const int32_t top_left[4] = {8, 8, 7, 7};
    const int32_t bottom_right[4] = {8, 8, 5, 5};
    for (int32_t k = 1; k <= 4; k++) {
        EXPECT_EQ(ColourIndexAt(L + k, T + k), top_left[k - 1]) << k;
        EXPECT_EQ(ColourIndexAt(R - k, B - k), bottom_right[k - 1]) << k;
    }
    // The left bevel starts below the top bevel's outer line.
    EXPECT_EQ(ColourIndexAt(L + 1, T + 2), 4);
}

TEST_F(BevelBoxTest, PressedBoxKeepsBlackOnlyOnTopAndRight)
{
    DrawBevelBox(L, T, R + 1, B + 1, "", 1, 0, 0);
    for (int32_t x = L; x <= R; x++)
        EXPECT_EQ(ColourIndexAt(x, T), 0) << x;
    for (int32_t y = T; y <= B; y++)
        EXPECT_EQ(ColourIndexAt(R, y), 0) << y;
    // The left outline column from row T + 1 down, and the bottom outline
    // row up to column R - 1, are colour 7 with a line of 6 inside.
    for (int32_t y = T + 1; y <= B; y++)
        EXPECT_EQ(ColourIndexAt(L, y), 7) << y;
    for (int32_t x = L; x <= R - 1; x++)
        EXPECT_EQ(ColourIndexAt(x, B), 7) << x;
    for (int32_t y = T + 2; y <= B - 1; y++)
        EXPECT_EQ(ColourIndexAt(L + 1, y), 6) << y;
    for (int32_t x = L + 1; x <= R - 2; x++)
        EXPECT_EQ(ColourIndexAt(x, B - 1), 6) << x;
    EXPECT_EQ(ColourIndexAt(L + 1, T + 1), 3);
    EXPECT_EQ(ColourIndexAt(R - 1, B - 1), 3);
}

struct CaptionCase {
    int32_t x1, y1, x2, y2;
    const char* caption;
    int32_t pressed, caption_at_top, hotkey;
    int32_t text_x, text_y;
};

// text_x = (x1 + x2 - 1) / 2 - 4 n - pressed; text_y = y1 + (y2 - y1) / 2
// + pressed - 9, or y1 + 4 at the top.
// clang-format off
const CaptionCase CAPTIONS[] = {
    {50, 220, 170, 260, "Best", 0, 0, 1, 93, 231},
    {50, 220, 170, 260, "Best", 1, 0, 1, 92, 232},
    {50, 220, 170, 300, "Best", 0, 1, 1, 93, 224},
    {50, 220, 170, 300, "Best", 1, 1, 1, 92, 224},
    {50, 300, 170, 340, "Directions", 0, 0, 1, 69, 311},
    {310, 140, 350, 180, "1", 0, 0, 0, 325, 151},
    {390, 260, 430, 300, "15", 1, 0, 0, 400, 272},
};
// clang-format on

TEST_F(BevelBoxTest, CaptionIsCentredAndMovesWhenPressed)
{
    for (const CaptionCase& c : CAPTIONS) {
        SCOPED_TRACE(std::string(c.caption) + (c.pressed ? " pressed" : " raised") +
                     (c.caption_at_top ? " at top" : ""));
        ClearPage();
        DrawBevelBox(c.x1, c.y1, c.x2, c.y2, c.caption, c.pressed, c.caption_at_top, c.hotkey);
        RGBValue ink = c.pressed ? LIGHT_GREY : WHITE;
        RGBValue marked = c.hotkey >= 1 ? (c.pressed ? DARK_GREEN : GREEN) : ink;
        int32_t wrong = 0;
        for (int32_t y = c.y1; y < c.y2; y++)
            for (int32_t x = c.x1; x < c.x2; x++) {
                RGBValue pixel = PagePixel(2, x, y);
                bool inked = pixel == ink || pixel == marked;
                bool expected = GlyphInk(c.caption, c.text_x, c.text_y, x, y);
                if (inked != expected || (expected && pixel != (x - c.text_x < 8 ? marked : ink)))
                    wrong++;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(BevelBoxTest, DrawingOnPageTwoLeavesPageOne)
{
    // Page 1 holds the main screen.
    std::vector<RGBValue> page_one = PageImage(1);
    ClearPage();
    DrawBevelBox(50, 220, 170, 260, "Best", 1, 0, 1);
    EXPECT_TRUE(PageImage(1) == page_one);
    EXPECT_EQ(PagePixel(2, 50, 220), PaletteColour(0));
    EXPECT_EQ(PagePixel(2, 60, 230), PaletteColour(5));
    EXPECT_EQ(PagePixel(2, 0, 0), PaletteColour(14));
    EXPECT_EQ(PagePixel(2, 639, 479), PaletteColour(14));
}

TEST_F(BevelBoxTest, SelectPageIgnoresUnknownPages)
{
    struct PageCase {
        int32_t first, then, current, offset;
    };
    // clang-format off
    const PageCase cases[] = {
        {1, 3, 1, 0}, {2, 3, 2, 480}, {2, 0, 2, 480}, {1, -1, 1, 0}, {2, 1, 1, 0}, {1, 2, 2, 480},
    };
    // clang-format on
    for (const PageCase& c : cases) {
        SelectPage(c.first);
        SelectPage(c.then);
        EXPECT_EQ(CurrentPage, c.current) << c.first << " then " << c.then;
        EXPECT_EQ(PageOffsetY, c.offset) << c.first << " then " << c.then;
    }
}

}  // namespace
