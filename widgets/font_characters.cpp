/*
 * Maps a typed character to its stored code by its low byte alone, so -1 counts as 255.
 */
#include "widgets/font_characters.h"

namespace {

constexpr int32_t NO_BREAK_SPACE = 0xFF;

}  // namespace

int32_t FontCodeOfTyped(int32_t character)
{
    character &= 0xFF;
    if (character == '|')
        return 0;
    if (character == NO_BREAK_SPACE)
        return ' ';
    return character;
}
