// Whole games on the virtual clock: the scramble, sliding tiles with a held
// button, the animation frame by frame, Stop, and the sounds of it all.
#include <algorithm>
#include <functional>
#include <set>

#include "puzzle/new_game.h"
#include "puzzle/tile_slides.h"
#include "sound/effects.h"
#include "tests/scenario.h"

namespace {

const RGBValue BLACK = RGB(0, 0, 0);

struct Copy {
    int32_t x, y, width, height;
};
std::vector<Copy> copies;
void RecordCopy(int32_t x, int32_t y, int32_t width, int32_t height)
{
    copies.push_back(Copy{x, y, width, height});
}

// The arrangement of the used cells, and whether it can be solved.
std::vector<int32_t> Arrangement()
{
    std::vector<int32_t> cells;
    for (int32_t row = 0; row < GameState.board_size; row++)
        for (int32_t column = 0; column < GameState.board_size; column++)
            cells.push_back(Board[row][column]);
    return cells;
}

bool Solvable(const std::vector<int32_t>& cells, int32_t n)
{
    int32_t inversions = 0, empty_row = 0;
    for (size_t i = 0; i < cells.size(); i++) {
        if (cells[i] == 0) {
            empty_row = int32_t(i) / n;
            continue;
        }
        for (size_t j = i + 1; j < cells.size(); j++)
            if (cells[j] != 0 && cells[j] < cells[i])
                inversions++;
    }
    // Each move changes the permutation's parity and the empty cell's
    // distance from its home together.
    int32_t distance = (n - 1 - empty_row);
    if (n % 2 == 1)
        return inversions % 2 == 0;
    return (inversions + distance) % 2 == 0;
}

class GameplayTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        copies.clear();
    }
};

TEST_F(GameplayTest, StartScramblesByLegalMovesThenStartsTheClock)
{
    SetWindowCopyObserver(RecordCopy);
    ScriptKey(2000, 'S');
    ScriptKey(20000, 'Q');
    Run();

    std::vector<int32_t> cells = Arrangement();
    std::vector<int32_t> sorted = cells;
    std::sort(sorted.begin(), sorted.end());
    for (int32_t i = 0; i < 16; i++)
        EXPECT_EQ(sorted[size_t(i)], i);
    EXPECT_TRUE(Solvable(cells, 4));
    int32_t in_place = 0;
    CountTilesInPlace(in_place);
    EXPECT_EQ(in_place, 0);
    EXPECT_TRUE(GameState.game_running);

    // The first move of the scramble: the tile at (3, 2) slides right, shown
    // as the 80 x 40 union of the two bottom-right cells.
    auto first_move = std::find_if(copies.begin(), copies.end(),
                                   [](const Copy& c) { return c.width == 80 || (c.width == 40 && c.height == 80); });
    ASSERT_NE(first_move, copies.end());
    EXPECT_EQ(first_move->x, 390);
    EXPECT_EQ(first_move->y, 260);
    EXPECT_EQ(first_move->width, 80);

    std::vector<std::string> sounds = SoundTrace();
    std::vector<std::string> expected = {
        "SOUNDS/glimbo.wav:1", "SOUNDS/new_game.wav:0", "SOUNDS/slide.wav:9",
        "SOUNDS/slide.wav:64", "SOUNDS/glimbo.wav:1",
    };
    EXPECT_EQ(sounds, expected);

    // The clock started after the scramble: the seconds counted are those
    // from the end of the scramble to the quit, at one tick per pass that
    // finds 1000 ms gone.
    int32_t scramble_end = RecordedSoundCalls()[3].at_ms;
    int32_t counted_for = 20000 - scramble_end;
    EXPECT_LE(GameState.elapsed_seconds, counted_for / 1000);
    EXPECT_GE(GameState.elapsed_seconds, counted_for / 1000 - 1);
}

// Drawn between scripted steps: the solved 4 x 4 board of a running game
// with the bottom row's empty cell moved two to the left: 13 _ 14 15.
void ArrangeBottomRow()
{
    DrawMainScreen();
    int32_t moved = 0;
    SlideTileRight(SLIDE_INSTANT, 2, 3, moved);
    moved = 0;
    SlideTileRight(SLIDE_INSTANT, 1, 3, moved);
}

int32_t CellX(int32_t column)
{
    return 310 + 40 * column + 20;
}
int32_t CellY(int32_t row)
{
    return 140 + 40 * row + 20;
}

TEST_F(GameplayTest, HeldButtonSlidesEachTileItReachesBesideTheEmptyCell)
{
    ScriptKey(2000, 'S');
    ScriptAction(10000, ArrangeBottomRow);
    // Press on 13 (beside the empty cell), then move up to 9, then to 10,
    // all with the button held; then over 1, which touches nothing empty.
    ScriptMouse(11000, WM_MOUSEMOVE, CellX(0), CellY(3));
    ScriptMouse(11000, WM_LBUTTONDOWN, CellX(0), CellY(3));
    ScriptMouse(12000, WM_MOUSEMOVE, CellX(0), CellY(2));
    ScriptMouse(13000, WM_MOUSEMOVE, CellX(1), CellY(2));
    ScriptMouse(14000, WM_MOUSEMOVE, CellX(0), CellY(0));
    ScriptMouse(15000, WM_LBUTTONUP, CellX(0), CellY(0));
    ScriptKey(16000, 'Q');
    Run();

    std::vector<int32_t> expected = {1, 2, 3, 4, 5, 6, 7, 8, 10, 0, 11, 12, 9, 13, 14, 15};
    EXPECT_EQ(Arrangement(), expected);
    std::vector<std::string> sounds = SoundTrace();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SOUNDS/slide.wav:1"), 3);
}

// The animation frame by frame: tile 15 slides left from (3, 3) into its
// home cell, which solves the board.
int32_t frame = -1;
bool frame_checks_passed = true;
std::vector<RGBValue> before_slide;
std::vector<RGBValue> after_slide;

void CheckFrame(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!(x == 390 && y == 260 && width == 80 && height == 40) || frame < 0 || frame >= SLIDE_FRAMES)
        return;
    // After frame k the tile stands k + 1 pixels to the left of its cell
    // at x 430: its black outline begins at 429 - k, and the strip it
    // uncovered at 469 - k shows the background.
    int32_t k = frame++;
    bool ok = ScenarioTest::WindowPixel(429 - k, 280) == BLACK && ScenarioTest::WindowPixel(468 - k, 280) == BLACK &&
        ScenarioTest::WindowPixel(469 - k, 280) == PaletteColour(14) &&
        ScenarioTest::WindowPixel(469, 280) == PaletteColour(14);
    if (!ok)
        frame_checks_passed = false;
    if (frame == SLIDE_FRAMES)
        after_slide = ScenarioTest::WindowImage();
}

void OneMoveFromSolved()
{
    DrawMainScreen();
    int32_t moved = 0;
    SlideTileRight(SLIDE_INSTANT, 2, 3, moved);  // 13 14 _ 15
    before_slide = ScenarioTest::WindowImage();
    frame = 0;
    SetWindowCopyObserver(CheckFrame);
}

TEST_F(GameplayTest, AnimatedSlideMovesOnePixelAFrameAndChangesOnlyItsRectangle)
{
    ScriptKey(2000, 'S');
    ScriptAction(10000, OneMoveFromSolved);
    ScriptClick(11000, CellX(3), CellY(3));
    ScriptKey(12000, VK_RETURN);  // the name box
    ScriptKey(13000, VK_RETURN);  // the best times
    ScriptKey(14000, 'Q');
    frame = -1;
    frame_checks_passed = true;
    Run();
    EXPECT_EQ(frame, SLIDE_FRAMES);
    EXPECT_TRUE(frame_checks_passed);
    ASSERT_EQ(after_slide.size(), before_slide.size());
    for (int32_t y = 0; y < 480; y++)
        for (int32_t x = 0; x < 640; x++) {
            bool in_slide = x >= 390 && x < 470 && y >= 260 && y < 300;
            bool in_score = x >= 50 && x < 170 && y >= 180 && y < 220;  // the clock ticks meanwhile
            if (!in_slide && !in_score && before_slide[size_t(y * 640 + x)] != after_slide[size_t(y * 640 + x)]) {
                ADD_FAILURE() << "pixel changed outside the slide at " << x << "," << y;
                return;
            }
        }
    EXPECT_EQ(Board[3][2], 15);
    EXPECT_FALSE(GameState.game_running);
}

int32_t score_at_stop = -1;
void RememberScore()
{
    score_at_stop = GameState.elapsed_seconds;
}

TEST_F(GameplayTest, StopKeepsTheBoardAndTheScore)
{
    ScriptKey(2000, 'S');
    ScriptKey(9000, 'S');
    ScriptAction(9500, RememberScore);
    ScriptKey(30000, 'Q');
    Run();
    EXPECT_FALSE(GameState.game_running);
    EXPECT_GT(score_at_stop, 3);
    EXPECT_EQ(GameState.elapsed_seconds, score_at_stop);
    int32_t in_place = 0;
    CountTilesInPlace(in_place);
    EXPECT_EQ(in_place, 0);
    std::vector<std::string> sounds = SoundTrace();
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[sounds.size() - 2], "SOUNDS/change.wav:1");
}

TEST_F(GameplayTest, CloseDuringTheScrambleEndsItAndTheProgram)
{
    // The close arrives as soon as the scramble has begun, that is once its
    // looping slide sound has started.
    ScriptKey(2000, 'S');
    std::function<void()> close_once_scrambling = [&close_once_scrambling] {
        const std::vector<SoundCall>& calls = RecordedSoundCalls();
        if (!calls.empty() && calls.back().flags == uint32_t(EffectMode::Loop))
            ScriptClose(VirtualClock());
        else
            ScriptAction(VirtualClock() + 1, close_once_scrambling);
    };
    ScriptAction(2001, close_once_scrambling);
    Run();
    EXPECT_TRUE(GameState.quit_requested);
    std::vector<std::string> sounds = SoundTrace();
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[3], "SOUNDS/slide.wav:64");
}

}  // namespace
