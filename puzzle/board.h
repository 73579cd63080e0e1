// The Board: tile numbers in a fixed 16 x 16 array, of which the top-left
// N x N cells are used; 0 is the empty cell.
#pragma once
#include <cstdint>

constexpr int32_t BOARD_CAPACITY = 16;
constexpr int32_t CELL_SIZE = 40;
constexpr int32_t MIN_BOARD_SIZE = 4;
constexpr int32_t MAX_BOARD_SIZE = 10;
// The plain-background area that the slides copy from.
constexpr int32_t BACKGROUND_PATCH_X = 590;
constexpr int32_t BACKGROUND_PATCH_Y = 10;

extern int32_t Board[BOARD_CAPACITY][BOARD_CAPACITY];

// Sets board_top and board_left from board_size.
void ComputeBoardGeometry();
// The solved arrangement, drawn into page 1.
void ResetBoard();
void CountTilesInPlace(int32_t& count);
// Clears every cell of the array.
void CreateBoard();
