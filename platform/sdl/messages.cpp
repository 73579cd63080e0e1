// Window messages from SDL events; the key and button state follows from
// the messages taken (platform/shared/key_state.h).
#include "platform/messages.h"

#include <SDL.h>
#include <vector>

#include "platform/front/fine_clock.h"
#include "platform/sdl/platform_differences.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sound_device.h"
#include "platform/shared/key_state.h"
#include "platform/shared/key_table.h"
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
        SettleWindowFrame();
        ShowWindowChange();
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
    case SDL_MOUSEMOTION: {
        // Motion outside the client area arrives only while a button is held
        // (the window keeps the pointer then); it stands for the pointer
        // over the window's frame. Positions are in the game's pixels, the
        // window being k times the page.
        int32_t x = WindowUnitsOf(event.motion.x), y = WindowUnitsOf(event.motion.y);
        message.kind = InsideClient(x, y) ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
        message.lparam = Position(x, y);
        return true;
    }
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
        message.lparam = Position(WindowUnitsOf(event.button.x), WindowUnitsOf(event.button.y));
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        uint16_t modifiers = event.key.keysym.mod;
        // Windows reports AltGr as the left Ctrl with the right Alt: that
        // pair types the layout's third character (AltGr+Q is @ on a German
        // layout) and is no Ctrl held.
        bool alt_gr = (modifiers & KMOD_RALT) && (modifiers & KMOD_LCTRL);
        bool control = (modifiers & KMOD_RCTRL) || ((modifiers & KMOD_LCTRL) && !alt_gr);
        FollowModifiers(modifiers & KMOD_SHIFT, control, modifiers & KMOD_ALT, modifiers & KMOD_CAPS,
                        modifiers & KMOD_NUM);
        bool down = event.type == SDL_KEYDOWN;
        int32_t symbol = event.key.keysym.sym;
        int32_t letter = (symbol >= 'a' && symbol <= 'z') ? symbol : 0;
        int32_t virtual_key =
            VirtualKeyOfUsage(int32_t(event.key.keysym.scancode), letter, event.key.keysym.mod & KMOD_NUM);
        // Only the left Alt makes system keys: the right one is AltGr on
        // the layouts that have it, and types characters there.
        bool alt = (event.key.keysym.mod & KMOD_LALT) || virtual_key == VK_MENU;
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

// Without a window no message can come; a wait for one is a pause.
constexpr int32_t NO_WINDOW_WAIT_MS = 100;

// SDL sends the text that the layout types for a key as SDL_TEXTINPUT right
// after the key's SDL_KEYDOWN; the two make one key message. A system key's
// text is dropped with it.
void JoinTypedText(Message& message)
{
    message.text = 0;
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT)
        return;
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    if (message.kind != WM_KEYDOWN)
        return;
    std::vector<uint32_t> points = CodePointsOfUtf8(next.text.text);
    if (points.empty())
        return;
    message.text = CodePage437CharacterOfCodePoint(points[0]);
    QueueTypedText(points, 1);
}

}  // namespace

bool PeekMessage(Message& message)
{
    if (!SdlWindowSystemStarted())
        return false;
    // A player who keeps the mouse moving never lets the game wait.
    RestSoundDeviceIfDue();
    if (TakeTypedTextMessage(message))
        return true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_TEXTINPUT) {
            QueueTypedText(CodePointsOfUtf8(event.text.text), 0);
            if (TakeTypedTextMessage(message))
                return true;
            continue;
        }
        if (TranslateEvent(event, message)) {
            if (event.type == SDL_KEYDOWN)
                JoinTypedText(message);
            FollowMessage(message);
            return true;
        }
    }
    return false;
}

void IdleWait(int32_t milliseconds)
{
    if (TypedTextWaiting())
        return;
    if (!SdlWindowSystemStarted()) {
        SDL_Delay(uint32_t(milliseconds < 0 ? NO_WINDOW_WAIT_MS : milliseconds));
        return;
    }
    WaitForReading(milliseconds, WaitEndsLateMs(milliseconds), [](int32_t left) {
        RestSoundDeviceIfDue();
        // The wait also ends early, without a message, to let the audio
        // device rest when its time has come.
        int32_t rest = SoundRestDueMs();
        bool for_rest = rest >= 0 && (left < 0 || rest < left);
        bool arrived = WaitForInput(for_rest ? rest : left);
        return arrived || (left < 0 && !for_rest);
    });
}

void SetTextEntryOpen(bool)
{
    // A desktop window takes the keyboard's text at any time.
}
