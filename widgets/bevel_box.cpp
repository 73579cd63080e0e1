// Pages and bevelled boxes: every panel, tile and button of the game.
#include "widgets/bevel_box.h"

#include "graphics/display.h"
#include "graphics/font_text.h"

namespace {

constexpr int32_t OUTLINE_COLOUR = 0;
constexpr int32_t BACKGROUND_COLOUR = 14;

void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour)
{
    DrawLine(PictureDC, x1, y1, x2, y2, GamePalette[colour]);
}

}  // namespace

void ClearPage()
{
    FillSolid(PictureDC, 0, PageOffsetY, PAGE_WIDTH, PageOffsetY + PAGE_HEIGHT, GamePalette[BACKGROUND_COLOUR]);
}

void SelectPage(int32_t page)
{
    if (page == PAGE_SCREEN) {
        CurrentPage = PAGE_SCREEN;
        PageOffsetY = 0;
    } else if (page == PAGE_OVERLAY) {
        CurrentPage = PAGE_OVERLAY;
        PageOffsetY = PAGE_HEIGHT;
    } else {
        return;
    }
    // Whatever is drawn stays on its page: a box taller than the page must
    // not spill into the other one.
    SelectClipRect(PictureDC, 0, PageOffsetY, PAGE_WIDTH, PageOffsetY + PAGE_HEIGHT);
}

void DrawBevelBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& caption, int32_t pressed,
                  int32_t caption_at_top, int32_t hotkey)
{
    int32_t l = x1, r = x2 - 1, t = y1 + PageOffsetY, b = y2 - 1 + PageOffsetY;
    FillSolid(PictureDC, l, t, r + 1, b + 1, GamePalette[OUTLINE_COLOUR]);
    FillSolid(PictureDC, l + 1, t + 1, r, b, GamePalette[6 - pressed]);
    if (pressed == 0) {
        // Light from the top right: dark left and bottom, bright top and right.
        for (int32_t i = 0; i < 4; i++) {
            Line(l + 1 + i, t + 2 + i, l + 1 + i, b - 2 - i, 4 + i / 2);
            Line(l + 1 + i, b - 1 - i, r - 1 - i, b - 1 - i, 4 + i / 2);
            Line(r - 4 + i, t + 4 - i, r - 4 + i, b - 4 + i, 7 + i / 2);
            Line(l + 4 - i, t + 4 - i, r - 4 + i, t + 4 - i, 7 + i / 2);
        }
    } else {
        for (int32_t i = 0; i < 4; i++) {
            Line(r - 4 + i, t + 4 - i, r - 4 + i, b - 4 + i, 4 - i / 2);
            Line(l + 4 - i, t + 4 - i, r - 4 + i, t + 4 - i, 4 - i / 2);
        }
        for (int32_t i = 0; i < 2; i++) {
            Line(l + i, t + 1 + i, l + i, b - 1 - i, 7 - i);
            Line(l + i, b - i, r - 1 - i, b - i, 7 - i);
        }
    }
    if (caption.empty())
        return;
    int32_t n = int32_t(caption.size());
    int32_t text_x = (x1 + x2 - 1) / 2 - 4 * n - pressed;
    int32_t text_y = caption_at_top ? y1 + 4 : y1 + (y2 - y1) / 2 + pressed - 9;
    DrawFontText(text_x, text_y, pressed, hotkey, caption);
}
