// The four slides share one procedure, told the direction of travel.
#include "puzzle/tile_slides.h"

#include "graphics/display.h"
#include "platform/clock.h"
#include "puzzle/board.h"
#include "shell/event_pump.h"
#include "shell/game_state.h"
#include "sound/effects.h"

namespace {

// One of the two is zero and the other is -1 or 1; Slide relies on this when it picks the strip to
// repaint.
struct Direction {
    int32_t dx;  // -1 left, 1 right
    int32_t dy;  // -1 up, 1 down
};

// Copies the tile's starting cell and its destination together. For a move left from x = 350, the
// area starts at 310 and is 80 wide.
void ShowUnion(int32_t x, int32_t y, Direction d)
{
    int32_t left = d.dx < 0 ? x - CELL_SIZE : x;
    int32_t top = d.dy < 0 ? y - CELL_SIZE : y;
    int32_t width = d.dx != 0 ? 2 * CELL_SIZE : CELL_SIZE;
    int32_t height = d.dy != 0 ? 2 * CELL_SIZE : CELL_SIZE;
    CopyPicture(PAGE_SCREEN, PLACE_WINDOW, left, top, width, height);
}

void Slide(int32_t mode, int32_t column, int32_t row, int32_t& moved, Direction d)
{
    if (moved)
        return;
    int32_t n = GameState.board_size;
    int32_t to_column = column + d.dx, to_row = row + d.dy;
    // The target must lie within the N x N part before Board is read there; a tile at the edge
    // simply does not move.
    if (to_column < 0 || to_column > n - 1 || to_row < 0 || to_row > n - 1)
        return;
    if (Board[to_row][to_column] != 0)
        return;
    int32_t x = GameState.board_left + CELL_SIZE * column;
    int32_t y = GameState.board_top + CELL_SIZE * row;

    if (mode == SLIDE_INSTANT) {
        // The tile is copied before its old cell is covered with background; the other way round
        // would wipe it out first.
        BitBlt(PictureDC, x + CELL_SIZE * d.dx, y + CELL_SIZE * d.dy, CELL_SIZE, CELL_SIZE, PictureDC, x, y, SRCCOPY);
        BitBlt(PictureDC, x, y, CELL_SIZE, CELL_SIZE, PictureDC, BACKGROUND_PATCH_X, BACKGROUND_PATCH_Y, SRCCOPY);
        ShowUnion(x, y, d);
        PumpEvents(1);
    } else {
        // SLIDE_FRAMES equals CELL_SIZE, so one pixel per frame ends exactly on the next cell;
        // changing one means changing the other.
        for (int32_t k = 0; k < SLIDE_FRAMES; k++) {
            // The tile one pixel further, then the strip it uncovered.
            int32_t px = x + k * d.dx, py = y + k * d.dy;
            BitBlt(PictureDC, px + d.dx, py + d.dy, CELL_SIZE, CELL_SIZE, PictureDC, px, py, SRCCOPY);
            // The uncovered strip is on the trailing side: a tile moving left from px frees column
            // px + 39, and one moving right frees column px.
            if (d.dx < 0)
                BitBlt(PictureDC, px + CELL_SIZE - 1, y, 1, CELL_SIZE, PictureDC, BACKGROUND_PATCH_X,
                       BACKGROUND_PATCH_Y, SRCCOPY);
            else if (d.dx > 0)
                BitBlt(PictureDC, px, y, 1, CELL_SIZE, PictureDC, BACKGROUND_PATCH_X, BACKGROUND_PATCH_Y, SRCCOPY);
            else if (d.dy < 0)
                BitBlt(PictureDC, x, py + CELL_SIZE - 1, CELL_SIZE, 1, PictureDC, BACKGROUND_PATCH_X,
                       BACKGROUND_PATCH_Y, SRCCOPY);
            else
                BitBlt(PictureDC, x, py, CELL_SIZE, 1, PictureDC, BACKGROUND_PATCH_X, BACKGROUND_PATCH_Y, SRCCOPY);
            ShowUnion(x, y, d);
            FrameDelay();
        }
        PlayEffect(EFFECT_SLIDE, EffectMode::Async);
        PumpEvents(1);
    }
    // Board changes only after the drawing and PumpEvents, so anything run from there still sees
    // the old arrangement.
    Board[to_row][to_column] = Board[row][column];
    Board[row][column] = 0;
    moved = 1;
}

}  // namespace

// Waits in a busy loop without handling events, so an animated slide takes at least 40 * 3 = 120
// ms.
void FrameDelay()
{
    int32_t start = ReadClock();
    // Unsigned subtraction keeps the difference right when the clock wraps: from 0x7FFFFFFF to
    // 0x80000001 is 2 ms.
    while (int32_t(uint32_t(ReadClock()) - uint32_t(start)) < FRAME_DELAY_MS) {}
}

void SlideTileLeft(int32_t mode, int32_t column, int32_t row, int32_t& moved)
{
    Slide(mode, column, row, moved, Direction{-1, 0});
}

void SlideTileRight(int32_t mode, int32_t column, int32_t row, int32_t& moved)
{
    Slide(mode, column, row, moved, Direction{1, 0});
}

void SlideTileUp(int32_t mode, int32_t column, int32_t row, int32_t& moved)
{
    Slide(mode, column, row, moved, Direction{0, -1});
}

void SlideTileDown(int32_t mode, int32_t column, int32_t row, int32_t& moved)
{
    Slide(mode, column, row, moved, Direction{0, 1});
}
