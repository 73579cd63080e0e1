// The display and what stands on it: copies between the pages and the
// window, the memory blocks, the palette and the doubled title.
#include <vector>

// The memory-block statistics are glibc's (mallinfo2); the browser build's
// allocator keeps none, so its test suite goes without that test. (<vector>
// above says whether the library is glibc.)
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "graphics/font_text.h"
#include "tests/page_drawing.h"

namespace {

// Page 1 holds the main screen, page 2 a box on plain background, and the
// window the left half of page 2 beside the right half of page 1, so that
// all three differ.
class DisplayTest : public PageTwoTest {
protected:
    void SetUp() override
    {
        PageTwoTest::SetUp();
        DrawBevelBox(200, 150, 440, 330, "Page 2", 0, 0, 0);
        CopyPicture(2, 0, 0, 0, PAGE_WIDTH / 2, PAGE_HEIGHT);
        SelectPage(1);
    }

    // Pixels of `image` inside the rectangle, or outside it.
    static std::vector<RGBValue> RectanglePixels(const std::vector<RGBValue>& image, int32_t x, int32_t y,
                                                 int32_t width, int32_t height, bool inside)
    {
        std::vector<RGBValue> pixels;
        for (int32_t row = 0; row < PAGE_HEIGHT; row++)
            for (int32_t column = 0; column < PAGE_WIDTH; column++) {
                bool in = column >= x && column < x + width && row >= y && row < y + height;
                if (in == inside)
                    pixels.push_back(image[size_t(row * PAGE_WIDTH + column)]);
            }
        return pixels;
    }
};

TEST_F(DisplayTest, CopiesBetweenOtherPlacesDoNothing)
{
    std::vector<RGBValue> page_one = PageImage(1), page_two = PageImage(2), window = WindowImage();
    struct Pair {
        int32_t from, to;
    };
    for (Pair pair :
         {Pair{1, 1}, Pair{2, 2}, Pair{0, 1}, Pair{0, 2}, Pair{0, 0}, Pair{3, 0}, Pair{1, 3}, Pair{-1, 2}}) {
        CopyPicture(pair.from, pair.to, 0, 0, PAGE_WIDTH, PAGE_HEIGHT);
        CopyPicture(pair.from, pair.to, 300, 100, 80, 60);
        EXPECT_TRUE(PageImage(1) == page_one) << pair.from << " to " << pair.to;
        EXPECT_TRUE(PageImage(2) == page_two) << pair.from << " to " << pair.to;
        EXPECT_TRUE(WindowImage() == window) << pair.from << " to " << pair.to;
    }
}

TEST_F(DisplayTest, RectangleSavedOnPageTwoRestoresPageOne)
{
    constexpr int32_t X = 300, Y = 100, W = 80, H = 60;
    std::vector<RGBValue> page_one = PageImage(1), page_two = PageImage(2), window = WindowImage();
    CopyPicture(1, 2, X, Y, W, H);
    EXPECT_TRUE(RectanglePixels(PageImage(2), X, Y, W, H, true) == RectanglePixels(page_one, X, Y, W, H, true));
    EXPECT_TRUE(RectanglePixels(PageImage(2), X, Y, W, H, false) == RectanglePixels(page_two, X, Y, W, H, false));
    DrawBevelBox(X, Y, X + W, Y + H, "gone", 1, 0, 0);
    ASSERT_FALSE(PageImage(1) == page_one);
    CopyPicture(2, 1, X, Y, W, H);
    EXPECT_TRUE(PageImage(1) == page_one);
    EXPECT_TRUE(WindowImage() == window);
}

TEST_F(DisplayTest, WindowCopiesShowTheirRectangleInPlace)
{
    constexpr int32_t X = 400, Y = 120, W = 80, H = 60;  // where pages 1 and 2 differ
    std::vector<RGBValue> window = WindowImage();
    CopyPicture(2, 0, X, Y, W, H);
    EXPECT_TRUE(RectanglePixels(WindowImage(), X, Y, W, H, true) == RectanglePixels(PageImage(2), X, Y, W, H, true));
    EXPECT_TRUE(RectanglePixels(WindowImage(), X, Y, W, H, false) == RectanglePixels(window, X, Y, W, H, false));
    CopyPicture(1, 0, 0, 0, PAGE_WIDTH, PAGE_HEIGHT);
    EXPECT_TRUE(WindowImage() == PageImage(1));
}

#ifdef __GLIBC__
// Blocks this large are mapped on their own, so the mapped total shows
// whether a block is still held.
TEST_F(DisplayTest, AllocBlockFreesTheOldBlockAndSizeZeroLeavesNull)
{
    constexpr int32_t LARGE = 64 << 20;
    uint8_t* block = nullptr;
    size_t before = mallinfo2().hblkhd;
    AllocBlock(block, LARGE);
    ASSERT_NE(block, nullptr);
    block[LARGE - 1] = 1;
    size_t one_block = mallinfo2().hblkhd;
    if (one_block == before) {
        FreeBlock(block);
        GTEST_SKIP() << "this allocator does not report its mapped blocks (a sanitizer build?)";
    }
    EXPECT_GE(one_block, before + size_t(LARGE));
    AllocBlock(block, LARGE);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mallinfo2().hblkhd, one_block);
    AllocBlock(block, 0);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(mallinfo2().hblkhd, before);
    AllocBlock(block, -5);
    EXPECT_EQ(block, nullptr);
    FreeBlock(block);
    EXPECT_EQ(block, nullptr);
    AllocBlock(block, LARGE);
    FreeBlock(block);
    FreeBlock(block);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(mallinfo2().hblkhd, before);
}
#endif

TEST_F(DisplayTest, PaletteHoldsTheGameColours)
{
    RGBValue expected[PALETTE_SIZE] = {};
    expected[1] = RGB(255, 255, 255);
    for (int32_t j = 0; j <= 7; j++)
        expected[2 + j] = RGB(0, 16 * j, 100 + 16 * j);
    expected[10] = RGB(255, 0, 0);
    expected[11] = RGB(0, 255, 0);
    expected[12] = RGB(0, 200, 0);
    expected[13] = RGB(220, 220, 220);
    expected[14] = RGB(100, 0, 100);
    for (int32_t i = 0; i < PALETTE_SIZE; i++)
        EXPECT_EQ(GamePalette[i], expected[i]) << "entry " << i;
    EXPECT_EQ(PaletteDescription, nullptr);
}

TEST_F(DisplayTest, TitleIsTheTextDoubledInBothDirections)
{
    const RGBValue face = PaletteColour(6);
    // The 48 x 16 area at (70, 30) as the title drew it on the panel's face.
    auto source = [&](int32_t x, int32_t y) { return ShadowedTextPixel("Glimbo", 70, 30, x, y, WHITE, WHITE, face); };
    int32_t wrong = 0;
    for (int32_t dy = 0; dy < 32; dy++)
        for (int32_t dx = 0; dx < 96; dx++)
            if (PagePixel(1, 62 + dx, 24 + dy) != source(70 + dx / 2, 30 + dy / 2))
                wrong++;
    EXPECT_EQ(wrong, 0);
    // Its top row lies on the innermost line of the top bevel and shows the
    // face there; around it the panel is as drawn.
    for (int32_t x = 62; x <= 157; x++) {
        EXPECT_EQ(PagePixel(1, x, 24), face) << x;
        EXPECT_EQ(PagePixel(1, x, 23), PaletteColour(7)) << x;
        EXPECT_EQ(PagePixel(1, x, 56), face) << x;
    }
    EXPECT_EQ(PagePixel(1, 61, 24), PaletteColour(7));
    EXPECT_EQ(PagePixel(1, 158, 24), PaletteColour(7));
    for (int32_t y = 25; y <= 55; y++) {
        EXPECT_EQ(PagePixel(1, 61, y), face) << y;
        EXPECT_EQ(PagePixel(1, 158, y), face) << y;
    }
}

}  // namespace
