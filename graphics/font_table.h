// The font's table read from its stored form, which the build generates
// from the glyphs in resources/font.
#pragma once
#include <cstdint>

// Fills FontTable from the stored form: 4096 decimal numbers separated by
// commas and line feeds, ended by a zero byte. Returns the count read.
int32_t ReadFontTable(const char* stored_form, uint8_t* table);
