// Key and button state from the messages taken.
#include "platform/shared/key_state.h"

#include <cstring>
#include <deque>

#include "platform/shared/key_table.h"

namespace {

// Indexed by virtual key: bit 0x80 is set while the key is down, and bit 0x01 is the toggle of
// Caps Lock and Num Lock. FollowMessage and FollowModifiers both write here.
uint8_t key_state[256];
int32_t buttons_held;  // VK_LBUTTON / VK_RBUTTON / VK_MBUTTON bits as 1, 2, 4
int32_t last_key_text = KEY_TEXT_FROM_TABLES;
std::deque<Message> typed_text;

}  // namespace

void QueueTypedText(const std::vector<uint32_t>& points, size_t from)
{
    AppendTextKeyMessages(points, from, typed_text);
}

bool TakeTypedTextMessage(Message& message)
{
    if (typed_text.empty())
        return false;
    message = typed_text.front();
    typed_text.pop_front();
    // The key state changes only as the message is handed out, so text still waiting in the queue
    // does not show in GetKeyboardState.
    FollowMessage(message);
    return true;
}

bool TypedTextWaiting()
{
    return !typed_text.empty();
}

void FollowModifiers(bool shift, bool control, bool alt, bool caps_lock, bool num_lock)
{
    key_state[VK_SHIFT] = shift ? 0x80 : 0;
    key_state[VK_CONTROL] = control ? 0x80 : 0;
    key_state[VK_MENU] = alt ? 0x80 : 0;
    // The window system reports only the toggle here, so the down bit that the key messages set is
    // carried over: 0x81 with Caps Lock now off becomes 0x80.
    key_state[VK_CAPITAL] = uint8_t((key_state[VK_CAPITAL] & 0x80) | (caps_lock ? 1 : 0));
    key_state[VK_NUMLOCK] = uint8_t((key_state[VK_NUMLOCK] & 0x80) | (num_lock ? 1 : 0));
}

void FollowMessage(const Message& message)
{
    // The mask keeps the index inside the 256 entries of key_state.
    int32_t key = message.wparam & 0xFF;
    switch (message.kind) {
    case WM_KEYDOWN:
        last_key_text = message.text;
        [[fallthrough]];
    case WM_SYSKEYDOWN:
        // This must come before the down bit is set: a held key repeats WM_KEYDOWN, and only the
        // first one, which finds the key up, may flip the toggle.
        if (key == VK_CAPITAL && !(key_state[key] & 0x80))
            key_state[key] ^= 1;
        key_state[key] |= 0x80;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Only the down bit goes; the toggle outlives the release.
        key_state[key] &= uint8_t(~0x80);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        buttons_held |= 1;
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        buttons_held |= 2;
        break;
    case WM_LBUTTONUP:
        buttons_held &= ~1;
        break;
    case WM_RBUTTONUP:
        buttons_held &= ~2;
        break;
    default:
        break;
    }
}

void FollowMiddleButton(bool down)
{
    buttons_held = down ? (buttons_held | 4) : (buttons_held & ~4);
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

int32_t LastKeyText()
{
    return last_key_text;
}

void ResetInputDeviceState()
{
    std::memset(key_state, 0, sizeof key_state);
    buttons_held = 0;
    last_key_text = KEY_TEXT_FROM_TABLES;
}
