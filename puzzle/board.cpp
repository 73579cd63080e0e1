/*
 * Keeps the tile numbers, places the board on the page, draws the solved order and counts tiles at
 * home; ResetBoard reads the corner that ComputeBoardGeometry sets, so that must run first.
 */
#include "puzzle/board.h"

#include <cstring>
#include <string>

#include "graphics/font_text.h"
#include "shell/game_state.h"
#include "widgets/bevel_box.h"

int32_t Board[BOARD_CAPACITY][BOARD_CAPACITY];

void CreateBoard()
{
    std::memset(Board, 0, sizeof Board);
}

void ComputeBoardGeometry()
{
    // Half a cell is 20 pixels, so the board stays centred on (390, 220): size 4 gives top 140 and
    // left 310.
    GameState.board_top = 220 - 20 * GameState.board_size;
    GameState.board_left = 390 - 20 * GameState.board_size;
}

void ResetBoard()
{
    int32_t n = GameState.board_size;
    for (int32_t row = 0; row < n; row++)
        for (int32_t column = 0; column < n; column++) {
            if (row == n - 1 && column == n - 1) {
                Board[row][column] = 0;
                continue;
            }
            int32_t home = row * n + column + 1;
            Board[row][column] = home;
            int32_t x = GameState.board_left + CELL_SIZE * column;
            int32_t y = GameState.board_top + CELL_SIZE * row;
            DrawBevelBox(x, y, x + CELL_SIZE, y + CELL_SIZE, std::to_string(home), BEVEL_RAISED, CAPTION_CENTRED,
                         HOTKEY_NONE);
        }
}

// Home numbers start at 1, so the empty cell never counts; a solved board of size 4 gives 15.
void CountTilesInPlace(int32_t& count)
{
    int32_t n = GameState.board_size;
    count = 0;
    for (int32_t row = 0; row < n; row++)
        for (int32_t column = 0; column < n; column++)
            if (Board[row][column] == row * n + column + 1)
                count++;
}
