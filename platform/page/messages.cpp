// Window messages from the events the page queues (glimbo_pre.js); the
// key and button state follows from the messages taken
// (platform/shared/key_state.h).
#include "platform/messages.h"

#include <vector>

#include "platform/front/fine_clock.h"
#include "platform/page/page_host.h"
#include "platform/page/page_internal.h"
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

bool TranslateKey(const PageEvent& event, Message& message)
{
    const bool down = event.value[0] != 0;
    const int32_t usage = event.value[1], letter = event.value[2], typed = event.value[3], held = event.value[4];
    FollowModifiers(held & PAGE_SHIFT, held & PAGE_CONTROL, held & PAGE_ALT, held & PAGE_CAPS_LOCK,
                    held & PAGE_NUM_LOCK);
    int32_t virtual_key = VirtualKeyOfUsage(usage, letter >= 'a' && letter <= 'z' ? letter : 0, held & PAGE_NUM_LOCK);
    // Only the left Alt makes system keys: the right one is AltGr on the
    // layouts that have it, and types characters there.
    bool alt = (held & PAGE_LEFT_ALT) || virtual_key == VK_MENU;
    if (alt)
        message.kind = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    else
        message.kind = down ? WM_KEYDOWN : WM_KEYUP;
    message.wparam = virtual_key;
    message.lparam = (MapVirtualKey(virtual_key, 0) & 0xFF) << 16;
    // The page gives the text of each key with it; a system key's is none.
    message.text = message.kind == WM_KEYDOWN && typed > 0 ? CodePage437CharacterOfCodePoint(uint32_t(typed)) : 0;
    return true;
}

bool TranslateButton(const PageEvent& event, Message& message)
{
    const bool down = event.value[0] != 0, twice = down && event.value[4] >= 2;
    switch (event.value[1]) {
    case 0:
        message.kind = down ? (twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
        break;
    case 2:
        message.kind = down ? (twice ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
        break;
    default:
        // The middle button makes no message; only its state is kept.
        if (event.value[1] == 1)
            FollowMiddleButton(down);
        return false;
    }
    message.lparam = Position(event.value[2], event.value[3]);
    return true;
}

// One page event as a message; false for those that make none.
bool TranslateEvent(const PageEvent& event, Message& message)
{
    message = Message{MSG_NONE, 0, 0};
    switch (event.kind) {
    case PAGE_KEY:
        return TranslateKey(event, message);
    case PAGE_BUTTON:
        return TranslateButton(event, message);
    case PAGE_MOTION: {
        // Motion outside the canvas comes only while a button is held; it
        // stands for the pointer over the window's frame.
        int32_t x = event.value[0], y = event.value[1];
        message.kind = InsideClient(x, y) ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
        message.lparam = Position(x, y);
        return true;
    }
    case PAGE_TEXT:
        QueueTypedText(std::vector<uint32_t>{uint32_t(event.value[0])}, 0);
        return false;
    default:
        return false;
    }
}

// Without a window no message can come; a wait for one is a pause.
constexpr int32_t NO_WINDOW_WAIT_MS = 100;

}  // namespace

bool PeekMessage(Message& message)
{
    if (!PageWindowOpen())
        return false;
    if (TakeTypedTextMessage(message))
        return true;
    PageEvent event;
    while (TakePageEvent(event)) {
        if (TranslateEvent(event, message)) {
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
    if (!PageWindowOpen()) {
        WaitForPageEvent(milliseconds < 0 ? NO_WINDOW_WAIT_MS : milliseconds);
        return;
    }
    // The page's timers end no later than asked.
    WaitForReading(milliseconds, 0, [](int32_t left) { return WaitForPageEvent(left) || left < 0; });
}

void SetTextEntryOpen(bool open)
{
    TellPageTextEntry(open);
}
