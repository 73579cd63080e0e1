// Window messages from SDL events (or from the script), and the keyboard
// and mouse state that follows from the messages taken.
#include "platform/messages.h"

#include <SDL.h>
#include <cstring>

#include "platform/key_table.h"
#include "platform/script.h"
#include "platform/script_internal.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace {

uint8_t key_state[256];
int32_t buttons_held;   // VK_LBUTTON / VK_RBUTTON / VK_MBUTTON bits as 1, 2, 4

int32_t Position(int32_t x, int32_t y)
{
    return int32_t((uint32_t(uint16_t(int16_t(y))) << 16) | uint16_t(int16_t(x)));
}

// Brings the state of the keys that change characters in line with the
// modifier word that came with an SDL key event.
void FollowModifiers(uint16_t modifiers)
{
    key_state[VK_SHIFT] = (modifiers & KMOD_SHIFT) ? 0x80 : 0;
    key_state[VK_CONTROL] = (modifiers & KMOD_CTRL) ? 0x80 : 0;
    key_state[VK_MENU] = (modifiers & KMOD_ALT) ? 0x80 : 0;
    key_state[VK_CAPITAL] = uint8_t((key_state[VK_CAPITAL] & 0x80) | ((modifiers & KMOD_CAPS) ? 1 : 0));
    key_state[VK_NUMLOCK] = uint8_t((key_state[VK_NUMLOCK] & 0x80) | ((modifiers & KMOD_NUM) ? 1 : 0));
}

// Keeps the key and button state as the messages are taken.
void FollowMessage(const Message& message)
{
    int32_t key = message.wparam & 0xFF;
    switch (message.kind) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (key == VK_CAPITAL && !(key_state[key] & 0x80))
            key_state[key] ^= 1;
        key_state[key] |= 0x80;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        key_state[key] &= uint8_t(~0x80);
        break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: buttons_held |= 1; break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: buttons_held |= 2; break;
    case WM_LBUTTONUP: buttons_held &= ~1; break;
    case WM_RBUTTONUP: buttons_held &= ~2; break;
    default: break;
    }
}

bool InsideClient(int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < WINDOW_WIDTH && y < WINDOW_HEIGHT;
}

// One SDL event as a message; false for events the game has no use for.
bool TranslateEvent(const SDL_Event& event, Message& message)
{
    message = Message{MSG_NONE, 0, 0};
    switch (event.type) {
    case SDL_QUIT:
        message.kind = WM_CLOSE;
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            message.kind = WM_CLOSE;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            message.kind = WM_PAINT;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            ForgetWindowSurface();
            message.kind = WM_PAINT;
            return true;
        default:
            return false;
        }
    case SDL_MOUSEMOTION:
        // Motion outside the client area arrives only while a button is held
        // (the window keeps the pointer then); it stands for the pointer
        // over the window's frame.
        message.kind = InsideClient(event.motion.x, event.motion.y) ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
        message.lparam = Position(event.motion.x, event.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        bool twice = down && event.button.clicks >= 2;
        if (event.button.button == SDL_BUTTON_LEFT)
            message.kind = down ? (twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            message.kind = down ? (twice ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
        else {
            // The middle button makes no message; only its state is kept.
            if (event.button.button == SDL_BUTTON_MIDDLE)
                buttons_held = down ? (buttons_held | 4) : (buttons_held & ~4);
            return false;
        }
        message.lparam = Position(event.button.x, event.button.y);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        FollowModifiers(event.key.keysym.mod);
        bool down = event.type == SDL_KEYDOWN;
        int32_t symbol = event.key.keysym.sym;
        int32_t letter = (symbol >= 'a' && symbol <= 'z') ? symbol : 0;
        int32_t virtual_key = VirtualKeyOfUsage(int32_t(event.key.keysym.scancode), letter,
                                                event.key.keysym.mod & KMOD_NUM);
        bool alt = (event.key.keysym.mod & KMOD_ALT) || virtual_key == VK_MENU;
        if (alt)
            message.kind = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
        else
            message.kind = down ? WM_KEYDOWN : WM_KEYUP;
        message.wparam = virtual_key;
        message.lparam = (MapVirtualKey(virtual_key, 0) & 0xFF) << 16;
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

bool PeekMessage(Message& message)
{
    if (ScriptedPlatformActive()) {
        if (!TakeScriptedMessage(message))
            return false;
        FollowMessage(message);
        return true;
    }
    if (!window_system_started)
        return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (TranslateEvent(event, message)) {
            FollowMessage(message);
            return true;
        }
    }
    return false;
}

void IdleWait(int32_t milliseconds)
{
    if (ScriptedPlatformActive()) {
        ScriptedIdleWait(milliseconds);
        return;
    }
    if (window_system_started)
        SDL_WaitEventTimeout(nullptr, milliseconds);
    else
        SDL_Delay(uint32_t(milliseconds));
}

void GetKeyboardState(uint8_t* state)
{
    std::memcpy(state, key_state, sizeof key_state);
    state[VK_LBUTTON] = (buttons_held & 1) ? 0x80 : 0;
    state[VK_RBUTTON] = (buttons_held & 2) ? 0x80 : 0;
}

int16_t GetAsyncKeyState(int32_t virtual_key)
{
    int32_t bit = virtual_key == VK_LBUTTON ? 1 : virtual_key == VK_RBUTTON ? 2 : virtual_key == VK_MBUTTON ? 4 : 0;
    if (bit)
        return (buttons_held & bit) ? int16_t(0x8000) : 0;
    return (key_state[virtual_key & 0xFF] & 0x80) ? int16_t(0x8000) : 0;
}

void ResetInputDeviceState()
{
    std::memset(key_state, 0, sizeof key_state);
    buttons_held = 0;
}
