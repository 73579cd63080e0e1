// The PC scan codes (set 1) that the game compares against; every other key
// only counts as "some key".
#pragma once
#include <cstdint>

constexpr int32_t SCAN_ESC = 0x01;
constexpr int32_t SCAN_BACKSPACE = 0x0E;
constexpr int32_t SCAN_CTRL = 0x1D;
constexpr int32_t SCAN_SHIFT = 0x2A;
constexpr int32_t SCAN_CAPS_LOCK = 0x3A;
constexpr int32_t SCAN_F1 = 0x3B;
constexpr int32_t SCAN_SCROLL_LOCK = 0x46;
constexpr int32_t SCAN_LEFT = 0x4B;
constexpr int32_t SCAN_RIGHT = 0x4D;
constexpr int32_t SCAN_DELETE = 0x53;
