// Starting and stopping a game, and the scramble of a new board.
#include "puzzle/new_game.h"

#include "graphics/display.h"
#include "graphics/font_text.h"
#include "graphics/main_screen.h"
#include "platform/clock.h"
#include "puzzle/board.h"
#include "puzzle/random.h"
#include "puzzle/tile_slides.h"
#include "shell/game_state.h"
#include "sound/effects.h"
#include "widgets/bevel_box.h"

void NewGame()
{
    // Ends a running game first, while its flag is still set; otherwise StopGame returns without
    // drawing.
    StopGame();
    GameState.game_running = TRUE_VALUE;
    DrawMainScreen();
    PlayEffect(EFFECT_NEW_GAME, EffectMode::Sync);
    PlayEffect(EFFECT_SLIDE, EffectMode::Loop);
    ShuffleBoard();
    PlayEffect(EFFECT_SLIDE, EffectMode::Stop);
    // The clock is read after the shuffle, so the time the shuffle takes is not charged to the
    // player.
    GameState.last_tick_ms = ReadClock();
    GameState.elapsed_seconds = 0;
}

void StopGame()
{
    if (!GameState.game_running)
        return;
    GameState.game_running = FALSE_VALUE;
    const ButtonBox& box = COMMAND_BUTTONS[START_BUTTON];
    DrawBevelBox(box.x1, box.y1, box.x2, box.y2, "Start", BEVEL_RAISED, CAPTION_CENTRED, HOTKEY_FIRST_LETTER);
    CopyPicture(PAGE_SCREEN, PLACE_WINDOW, 0, 0, PAGE_WIDTH, PAGE_HEIGHT);
}

namespace {

// Slides the tile at this cell into the empty cell beside it, which leaves this cell empty. Once
// one slide succeeds, the shared flag makes the others return at once; with no empty neighbour
// nothing happens.
void MoveEmptyCellTo(int32_t column, int32_t row)
{
    int32_t moved = FALSE_VALUE;
    SlideTileLeft(SLIDE_INSTANT, column, row, moved);
    SlideTileRight(SLIDE_INSTANT, column, row, moved);
    SlideTileUp(SLIDE_INSTANT, column, row, moved);
    SlideTileDown(SLIDE_INSTANT, column, row, moved);
}

}  // namespace

void ShuffleBoard()
{
    int32_t n = GameState.board_size;
    // Starts in the bottom-right corner, where ResetBoard puts the empty cell, so that each cursor
    // step lands beside it.
    int32_t cursor_row = n - 1;
    int32_t cursor_column = n - 1;
    bool moving_left = true;
    do {
        // The cursor sweeps the columns back and forth...
        if (moving_left && cursor_column >= 1) {
            cursor_column--;
        } else if (!moving_left && cursor_column < n - 1) {
            cursor_column++;
        } else if (moving_left) {
            moving_left = false;
            cursor_column++;
        } else {
            moving_left = true;
            cursor_column--;
        }
        MoveEmptyCellTo(cursor_column, cursor_row);
        // ...and wanders up or down a row at random.
        int32_t step = RandomInt(20) / 10 + 1;
        // Draws 0 to 9 give step 1, up, and 10 to 19 give step 2, down.
        cursor_row += step == 1 ? -1 : 1;
        // Bounces off the edge: from row 0, -1 becomes 1, still one row away from the empty cell.
        if (cursor_row < 0)
            cursor_row = 1;
        if (cursor_row > n - 1)
            cursor_row = n - 2;
        MoveEmptyCellTo(cursor_column, cursor_row);
        // The shuffle goes on until no tile is at home, unless a quit is requested.
        CountTilesInPlace(GameState.tiles_in_place);
    } while (GameState.tiles_in_place != 0 && !GameState.quit_requested);
}
