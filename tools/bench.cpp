// Figures of the drawing and presenting paths, measured in a real window.
// Run through tools/bench.sh, which provides a virtual X server.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/display.h"
#include "graphics/main_screen.h"
#include "platform/shared/window_image.h"
#include "platform/window.h"
#include "puzzle/board.h"
#include "puzzle/new_game.h"
#include "puzzle/random.h"
#include "puzzle/tile_slides.h"
#include "shell/game_state.h"

namespace {

using Clock = std::chrono::steady_clock;

// The clock is a steady one, so a change of the system time cannot bend a figure. The fraction of
// a millisecond is kept.
double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads the clock once before and once after the whole loop, so its cost is spread over the
// repeats: 200 calls in 500 ms give 2.5. `repeats` must be above zero, as it is the divisor.
template <typename Work> double AverageMs(int repeats, Work work)
{
    Clock::time_point start = Clock::now();
    for (int i = 0; i < repeats; i++)
        work();
    return MillisecondsSince(start) / repeats;
}

// The first tile beside the empty cell, and the slide that moves it.
bool SlideSomeTile()
{
    int32_t n = GameState.board_size;
    for (int32_t row = 0; row < n; row++)
        for (int32_t column = 0; column < n; column++) {
            // Zero marks the empty cell. Board takes the row first, the slide calls below take the
            // column first.
            if (Board[row][column] == 0)
                continue;
            int32_t moved = 0;
            SlideTileLeft(SLIDE_ANIMATED, column, row, moved);
            SlideTileRight(SLIDE_ANIMATED, column, row, moved);
            SlideTileUp(SLIDE_ANIMATED, column, row, moved);
            SlideTileDown(SLIDE_ANIMATED, column, row, moved);
            // One `moved` serves all four directions; nonzero ends the scan at this tile.
            if (moved)
                return true;
        }
    return false;
}

}  // namespace

int main()
{
    program_name = "Glimbo";
    InitDisplay();
    // SlideSomeTile takes its bounds from this too: rows and columns 0 to 9.
    GameState.board_size = 10;
    ComputeBoardGeometry();
    CreateBoard();

    std::printf("level-7 main screen drawn and shown: %.3f ms\n", AverageMs(200, DrawMainScreen));
    std::printf("full-page copy into the window:       %.3f ms\n",
                AverageMs(500, [] { CopyPicture(1, 0, 0, 0, 640, 480); }));
    std::printf("120 x 40 copy into the window:        %.4f ms\n",
                AverageMs(5000, [] { CopyPicture(1, 0, 50, 180, 120, 40); }));
    std::printf("40 x 40 copy into the window:         %.4f ms\n",
                AverageMs(5000, [] { CopyPicture(1, 0, 310, 140, 40, 40); }));

    // Level-7 scrambles from fixed seeds, every move shown; the seed 7 one
    // takes about a thousand cycles, near the middle of what scrambles take.
    Clock::time_point start;
    for (uint32_t seed : {7u, 1u, 2u, 3u}) {
        // Drawn before the counter and the clock are read, so this redraw is in neither figure.
        DrawMainScreen();
        SeedRandom(seed);
        int64_t copies_before = WindowCopyCount();
        start = Clock::now();
        ShuffleBoard();
        double shuffle_ms = MillisecondsSince(start);
        // The counter runs on across scrambles, so only the difference belongs to this one.
        int64_t moves = WindowCopyCount() - copies_before;
        // Two copies count as one cycle: 2000 copies in 500 ms print as 1000 cycles, 2000 moves
        // and 0.2500 ms a move.
        std::printf("level-7 scramble, seed %u: %lld cycles, %lld moves in %.1f ms (%.4f ms a move)\n", seed,
                    (long long)moves / 2, (long long)moves, shuffle_ms, shuffle_ms / double(moves));
    }

    double slide_total = 0;
    int slides = 0;
    // Starts from the board the last scramble left. Each time includes the search for a tile.
    for (int i = 0; i < 10; i++) {
        start = Clock::now();
        if (!SlideSomeTile())
            break;
        slide_total += MillisecondsSince(start);
        slides++;
    }
    // Without a single slide the average would divide by zero.
    if (slides)
        std::printf("animated slide: %.1f ms on average over %d slides\n", slide_total / slides, slides);

    CloseDisplay();
    StopWindowSystem();
    return 0;
}
