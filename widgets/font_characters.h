// What a character typed into the entry field stores: the font's own code
// for it. Keys report Windows-1252 characters; the font's 256 glyphs are
// those of code page 437.
#pragma once
#include <cstdint>

// The font's code of a typed Windows-1252 character, or 0 when the field
// refuses it: the font has no such glyph, or it is '|', which would split
// a line of the best-times list.
int32_t FontCodeOfTyped(int32_t windows_code);
