// The Board: its place and look at every level, the count of tiles in
// place, and the random numbers that scramble it.
#include <cmath>
#include <cstdlib>
#include <string>

#include "graphics/display.h"
#include "graphics/main_screen.h"
#include "puzzle/board.h"
#include "puzzle/random.h"
#include "shell/game_state.h"
#include "tests/drand48.h"
#include "tests/scenario.h"

namespace {

// The display started and the main screen drawn, as the game has it
// before its first command.
class BoardTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        StartDisplayOnly();
    }

    void TearDown() override
    {
        CloseDisplay();
        ScenarioTest::TearDown();
    }
};

TEST_F(BoardTest, BoardIsCentredOnItsPointAtEveryLevel)
{
    struct Level {
        int32_t n, left, top;
    };
    // clang-format off
    const Level levels[] = {
        {4, 310, 140}, {5, 290, 120}, {6, 270, 100}, {7, 250, 80}, {8, 230, 60}, {9, 210, 40}, {10, 190, 20},
    };
    // clang-format on
    const RGBValue background = PaletteColour(14), outline = PaletteColour(0);
    for (const Level& level : levels) {
        SCOPED_TRACE("N = " + std::to_string(level.n));
        GameState.board_size = level.n;
        ComputeBoardGeometry();
        EXPECT_EQ(GameState.board_left, level.left);
        EXPECT_EQ(GameState.board_top, level.top);
        DrawMainScreen();
        int32_t in_place = -1;
        CountTilesInPlace(in_place);
        EXPECT_EQ(in_place, level.n * level.n - 1);
        int32_t right = level.left + 40 * level.n, bottom = level.top + 40 * level.n;
        EXPECT_EQ(PagePixel(1, level.left, level.top), outline);
        EXPECT_EQ(PagePixel(1, level.left - 1, level.top + 20), background);
        EXPECT_EQ(PagePixel(1, right - 1, level.top + 20), outline);
        EXPECT_EQ(PagePixel(1, right, level.top + 20), background);
        EXPECT_EQ(PagePixel(1, level.left + 20, level.top - 1), background);
        EXPECT_EQ(PagePixel(1, level.left + 20, bottom - 1), outline);
        EXPECT_EQ(PagePixel(1, level.left + 20, bottom), background);
        EXPECT_EQ(PagePixel(1, right - 20, bottom - 20), background);  // the empty cell
        int32_t patch_drawn = 0;
        for (int32_t y = BACKGROUND_PATCH_Y; y < BACKGROUND_PATCH_Y + 40; y++)
            for (int32_t x = BACKGROUND_PATCH_X; x < BACKGROUND_PATCH_X + 40; x++)
                patch_drawn += PagePixel(1, x, y) != background;
        EXPECT_EQ(patch_drawn, 0);
    }
}

TEST_F(BoardTest, TilesInPlaceCountOnlyTheUsedCells)
{
    for (int32_t n = MIN_BOARD_SIZE; n <= MAX_BOARD_SIZE; n++) {
        // Every value one cell early: no tile at home, the empty cell second
        // to last.
        GameState.board_size = n;
        for (int32_t i = 0; i < n * n; i++)
            Board[i / n][i % n] = (i + 2) % (n * n);
        int32_t in_place = -1;
        CountTilesInPlace(in_place);
        EXPECT_EQ(in_place, 0) << "N = " << n;
    }
    // Level 7 played, then level 1 solved with one tile slid: the cells
    // beyond the 4 x 4 corner keep level 7's numbers and do not count.
    GameState.board_size = 10;
    ComputeBoardGeometry();
    DrawMainScreen();
    GameState.board_size = 4;
    ComputeBoardGeometry();
    DrawMainScreen();
    std::swap(Board[3][2], Board[3][3]);
    int32_t in_place = -1;
    CountTilesInPlace(in_place);
    EXPECT_EQ(in_place, 14);
    EXPECT_EQ(Board[0][4], 5);
}

TEST_F(BoardTest, RandomIntFollowsDrand48FromTheTimeOfDaySeed)
{
    for (uint32_t ticks : {0u, 123456u, 1573039u, 0xFFFFFFFFu}) {
        SCOPED_TRACE("ticks " + std::to_string(ticks));
        SeedRandom(ticks);
        // X: bits 32-47 the low half of the ticks, bits 16-31 the high half.
        unsigned short x[3] = {0, static_cast<unsigned short>(ticks >> 16),
                               static_cast<unsigned short>(ticks & 0xFFFF)};
        seed48(x);
        int32_t differ = 0;
        for (int32_t n : {20, 1000})
            for (int32_t i = 0; i < 1000; i++)
                differ += RandomInt(n) != int32_t(std::floor(n * drand48()));
        EXPECT_EQ(differ, 0);
    }
}

}  // namespace
