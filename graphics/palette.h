// The game's sixteen colours by palette index: black, white, eight blues
// from dark to light for the boxes' shades and faces, red, green, a darker
// green, light grey, the purple background and an unused black. The display
// loads them into its palette; the icon generator paints with them.
#pragma once
#include <cstdint>

#include "platform/surface.h"

struct PaletteRgb {
    uint8_t red, green, blue;
};

// clang-format off
constexpr PaletteRgb GAME_COLOURS[16] = {
    {0, 0, 0}, {255, 255, 255},
    {0, 0, 100}, {0, 16, 116}, {0, 32, 132}, {0, 48, 148}, {0, 64, 164}, {0, 80, 180}, {0, 96, 196}, {0, 112, 212},
    {255, 0, 0}, {0, 255, 0}, {0, 200, 0}, {220, 220, 220}, {100, 0, 100}, {0, 0, 0},
};
// clang-format on

constexpr RGBValue PaletteValue(int32_t index)
{
    return RGB(GAME_COLOURS[index].red, GAME_COLOURS[index].green, GAME_COLOURS[index].blue);
}

// The colours the game names.
constexpr RGBValue COLOUR_BLACK = PaletteValue(0);
constexpr RGBValue COLOUR_WHITE = PaletteValue(1);
constexpr RGBValue COLOUR_FACE = PaletteValue(6);  // the boxes' face
constexpr RGBValue COLOUR_RED = PaletteValue(10);
constexpr RGBValue COLOUR_GREEN = PaletteValue(11);
constexpr RGBValue COLOUR_DARK_GREEN = PaletteValue(12);
constexpr RGBValue COLOUR_LIGHT_GREY = PaletteValue(13);
constexpr RGBValue COLOUR_BACKGROUND = PaletteValue(14);
