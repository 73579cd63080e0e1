// Polled buttons: they act on the press, show it until the release, and
// report the activation once the release has come.
#include "widgets/buttons.h"

#include "graphics/display.h"
#include "platform/messages.h"
#include "shell/event_pump.h"
#include "shell/game_state.h"
#include "widgets/bevel_box.h"

namespace {

// Upper case as hotkeys compare it: a-z, and 0xE0-0xFE 0x20 down (where a
// Windows set has its accented small letters). The captions' hotkeys are
// plain letters and digits, for which alone it matters.
int32_t UpperCase(int32_t code)
{
    code &= 0xFF;
    if ((code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE))
        return code - 0x20;
    return code;
}

bool KeyActivates(const std::string& caption, int32_t hotkey)
{
    if (hotkey == -1)
        return InputState.key_char == VK_RETURN;
    if (hotkey < 1 || size_t(hotkey) > caption.size())
        return false;
    return UpperCase(uint8_t(caption[size_t(hotkey - 1)])) == UpperCase(InputState.key_char);
}

}  // namespace

bool HitTest(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return x1 < InputState.mouse_x && InputState.mouse_x < x2 && y1 < InputState.mouse_y && InputState.mouse_y < y2 &&
        InputState.mouse_buttons != 0;
}

void WaitForRelease()
{
    for (;;) {
        PumpEvents(1);
        if (InputState.mouse_buttons == 0 && InputState.key_char == 0 && InputState.key_scan == 0)
            return;
        // Only a message can bring the release: a button held down for a
        // while keeps no processor busy.
        if (PumpFoundNothing())
            IdleWait(IDLE_WAIT_FOREVER);
    }
}

bool DrawButton(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& caption, int32_t hotkey)
{
    bool activated =
        (hotkey != 0 && InputState.key_char != 0 && KeyActivates(caption, hotkey)) || HitTest(x1, y1, x2, y2);
    if (!activated)
        return false;
    SelectPage(CurrentPage);
    DrawBevelBox(x1, y1, x2, y2, caption, BEVEL_PRESSED, CAPTION_CENTRED, hotkey);
    CopyPicture(CurrentPage, PLACE_WINDOW, x1, y1, x2 - x1, y2 - y1);
    WaitForRelease();
    SelectPage(CurrentPage);
    DrawBevelBox(x1, y1, x2, y2, caption, BEVEL_RAISED, CAPTION_CENTRED, hotkey);
    CopyPicture(CurrentPage, PLACE_WINDOW, x1, y1, x2 - x1, y2 - y1);
    return true;
}
