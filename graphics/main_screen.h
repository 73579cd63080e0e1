#pragma once
#include <cstdint>

// The five command buttons down the left of the main screen, in page
// coordinates; the main screen draws them, the main loop polls them.
struct ButtonBox {
    int32_t x1, y1, x2, y2;
};
enum CommandButton : int32_t { LEVEL_BUTTON, BEST_BUTTON, DIRECTIONS_BUTTON, START_BUTTON, QUIT_BUTTON };
constexpr ButtonBox COMMAND_BUTTONS[] = {
    {50, 220, 170, 260}, {50, 260, 170, 300}, {50, 300, 170, 340}, {50, 340, 170, 380}, {50, 380, 170, 420},
};

// The score panel, a box like the buttons' above them, and the field in it
// that shows the seconds of the game.
constexpr ButtonBox SCORE_PANEL = {50, 180, 170, 220};
constexpr int32_t SCORE_FIELD_X = 112;
constexpr int32_t SCORE_FIELD_Y = 190;
constexpr int32_t SCORE_FIELD_CELLS = 6;

// The whole main screen into page 1, the Board solved, then shown.
void DrawMainScreen();
