// Surfaces of palette indices and the window's own palette: each surface
// keeps its own colours, the window takes in every surface's colours, and a
// colour that has no entry is drawn as the nearest one there is.
#include <gtest/gtest.h>
#include <vector>

#include "platform/shared/window_image.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace {

constexpr RGBValue BLACK = RGB(0, 0, 0);
constexpr RGBValue WHITE = RGB(255, 255, 255);
constexpr RGBValue RED = RGB(255, 0, 0);
constexpr RGBValue PURPLE = RGB(100, 0, 100);
constexpr RGBValue BLUE = RGB(0, 64, 164);

RGBValue WindowAt(int32_t x, int32_t y)
{
    return WindowPixels()[size_t(y) * WINDOW_WIDTH + size_t(x)];
}

// A colour surface the size of the window, filled with `fill`.
Surface* FilledSurface(const std::vector<RGBValue>& palette, RGBValue fill)
{
    Surface* surface = CreateColourSurface(WINDOW_WIDTH, WINDOW_HEIGHT, palette.data(), int32_t(palette.size()));
    FillSolid(surface, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, fill);
    return surface;
}

TEST(IndexedSurfaceTest, ColourWithoutEntryIsDrawnAsTheNearest)
{
    struct Case {
        RGBValue asked, drawn;
    };
    // Black twice in the palette, as the game's has it: the first is taken.
    const std::vector<RGBValue> palette = {BLACK, WHITE, RED, PURPLE, BLUE, BLACK};
    const Case cases[] = {
        {RED, RED},
        {RGB(250, 10, 10), RED},
        {RGB(90, 5, 110), PURPLE},
        {RGB(0, 70, 160), BLUE},
        {RGB(240, 240, 240), WHITE},
        {BLACK, BLACK},
        {RGB(10, 10, 10), BLACK},
    };
    Surface* surface = FilledSurface(palette, WHITE);
    for (const Case& c : cases) {
        FillSolid(surface, 3, 4, 5, 6, c.asked);
        EXPECT_EQ(SurfacePixel(surface, 3, 4), c.drawn) << std::hex << c.asked;
        EXPECT_EQ(SurfacePixel(surface, 4, 5), c.drawn) << std::hex << c.asked;
        EXPECT_EQ(SurfacePixel(surface, 5, 6), WHITE) << "outside the fill";
    }
    EXPECT_EQ(SurfaceColourIndex(surface, BLACK), 0);
    DeleteSurface(surface);
}

TEST(IndexedSurfaceTest, CopiesFromSurfacesOfOtherPalettesKeepTheirColours)
{
    ResetWindowImage();
    // Two palettes that share black and order their colours differently.
    Surface* screen = FilledSurface({BLACK, PURPLE, BLUE}, PURPLE);
    FillSolid(screen, 0, 0, 20, 20, BLUE);
    Surface* box = FilledSurface({BLUE, WHITE, RED, BLACK}, RED);
    FillSolid(box, 10, 10, 20, 20, BLACK);
    FillSolid(box, 12, 12, 14, 14, WHITE);
    CopyToWindow(screen, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, 0, 0);
    CopyToWindow(box, 5, 5, 20, 20, 5, 5);
    EXPECT_EQ(WindowAt(0, 0), BLUE);        // the screen's, left of the box
    EXPECT_EQ(WindowAt(100, 100), PURPLE);  // the screen's, beside the box
    EXPECT_EQ(WindowAt(5, 5), RED);         // the box's own
    EXPECT_EQ(WindowAt(10, 10), BLACK);
    EXPECT_EQ(WindowAt(12, 12), WHITE);
    EXPECT_EQ(WindowAt(24, 24), RED);
    EXPECT_EQ(WindowAt(25, 25), PURPLE);  // past the copied rectangle
    // A copy of the screen again gives back its pixels under the box.
    CopyToWindow(screen, 0, 0, 30, 30, 0, 0);
    EXPECT_EQ(WindowAt(12, 12), BLUE);
    EXPECT_EQ(WindowAt(25, 25), PURPLE);
    DeleteSurface(screen);
    DeleteSurface(box);
}

TEST(IndexedSurfaceTest, FullWindowPaletteTakesTheNearestColour)
{
    ResetWindowImage();
    // 16 surfaces of 16 colours each, black and 255 shades: the window's 256.
    auto shade = [](int32_t s, int32_t i) { return s == 0 && i == 0 ? BLACK : RGB(s * 16 + i, s * 16 + i, 200); };
    std::vector<Surface*> surfaces;
    for (int32_t s = 0; s < 16; s++) {
        std::vector<RGBValue> palette;
        for (int32_t i = 0; i < 16; i++)
            palette.push_back(shade(s, i));
        surfaces.push_back(FilledSurface(palette, palette[size_t(s % 16)]));
        for (int32_t i = 0; i < 16; i++)
            FillSolid(surfaces.back(), i, s, i + 1, s + 1, palette[size_t(i)]);
        CopyToWindow(surfaces.back(), 0, s, 16, 1, 0, s);
    }
    for (int32_t s = 0; s < 16; s++)
        for (int32_t i = 0; i < 16; i++)
            ASSERT_EQ(WindowAt(i, s), shade(s, i)) << "row " << s << ", column " << i;
    // No room is left: a new colour is shown as the nearest one held.
    Surface* late = FilledSurface({RGB(101, 101, 203)}, RGB(101, 101, 203));
    CopyToWindow(late, 0, 0, 1, 1, 40, 40);
    EXPECT_EQ(WindowAt(40, 40), RGB(101, 101, 200));
    EXPECT_EQ(WindowAt(15, 15), RGB(255, 255, 200)) << "an earlier colour was given up";
    DeleteSurface(late);
    for (Surface* surface : surfaces)
        DeleteSurface(surface);
}

}  // namespace
