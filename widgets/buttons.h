// Polled buttons and hit tests.
#pragma once
#include <cstdint>
#include <string>

bool HitTest(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void WaitForRelease();
// True once per activation, after the press has been released.
bool DrawButton(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& caption, int32_t hotkey);
