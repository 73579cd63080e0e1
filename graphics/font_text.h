// Text in the program's own 8 x 16 font, and length-byte strings in blocks.
#pragma once
#include <cstdint>
#include <string>

// Styles: 0 white with shadow (hotkey green), 1 light grey with shadow
// (hotkey darker green), 2 white on red, 3 green on black, 4 black on green,
// 5 white on black, 6 black on white, 7 and 8 white with shadow.
typedef int32_t TextStyle;

constexpr int32_t TEXT_STRIP_CELLS = 80;

void DrawFontText(int32_t x, int32_t y, TextStyle style, int32_t width_or_hotkey,
                  const std::string& text);

void PutShortString(uint8_t* block, int32_t offset, const std::string& text);
std::string GetShortString(const uint8_t* block, int32_t offset);

// Fills FontTable from the stored form: 4096 decimal numbers separated by
// commas and line feeds, ended by a zero byte. Returns the count read.
int32_t ReadFontTable(const char* stored_form, uint8_t* table);
