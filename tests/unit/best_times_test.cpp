// The best-times list: the columns of a list line, whatever a file holds,
// and the box with its pause notice and melody.
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "graphics/font_text.h"
#include "graphics/memory_blocks.h"
#include "records/best_times.h"
#include "records/settings_file.h"
#include "tests/box_capture.h"

namespace {

// Checks the best-times list on two levels: the text of single lines and the box as it appears in
// the window. For the lines, raw slot bytes go straight into the settings buffer, so a case can
// hold values such as a negative time or a name length beyond its field, and BestTimeLine reads
// them back. The box is measured by comparing window images taken before and while it is shown,
// once without and once with a game running.
struct SlotContent {
    uint8_t level;
    int32_t seconds;
    uint8_t name_length;
    const char* name_characters;  // up to 34, laid into the name field
};

// SettingsBuffer must already be allocated. The slot holds the level at byte 0, the seconds at 1
// to 4, the name length at 5 and the name from 6.
void FillSlot(int32_t slot, const SlotContent& content)
{
    int32_t offset = BestTimeOffset(slot);
    SettingsBuffer[offset] = content.level;
    PutInt32(SettingsBuffer, offset + 1, content.seconds);
    SettingsBuffer[offset + 5] = content.name_length;
    // Copies the characters by their own count, not by name_length, so the two can disagree:
    // length 0 with "junk" must still show an empty name.
    std::memcpy(SettingsBuffer + offset + 6, content.name_characters, std::strlen(content.name_characters));
}

TEST(BestTimeLineTest, ColumnsOfNameSecondsAndLevel)
{
    struct Case {
        const char* what;
        int32_t slot;
        SlotContent content;
        // 36 characters: 20 for the name, a space, four for the seconds, then the level's last
        // digit after its label. 2147483647 seconds therefore show as 3647.
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {"125 seconds on level 3", 0, {3, 125, 5, "Alice"}, "Alice                 125  - Level 3"},
        {"one second, empty name", 4, {7, 1, 0, "junk"}, "                        1  - Level 7"},
        {"name cut to 20", 9, {1, 9999, 25, "ABCDEFGHIJKLMNOPQRSTUVWXY"}, "ABCDEFGHIJKLMNOPQRST 9999  - Level 1"},
        {"five digits keep the last four", 2, {2, 12345, 3, "Bob"}, "Bob                  2345  - Level 2"},
        {"largest time", 3, {4, INT32_MAX, 3, "Bob"}, "Bob                  3647  - Level 4"},
        {"empty slot", 1, {0, 0, 3, "Bob"}, "                                    "},
        {"negative seconds are empty", 5, {3, -40, 3, "Bob"}, "                                    "},
        {"length byte 255 keeps to the field", 9, {3, 60, 255, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
         "xxxxxxxxxxxxxxxxxxxx   60  - Level 3"},
        {"level 12 shows its last digit", 6, {12, 77, 2, "Jo"}, "Jo                     77  - Level 2"},
        {"level 255 shows its last digit", 7, {255, 77, 2, "Jo"}, "Jo                     77  - Level 5"},
    };
    // clang-format on
    AllocBlock(SettingsBuffer, SETTINGS_BUFFER_SIZE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before FillSlot: it wipes the previous case and leaves 'z' in the bytes the
        // slot does not set, so reading past a short name shows up in the line.
        std::memset(SettingsBuffer, 'z', size_t(SETTINGS_BUFFER_SIZE));
        FillSlot(c.slot, c.content);
        EXPECT_EQ(BestTimeLine(c.slot), c.line);
    }
    FreeBlock(SettingsBuffer);
}

using BestTimesBoxTest = BoxTest;

TEST_F(BestTimesBoxTest, BoxIsWideAsItsBlankLineAndTallerByThePauseNotice)
{
    struct Case {
        int32_t game_running;
        // The two notice lines move the top from 65 to 47 and the bottom from 384 to 402, 18
        // pixels each way, so the centre stays put.
        PixelSpan frame;
    };
    // 15 lines, or 17 with the notice; half width 4 x 38 = 152.
    // clang-format off
    const Case cases[] = {
        {FALSE_VALUE, {158, 65, 481, 384}},
        {TRUE_VALUE, {158, 47, 481, 402}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game_running);
        WindowImageBytes before = ShowAndClose(ShowBestTimes, c.game_running);

        ASSERT_FALSE(opened_box_image.empty());
        PixelSpan frame = ChangedSpan(before, opened_box_image);
        EXPECT_EQ(frame, c.frame);
        EXPECT_TRUE(BorderIs(opened_box_image, c.frame, PaletteColour(0)));
        // Closing the box must put back every pixel it covered.
        EXPECT_EQ(CurrentWindow(), before);
        EXPECT_EQ(SoundTrace(), (std::vector<std::string>{"sounds/score.wav:9", "sounds/score.wav:64"}));
        CloseDisplay();
    }
}

}  // namespace
