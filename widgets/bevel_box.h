// Pages and bevelled boxes.
#pragma once
#include <cstdint>
#include <string>

void ClearPage();
void SelectPage(int32_t page);
// Paints a raised (pressed 0) or pressed (pressed 1) box with its caption
// centred, or 4 pixels below the top when caption_at_top is not 0.
void DrawBevelBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& caption,
                  int32_t pressed, int32_t caption_at_top, int32_t hotkey);
