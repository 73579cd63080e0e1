#include "widgets/font_characters.h"

namespace {

// The font's codes of Windows-1252's characters 0x80-0xFF; 0 where the font
// has none (the typographic quotes and dashes, most capitals with accents).
// clang-format off
const uint8_t FONT_CODES_80_FF[128] = {
    0,    0,    0,    0x9F, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xAD, 0x9B, 0x9C, 0,    0x9D, 0,    0,    0,    0,    0xA6, 0xAE, 0xAA, 0,    0,    0,
    0xF8, 0xF1, 0xFD, 0,    0,    0xE6, 0,    0xFA, 0,    0,    0xA7, 0xAF, 0xAC, 0xAB, 0,    0xA8,
    0,    0,    0,    0,    0x8E, 0x8F, 0x92, 0x80, 0,    0x90, 0,    0,    0,    0,    0,    0,
    0,    0xA5, 0,    0,    0,    0,    0x99, 0,    0,    0,    0,    0,    0x9A, 0,    0,    0xE1,
    0x85, 0xA0, 0x83, 0,    0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0,    0xA4, 0x95, 0xA2, 0x93, 0,    0x94, 0xF6, 0,    0x97, 0xA3, 0x96, 0x81, 0,    0,    0x98,
};
// clang-format on

}  // namespace

int32_t FontCodeOfTyped(int32_t windows_code)
{
    windows_code &= 0xFF;
    if (windows_code == '|')
        return 0;
    // Below 0x80 the two sets agree; the control codes have glyphs too.
    if (windows_code < 0x80)
        return windows_code;
    return FONT_CODES_80_FF[windows_code - 0x80];
}
