// What each backend of the real game (platform/sdl/, platform/page/)
// provides under the front that they share here: its device. The front does
// everything above it once: messages from the device's raw events and the
// idle wait (messages.cpp), the sound call's rules and the effect cache over
// the device's one voice (sound.cpp), the clock (clock.cpp), the file
// operations (files.cpp) and the fatal error (fatal.cpp). Beside these a
// backend gives the present of a rectangle (PresentWindowRect,
// platform/shared/window_image.h), the window (platform/window.h), the text
// entry's keyboard (SetTextEntryOpen) and the game's folders. The scripted
// backend of the tests has a front of its own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/shared/wav_samples.h"

// On a clock reading: lets the page run now and then (the browser), so that
// a loop that only reads the clock cannot hold it; nothing elsewhere.
void AfterClockReading();
// A save has been renamed into place: the page copies it into its storage;
// nothing elsewhere.
void KeepSavedFile(const std::string& path);
// The separator of the paths the player reads in messages.
char PlayerPathSeparator();

// The device's input, as it comes: keys by their USB HID usage, buttons and
// the pointer in the game's pixels.
enum RawEventKind : int32_t {
    RAW_CLOSE = 1,  // the player asks the window to close
    RAW_PAINT,      // the window's picture was lost and is wanted again
    RAW_KEY,
    RAW_BUTTON,
    RAW_MOTION,
    RAW_TEXT,  // text typed without a key of its own (an input method)
};
// The keys held with a key event.
constexpr int32_t RAW_SHIFT = 1, RAW_CONTROL = 2, RAW_ALT = 4, RAW_LEFT_ALT = 8, RAW_CAPS_LOCK = 16, RAW_NUM_LOCK = 32;
constexpr int32_t RAW_LEFT_BUTTON = 0, RAW_MIDDLE_BUTTON = 1, RAW_RIGHT_BUTTON = 2;

struct RawEvent {
    int32_t kind = 0;
    bool down = false;     // keys and buttons
    int32_t usage = 0;     // keys
    int32_t letter = 0;    // keys: the lower-case letter the layout puts on it, 0 if none
    int32_t held = 0;      // keys: RAW_* bits
    int32_t button = 0;    // buttons: RAW_*_BUTTON, or another number
    int32_t clicks = 0;    // buttons: the quick clicks a press ends
    int32_t x = 0, y = 0;  // buttons and motion
    // Keys: the code points the key typed (none for a key that typed
    // nothing); RAW_TEXT: the text.
    std::vector<uint32_t> text;
};

// Whether the game's window takes input (no event comes without it).
bool DeviceInputOpen();
// The next raw event the front has a use for; false when none waits.
bool TakeRawEvent(RawEvent& event);
// Waits until input arrives or `milliseconds` have passed (IDLE_WAIT_FOREVER:
// until input); true when the idle wait is over. It may end early so that
// the device does work of its own; the front then asks again.
bool AwaitInput(int32_t milliseconds);
// How late, at most, the system may end an AwaitInput of `milliseconds`
// (Linux lets a wait of a niced process end 0.5 % of its length late).
int32_t WaitEndsLateMs(int32_t milliseconds);
// A pause while there is no window to take input.
void PauseWithoutWindow(int32_t milliseconds);

// An effect file's samples, decoded once for as long as the file stays the
// same; `id` names them to the device, which may keep them by it.
struct EffectSamples {
    int32_t id = 0;
    WavSamples wav;
};

// The one voice. Opens its device; false when there is none, or none may
// sound yet (a page before the player's first input).
bool OpenVoice();
// Whether an effect may sound now; false before the decoding is worth it.
bool VoiceMayPlay();
// The game is about to play the effect file at `path` (the page makes its
// effect files after its first picture and makes this one at once).
void EffectFileWanted(const std::string& path);
// Starts `effect` (in a loop until stopped); false when it cannot sound.
bool PlayOnVoice(const EffectSamples& effect, bool loop);
void StopVoice();
bool VoicePlaying();
// Holds the caller while the voice plays, at most `limit_ms`; what is left
// of a longer effect plays on.
void AwaitVoice(int32_t limit_ms);
// The same at the end of the game, where an effect that its device has not
// begun to play after a moment may never be: it is not waited for then.
void AwaitVoiceAtEnd(int32_t limit_ms);
// Closes the voice's device; OpenVoice opens it again. A device that does
// not come back from its close is left to the end of the process.
void CloseVoice();
