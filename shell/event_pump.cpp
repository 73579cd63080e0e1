// PumpEvents: window messages into InputState, repaints, close requests,
// the re-centring gesture and the about box.
#include "shell/event_pump.h"

#include "graphics/display.h"
#include "graphics/memory_blocks.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/game_state.h"
#include "shell/scan_codes.h"

namespace {

int32_t pump_found_nothing = 0;

// Where the key translation writes its character in the keyboard-state block.
constexpr int32_t KEY_RESULT_OFFSET = 256;

int16_t LowWord(int32_t value)
{
    return int16_t(value & 0xFFFF);
}

int16_t HighWord(int32_t value)
{
    return int16_t((uint32_t(value) >> 16) & 0xFFFF);
}

void TakeKey(const Message& message)
{
    int32_t scan = MapVirtualKey(message.wparam, 0);
    if (scan == SCAN_SHIFT || scan == SCAN_CTRL || scan == SCAN_CAPS_LOCK || scan == SCAN_SCROLL_LOCK)
        return;
    InputState.key_scan = scan;
    GetKeyboardState(KeyboardStateBlock);
    uint8_t* result = KeyboardStateBlock + KEY_RESULT_OFFSET;
    if (ToAscii(message.wparam, HighWord(message.lparam), KeyboardStateBlock, result, 0) >= 1)
        InputState.key_char = result[0];
    else
        InputState.key_char = 0;
}

void TakePosition(const Message& message)
{
    InputState.mouse_x = LowWord(message.lparam);
    InputState.mouse_y = HighWord(message.lparam);
}

// Handles one message, if one is pending. Returns whether there was one.
bool HandleOneMessage()
{
    Message message;
    if (!PeekMessage(message))
        return false;
    switch (message.kind) {
    case WM_KEYDOWN:
        TakeKey(message);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        InputState.mouse_buttons |= 1;
        TakePosition(message);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        InputState.mouse_buttons |= 2;
        TakePosition(message);
        break;
    case WM_LBUTTONUP:
        InputState.mouse_buttons &= ~1;
        break;
    case WM_RBUTTONUP:
        InputState.mouse_buttons &= ~2;
        break;
    case WM_MOUSEMOVE:
        TakePosition(message);
        break;
    case WM_CLOSE:
        GameState.quit_requested = TRUE_VALUE;
        break;
    case WM_SYSCOMMAND:
        if (message.wparam == SC_CLOSE)
            GameState.quit_requested = TRUE_VALUE;
        break;
    case WM_NCLBUTTONDOWN:
        if (message.wparam == HTCLOSE)
            GameState.quit_requested = TRUE_VALUE;
        break;
    case WM_PAINT:
        RepaintWindow();
        break;
    case WM_NCMOUSEMOVE:
        if (GetAsyncKeyState(VK_RBUTTON) < 0 && GetAsyncKeyState(VK_LBUTTON) >= 0 && GetAsyncKeyState(VK_MBUTTON) >= 0)
            CentreWindow();
        break;
    default:
        break;
    }
    return true;
}

bool InputAvailable()
{
    return InputState.mouse_buttons != 0 || InputState.key_scan != 0 || InputState.key_char != 0 ||
        GameState.quit_requested != 0;
}

}  // namespace

void PumpEvents(int32_t once)
{
    InputState.key_char = 0;
    InputState.key_scan = 0;
    if (once == 1) {
        pump_found_nothing = !HandleOneMessage();
    } else {
        // Nothing that the waiting box looks at can change before the next
        // message (a button still held, a close request already made), so an
        // empty queue is waited on until a message comes; the call returns
        // after the first message that leaves input available.
        for (;;) {
            if (HandleOneMessage()) {
                if (InputAvailable())
                    break;
            } else {
                IdleWait(IDLE_WAIT_FOREVER);
            }
        }
    }
    if (InputState.key_scan == SCAN_F1 && CurrentPage == PAGE_SCREEN)
        ShowAbout();
}

void CentreWindow()
{
    MoveGameWindow((ScreenWidth - PAGE_WIDTH) / 2, (ScreenHeight - PAGE_HEIGHT) / 2);
}

bool PumpFoundNothing()
{
    return pump_found_nothing;
}
