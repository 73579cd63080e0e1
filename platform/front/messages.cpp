// Window messages from the device's raw events (device.h), and the idle
// wait, the same for every real backend; the key and button state follows
// from the messages taken (platform/shared/key_state.h).
#include "platform/messages.h"

#include "platform/front/device.h"
#include "platform/front/fine_clock.h"
#include "platform/shared/key_state.h"
#include "platform/shared/key_table.h"
#include "platform/window.h"

namespace {

// Without a window no message can come; a wait for one is a pause.
constexpr int32_t NO_WINDOW_WAIT_MS = 100;

int32_t Position(int32_t x, int32_t y)
{
    return int32_t((uint32_t(uint16_t(int16_t(y))) << 16) | uint16_t(int16_t(x)));
}

bool InsideClient(int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < WINDOW_WIDTH && y < WINDOW_HEIGHT;
}

void KeyMessage(const RawEvent& event, Message& message)
{
    const int32_t held = event.held;
    FollowModifiers(held & RAW_SHIFT, held & RAW_CONTROL, held & RAW_ALT, held & RAW_CAPS_LOCK, held & RAW_NUM_LOCK);
    int32_t letter = event.letter >= 'a' && event.letter <= 'z' ? event.letter : 0;
    int32_t virtual_key = VirtualKeyOfUsage(event.usage, letter, held & RAW_NUM_LOCK);
    // Only the left Alt makes system keys: the right one is AltGr on the
    // layouts that have it, and types characters there.
    bool alt = (held & RAW_LEFT_ALT) || virtual_key == VK_MENU;
    if (alt)
        message.kind = event.down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    else
        message.kind = event.down ? WM_KEYDOWN : WM_KEYUP;
    message.wparam = virtual_key;
    message.lparam = (MapVirtualKey(virtual_key, 0) & 0xFF) << 16;
    // The key's message carries the first character it typed, and the rest
    // follows as text; a system key's text is dropped with it.
    message.text = 0;
    if (message.kind != WM_KEYDOWN || event.text.empty())
        return;
    message.text = CodePage437CharacterOfCodePoint(event.text[0]);
    QueueTypedText(event.text, 1);
}

bool ButtonMessage(const RawEvent& event, Message& message)
{
    const bool down = event.down, twice = down && event.clicks >= 2;
    switch (event.button) {
    case RAW_LEFT_BUTTON:
        message.kind = down ? (twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
        break;
    case RAW_RIGHT_BUTTON:
        message.kind = down ? (twice ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
        break;
    default:
        // The middle button makes no message; only its state is kept.
        if (event.button == RAW_MIDDLE_BUTTON)
            FollowMiddleButton(down);
        return false;
    }
    message.lparam = Position(event.x, event.y);
    return true;
}

// One raw event as a message; false for those that make none.
bool MessageOfEvent(const RawEvent& event, Message& message)
{
    message = Message{MSG_NONE, 0, 0};
    switch (event.kind) {
    case RAW_CLOSE:
        message.kind = WM_CLOSE;
        return true;
    case RAW_PAINT:
        message.kind = WM_PAINT;
        return true;
    case RAW_KEY:
        KeyMessage(event, message);
        return true;
    case RAW_BUTTON:
        return ButtonMessage(event, message);
    case RAW_MOTION:
        // Motion outside the client area comes only while a button is held
        // (the window keeps the pointer then); it stands for the pointer
        // over the window's frame.
        message.kind = InsideClient(event.x, event.y) ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
        message.lparam = Position(event.x, event.y);
        return true;
    case RAW_TEXT:
        QueueTypedText(event.text, 0);
        return false;
    default:
        return false;
    }
}

}  // namespace

bool PeekMessage(Message& message)
{
    if (!DeviceInputOpen())
        return false;
    if (TakeTypedTextMessage(message))
        return true;
    RawEvent event;
    while (TakeRawEvent(event)) {
        if (MessageOfEvent(event, message)) {
            FollowMessage(message);
            return true;
        }
        if (TakeTypedTextMessage(message))
            return true;
    }
    return false;
}

void IdleWait(int32_t milliseconds)
{
    if (TypedTextWaiting())
        return;
    if (!DeviceInputOpen()) {
        PauseWithoutWindow(milliseconds < 0 ? NO_WINDOW_WAIT_MS : milliseconds);
        return;
    }
    WaitForReading(milliseconds, WaitEndsLateMs(milliseconds), [](int32_t left) { return AwaitInput(left); });
}
