// The key and mouse-button state that the messages build up as they are
// taken. Every backend passes each message it hands out through
// FollowMessage, so GetKeyboardState and GetAsyncKeyState agree with the
// messages the game has seen, whatever the window system's own state says.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/messages.h"

void FollowMessage(const Message& message);

// The state of the keys that change characters, as the window system reports
// it with each key event.
void FollowModifiers(bool shift, bool control, bool alt, bool caps_lock, bool num_lock);

// The middle button makes no message of its own; only its state is kept.
void FollowMiddleButton(bool down);

// The text of the last WM_KEYDOWN taken (Message::text).
int32_t LastKeyText();

// Text typed without a key of its own (an input method, a compose sequence,
// a screen keyboard): its characters from `from` on, queued as the key
// messages of AppendTextKeyMessages (platform/shared/key_table.h), and
// taken one at a time, each through FollowMessage.
void QueueTypedText(const std::vector<uint32_t>& points, size_t from);
bool TakeTypedTextMessage(Message& message);
bool TypedTextWaiting();

// Every key and button up, nothing toggled.
void ResetInputDeviceState();
