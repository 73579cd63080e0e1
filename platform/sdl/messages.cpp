// Window messages from SDL events; the key and button state follows from
// the messages taken (platform/key_state.h).
#include "platform/messages.h"

#include <SDL.h>

#include "platform/key_state.h"
#include "platform/key_table.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window.h"

namespace {

int32_t Position(int32_t x, int32_t y)
{
    return int32_t((uint32_t(uint16_t(int16_t(y))) << 16) | uint16_t(int16_t(x)));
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
                FollowMiddleButton(down);
            return false;
        }
        message.lparam = Position(event.button.x, event.button.y);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        uint16_t modifiers = event.key.keysym.mod;
        FollowModifiers(modifiers & KMOD_SHIFT, modifiers & KMOD_CTRL, modifiers & KMOD_ALT, modifiers & KMOD_CAPS,
                        modifiers & KMOD_NUM);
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
    if (!SdlWindowSystemStarted())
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
    if (SdlWindowSystemStarted())
        SDL_WaitEventTimeout(nullptr, milliseconds);
    else
        SDL_Delay(uint32_t(milliseconds));
}
