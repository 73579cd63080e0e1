// The translation of the window system's keys into virtual keys, and of
// virtual keys into PC scan codes (set 1) and characters. Keys are named by
// their USB HID usage number, which is what SDL's scan codes are.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/messages.h"

// Virtual key of a physical key. `letter` is the lower-case letter that the
// active keyboard layout puts on the key (0 if none): letter keys follow the
// layout. The keypad's digit keys give their digits with Num Lock on and
// their cursor keys with it off. Every key gives a non-zero virtual key.
int32_t VirtualKeyOfUsage(int32_t usage, int32_t letter, bool num_lock);

// Virtual key code given to keys that have none of their own.
constexpr int32_t VK_OTHER = 0xFE;

// The code page 437 code (0x20-0xFF) of a character given by its Unicode
// code point; 0 when the set has none there (controls, and everything beyond
// it). The symbols that the set's pictures give codes 1-31 (☺, ♪, §, ¶ ...)
// are none: those codes are the control characters of keys.
int32_t CodePage437CharacterOfCodePoint(uint32_t code_point);

// The code points of a UTF-8 text; a malformed sequence ends it.
std::vector<uint32_t> CodePointsOfUtf8(const char* text);

// Text typed without a key of its own (an input method, a compose sequence)
// as key messages: for each character from `from` on that code page 437 has,
// a key down carrying it and a key up, on VK_OTHER, whose scan code is
// non-zero and means nothing to the game.
void AppendTextKeyMessages(const std::vector<uint32_t>& points, size_t from, std::deque<Message>& messages);
