// SDL's events as the front's raw events (platform/front/device.h), and the
// wait for them.
#include <SDL.h>

#include "platform/front/device.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sound_device.h"
#include "platform/shared/key_table.h"

namespace {

// A change of the window: a close request, or a picture wanted again; false
// for the changes the game has no use for.
bool WindowEvent(const SDL_WindowEvent& window, RawEvent& event)
{
    SettleWindowFrame();
    FollowDesktopScale();
    ShowWindowChange();
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        event.kind = RAW_CLOSE;
        return true;
    case SDL_WINDOWEVENT_EXPOSED:
        event.kind = RAW_PAINT;
        return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        ForgetWindowSurface();
        event.kind = RAW_PAINT;
        return true;
    default:
        return false;
    }
}

// Positions are in the game's pixels, wherever the page is in the window.
void MotionEvent(const SDL_MouseMotionEvent& motion, RawEvent& event)
{
    event.kind = RAW_MOTION;
    event.x = PageXOf(motion.x);
    event.y = PageYOf(motion.y);
}

void ButtonEvent(const SDL_MouseButtonEvent& button, RawEvent& event)
{
    event.kind = RAW_BUTTON;
    event.down = button.type == SDL_MOUSEBUTTONDOWN;
    event.clicks = button.clicks;
    event.button = button.button == SDL_BUTTON_LEFT ? RAW_LEFT_BUTTON
        : button.button == SDL_BUTTON_MIDDLE        ? RAW_MIDDLE_BUTTON
        : button.button == SDL_BUTTON_RIGHT         ? RAW_RIGHT_BUTTON
                                                    : -1;
    event.x = PageXOf(button.x);
    event.y = PageYOf(button.y);
}

int32_t KeysHeld(uint16_t modifiers)
{
    // Windows reports AltGr as the left Ctrl with the right Alt: that pair
    // types the layout's third character (AltGr+Q is @ on a German layout)
    // and is no Ctrl held.
    bool alt_gr = (modifiers & KMOD_RALT) && (modifiers & KMOD_LCTRL);
    bool control = (modifiers & KMOD_RCTRL) || ((modifiers & KMOD_LCTRL) && !alt_gr);
    return ((modifiers & KMOD_SHIFT) ? RAW_SHIFT : 0) | (control ? RAW_CONTROL : 0) |
        ((modifiers & KMOD_ALT) ? RAW_ALT : 0) | ((modifiers & KMOD_LALT) ? RAW_LEFT_ALT : 0) |
        ((modifiers & KMOD_CAPS) ? RAW_CAPS_LOCK : 0) | ((modifiers & KMOD_NUM) ? RAW_NUM_LOCK : 0);
}

// SDL sends the text that the layout types for a key as SDL_TEXTINPUT right
// after the key's SDL_KEYDOWN; the two make one event.
void JoinTypedText(RawEvent& event)
{
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT)
        return;
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    event.text = CodePointsOfUtf8(next.text.text);
}

// Alt+Enter and F11 switch fullscreen on and off, and are the window's
// alone: the game sees neither their press nor their release (the release
// of an Enter pressed with Alt, even when Alt is let go first).
bool TakeFullscreenKey(const SDL_KeyboardEvent& key)
{
    static SDL_Scancode taken = SDL_SCANCODE_UNKNOWN;
    SDL_Keycode symbol = key.keysym.sym;
    bool enter = symbol == SDLK_RETURN || symbol == SDLK_KP_ENTER;
    if (key.type == SDL_KEYUP) {
        if (key.keysym.scancode != taken)
            return false;
        taken = SDL_SCANCODE_UNKNOWN;
        return true;
    }
    if (symbol != SDLK_F11 && !(enter && (key.keysym.mod & KMOD_ALT)))
        return false;
    taken = key.keysym.scancode;
    if (!key.repeat)
        SwitchFullscreen();
    return true;
}

void KeyEvent(const SDL_KeyboardEvent& key, RawEvent& event)
{
    event.kind = RAW_KEY;
    event.down = key.type == SDL_KEYDOWN;
    event.usage = int32_t(key.keysym.scancode);
    event.letter = key.keysym.sym;
    event.held = KeysHeld(key.keysym.mod);
    if (event.down)
        JoinTypedText(event);
}

// One SDL event as a raw event; false for events the game has no use for.
bool RawEventOf(const SDL_Event& sdl, RawEvent& event)
{
    event = RawEvent{};
    switch (sdl.type) {
    case SDL_QUIT:
        event.kind = RAW_CLOSE;
        return true;
    case SDL_WINDOWEVENT:
        return WindowEvent(sdl.window, event);
    case SDL_MOUSEMOTION:
        MotionEvent(sdl.motion, event);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        ButtonEvent(sdl.button, event);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (TakeFullscreenKey(sdl.key))
            return false;
        KeyEvent(sdl.key, event);
        return true;
    case SDL_TEXTINPUT:
        event.kind = RAW_TEXT;
        event.text = CodePointsOfUtf8(sdl.text.text);
        return true;
    default:
        return false;
    }
}

}  // namespace

bool DeviceInputOpen()
{
    return SdlWindowSystemStarted();
}

bool TakeRawEvent(RawEvent& event)
{
    // A player who keeps the mouse moving never lets the game wait.
    RestSoundDeviceIfDue();
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl)) {
        if (RawEventOf(sdl, event))
            return true;
    }
    return false;
}

bool AwaitInput(int32_t milliseconds)
{
    RestSoundDeviceIfDue();
    // The wait also ends early, without input, to let the audio device rest
    // when its time has come.
    int32_t rest = SoundRestDueMs();
    bool for_rest = rest >= 0 && (milliseconds < 0 || rest < milliseconds);
    bool arrived = SDL_WaitEventTimeout(nullptr, for_rest ? rest : milliseconds) == 1;
    return arrived || (milliseconds < 0 && !for_rest);
}

void PauseWithoutWindow(int32_t milliseconds)
{
    SDL_Delay(uint32_t(milliseconds));
}

void SetTextEntryOpen(bool)
{
    // A desktop window takes the keyboard's text at any time.
}
