// The main screen as a fresh start shows it, and the ways out of the game.
#include "tests/scenario.h"

namespace {

const RGBValue GREEN = RGB(0, 255, 0);
const RGBValue WHITE = RGB(255, 255, 255);
const RGBValue BLACK = RGB(0, 0, 0);

class MainScreenTest : public ScenarioTest {};

TEST_F(MainScreenTest, FreshStartShowsLevelOneAndLeavesNoSettingsFile)
{
    ScriptKey(5000, 'Q');
    Run();
    // "Best": the caption starts at (93, 271); the marked first letter's
    // row 2 (0x7C) is green in columns 1-5 of its cell.
    for (int32_t x = 94; x <= 98; x++)
        EXPECT_EQ(WindowPixel(x, 273), GREEN) << x;
    EXPECT_NE(WindowPixel(93, 273), GREEN);
    EXPECT_NE(WindowPixel(99, 273), GREEN);
    // Row 2 of the 'e' after it is empty; no ink in the cell's top rows.
    EXPECT_NE(WindowPixel(103, 271), WHITE);
    // The score field: a black field of six cells, a green zero in the last.
    EXPECT_EQ(WindowPixel(112, 190), BLACK);
    EXPECT_EQ(WindowPixel(159, 205), BLACK);
    for (int32_t x = 154; x <= 157; x++)  // row 2 of '0' is 0x3C
        EXPECT_EQ(WindowPixel(x, 192), GREEN) << x;
    // Level 1: a 4 x 4 board at (310, 140); its last cell shows background.
    EXPECT_EQ(WindowPixel(310, 140), BLACK);
    EXPECT_EQ(WindowPixel(450, 280), PaletteColour(14));
    EXPECT_EQ(WindowPixel(309, 200), PaletteColour(14));
    EXPECT_EQ(GameState.board_size, 4);
    EXPECT_FALSE(Exists("GLIMBO.CFG"));
    EXPECT_TRUE(GameState.quit_requested);
}

TEST_F(MainScreenTest, CloseRequestEndsTheRun)
{
    ScriptClose(3000);
    Run();
    EXPECT_TRUE(GameState.quit_requested);
    EXPECT_EQ(ScriptPending(), 0);
}

}  // namespace
