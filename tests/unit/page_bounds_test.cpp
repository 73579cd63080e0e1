// A box stays on its page: a '|' in a stored name does not split its row of
// the best-times list, and a box taller than the page draws nothing on the
// game screen beneath it.
#include "graphics/memory_blocks.h"
#include "records/best_times.h"
#include "records/settings_file.h"
#include "tests/box_capture.h"
#include "widgets/message_box.h"

namespace {

std::vector<RGBValue> PageOne()
{
    std::vector<RGBValue> page;
    for (int32_t y = 0; y < PAGE_HEIGHT; y++)
        for (int32_t x = 0; x < PAGE_WIDTH; x++)
            page.push_back(ScenarioTest::PagePixel(1, x, y));
    return page;
}

class PageBoundsTest : public BoxTest {
protected:
    // A settings file whose ten slots hold `name` with 100 seconds on level 1.
    void WriteListOfNames(const std::string& name)
    {
        std::string file(size_t(SETTINGS_BUFFER_SIZE), '\0');
        file[0] = 4;
        for (int32_t slot = 0; slot < BEST_TIMES_COUNT; slot++) {
            size_t offset = size_t(BestTimeOffset(slot));
            file[offset + BEST_TIME_LEVEL] = 1;
            file[offset + BEST_TIME_SECONDS] = 100;
            file[offset + BEST_TIME_NAME] = char(name.size());
            file.replace(offset + BEST_TIME_NAME + 1, name.size(), name);
        }
        WriteBytes("GLIMBO.CFG", file);
    }

    PixelSpan BestTimesFrame()
    {
        WindowImageBytes before = ShowAndClose(ShowBestTimes, FALSE_VALUE);
        PixelSpan frame = ChangedSpan(before, opened_box_image);
        CloseDisplay();
        return frame;
    }
};

TEST_F(PageBoundsTest, BarsInStoredNamesKeepTheListsRows)
{
    WriteListOfNames("Ann Lee");
    PixelSpan plain = BestTimesFrame();
    WriteListOfNames("|A|B|C|D|E|F|G|H|I|");
    EXPECT_EQ(BestTimesFrame(), plain);

    // The bar is drawn where it stands in the name, with the same glyph.
    StartScriptedPlatform();
    StartDisplayOnly();
    std::string line = BestTimeLine(0);
    EXPECT_EQ(line.size(), 36u);
    EXPECT_EQ(line.substr(0, 4),
              "\xB3"
              "A\xB3"
              "B");
    for (int32_t row = 0; row < 16; row++)
        EXPECT_EQ(FontTable[256 * row + 0xB3], FontTable[256 * row + '|']) << row;
}

TEST_F(PageBoundsTest, BoxTallerThanThePageLeavesTheGameScreenAlone)
{
    StartScriptedPlatform();
    StartDisplayOnly();
    std::vector<RGBValue> screen = PageOne();
    // 40 lines: the box reaches from y -170 to far below the page, its
    // button off the page; Enter still closes it.
    std::string text = "Line";
    for (int32_t i = 1; i < 40; i++)
        text += "|Line " + std::to_string(i);
    ScriptKey(VirtualClock() + 100, VK_RETURN);
    int32_t result = 0;
    std::string entry;
    StartCatchingBox();
    ShowMessageBox(text, 1, "OK", 0, result, entry);
    StopCatchingBox();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(PageOne() == screen);
    EXPECT_TRUE(CurrentWindow() == screen);
    // While it was open, its face ran over the top and bottom of the window.
    ASSERT_FALSE(opened_box_image.empty());
    EXPECT_EQ(opened_box_image[280], PaletteColour(6));
    EXPECT_EQ(opened_box_image[479 * 640 + 280], PaletteColour(6));
}

}  // namespace
