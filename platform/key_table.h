// The translation of the window system's keys into virtual keys, and of
// virtual keys into PC scan codes (set 1) and characters. Keys are named by
// their USB HID usage number, which is what SDL's scan codes are.
#pragma once
#include <cstdint>

// Virtual key of a physical key. `letter` is the lower-case letter that the
// active keyboard layout puts on the key (0 if none): letter keys follow the
// layout. The keypad's digit keys give their digits with Num Lock on and
// their cursor keys with it off. Every key gives a non-zero virtual key.
int32_t VirtualKeyOfUsage(int32_t usage, int32_t letter, bool num_lock);

// Virtual key code given to keys that have none of their own.
constexpr int32_t VK_OTHER = 0xFE;
