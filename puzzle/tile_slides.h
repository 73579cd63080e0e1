// Sliding one tile into the empty cell beside it.
#pragma once
#include <cstdint>

constexpr int32_t SLIDE_ANIMATED = 0;
constexpr int32_t SLIDE_INSTANT = 1;
constexpr int32_t SLIDE_FRAMES = 40;
constexpr int32_t FRAME_DELAY_MS = 3;

// Each moves the tile at (column, row) in its direction when the cell on
// that side is empty and `moved` is still false; then sets `moved` to 1.
void SlideTileLeft(int32_t mode, int32_t column, int32_t row, int32_t& moved);
void SlideTileRight(int32_t mode, int32_t column, int32_t row, int32_t& moved);
void SlideTileUp(int32_t mode, int32_t column, int32_t row, int32_t& moved);
void SlideTileDown(int32_t mode, int32_t column, int32_t row, int32_t& moved);

void FrameDelay();
