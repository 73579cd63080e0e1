// Pages and bevelled boxes.
#pragma once
#include <cstdint>
#include <string>

// The `pressed` and `caption_at_top` arguments of DrawBevelBox.
constexpr int32_t BEVEL_RAISED = 0;
constexpr int32_t BEVEL_PRESSED = 1;
constexpr int32_t CAPTION_CENTRED = 0;
constexpr int32_t CAPTION_AT_TOP = 1;

void ClearPage();
void SelectPage(int32_t page);
// Paints a raised or pressed box with its caption centred, or 4 pixels below
// the top; `hotkey` is the caption's width_or_hotkey (graphics/font_text.h).
void DrawBevelBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& caption, int32_t pressed,
                  int32_t caption_at_top, int32_t hotkey);
