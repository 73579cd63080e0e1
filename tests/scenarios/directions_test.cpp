// The directions box, which is also the pause: its frame and OK button with
// and without a game, and what a minute's pause costs on the game clock.
#include <gtest/gtest.h>

#include "tests/box_capture.h"
#include "widgets/directions.h"

namespace {

using DirectionsTest = BoxTest;

TEST_F(DirectionsTest, FrameAndOkButtonWithAndWithoutTheBanner)
{
    struct Case {
        int32_t game_running;
        PixelSpan frame;
        PixelSpan ok_button;
    };
    const Case cases[] = {
        {FALSE_VALUE, {170, 137, 469, 312}, {280, 273, 359, 302}},
        {TRUE_VALUE, {170, 119, 469, 330}, {280, 291, 359, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game_running);
        // Esc does not close the box; Enter, 600 ms after the start, does.
        WindowImageBytes before = ShowAndClose(ShowDirections, c.game_running, {VK_ESCAPE});

        ASSERT_FALSE(opened_box_image.empty());
        EXPECT_GE(VirtualClock(), 1000 + 600);
        EXPECT_EQ(ChangedSpan(before, opened_box_image), c.frame);
        EXPECT_TRUE(BorderIs(opened_box_image, c.frame, PaletteColour(0)));
        EXPECT_TRUE(BorderIs(opened_box_image, c.ok_button, PaletteColour(0)));
        EXPECT_EQ(CurrentWindow(), before);
        EXPECT_EQ(GameState.game_running, c.game_running);
        CloseDisplay();
    }
}

// A whole game: Start, a box held open for a virtual minute, then a few
// more seconds of play before quitting.
TEST_F(DirectionsTest, MinuteInBestOrDirectionsCostsAtMostOneSecond)
{
    struct Case {
        const char* what;
        int32_t box_key;  // 0: no box
    };
    const Case cases[] = {{"no box", 0}, {"best", 'B'}, {"directions", 'D'}};
    int32_t without_box = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartScriptedPlatform(1000);
        SetScriptedProgramPath(dir + "/glimbo");
        int32_t pause = c.box_key ? 60000 : 0;
        ScriptKey(2000, 'S');
        if (c.box_key) {
            ScriptKey(6000, c.box_key);
            ScriptKey(6000 + pause, VK_RETURN);
        }
        ScriptKey(10000 + pause, 'Q');

        Run();

        if (!c.box_key) {
            without_box = GameState.elapsed_seconds;
            EXPECT_GE(without_box, 5);
            continue;
        }
        EXPECT_GE(GameState.elapsed_seconds, without_box);
        EXPECT_LE(GameState.elapsed_seconds, without_box + 1);
    }
}

}  // namespace
