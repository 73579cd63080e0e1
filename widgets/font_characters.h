// What a character typed into the entry field stores. Keys report their
// characters in code page 437, the font's own set, so nearly every one is
// stored as its code; the exceptions are here.
#pragma once
#include <cstdint>

// The font's code for a typed character, or 0 when the field refuses it:
// '|', which would split a line of the best-times list. The no-break space
// (code 255, where the font has a bar) is stored as a blank.
int32_t FontCodeOfTyped(int32_t character);
