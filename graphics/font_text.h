// Text in the program's own 8 x 16 font, and length-byte strings in blocks.
#pragma once
#include <cstdint>
#include <string>

typedef int32_t TextStyle;

// The text styles. Any other value draws nothing.
constexpr TextStyle TEXT_CAPTION = 0;          // white with shadow, hotkey green
constexpr TextStyle TEXT_CAPTION_PRESSED = 1;  // light grey with shadow, hotkey darker green
constexpr TextStyle TEXT_ON_RED = 2;           // white on red
constexpr TextStyle TEXT_FIELD = 3;            // green on black: the score and entry fields
constexpr TextStyle TEXT_ON_GREEN = 4;         // black on green
constexpr TextStyle TEXT_ON_BLACK = 5;         // white on black
constexpr TextStyle TEXT_CARET = 6;            // black on white: the entry field's caret cell
constexpr TextStyle TEXT_LABEL = 7;            // white with shadow: labels
constexpr TextStyle TEXT_LINE = 8;             // the same look: titles and message lines

// width_or_hotkey of the caption styles: mark the first letter, or not.
constexpr int32_t HOTKEY_NONE = 0;
constexpr int32_t HOTKEY_FIRST_LETTER = 1;

void DrawFontText(int32_t x, int32_t y, TextStyle style, int32_t width_or_hotkey, const std::string& text);

void PutShortString(uint8_t* block, int32_t offset, const std::string& text);
std::string GetShortString(const uint8_t* block, int32_t offset);
