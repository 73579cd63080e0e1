// Keys as the SDL backend makes messages of them, on SDL's dummy video
// driver: the events pushed as the window system sends them. AltGr arrives
// on Windows as the left Ctrl with the right Alt; it types the layout's
// character and is neither Ctrl+letter nor a system key.
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "platform/messages.h"
#include "platform/shared/key_state.h"
#include "platform/window.h"

namespace {

class SdlKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string reason;
        ASSERT_TRUE(StartWindowSystem(reason)) << reason;
        ResetInputDeviceState();
    }

    void TearDown() override { StopWindowSystem(); }

    // A key pressed (or let go) with `modifiers`, followed by the text it
    // typed, if any.
    static void PushKey(SDL_Scancode scancode, SDL_Keycode symbol, uint16_t modifiers, const char* text,
                        bool down = true)
    {
        SDL_Event key{};
        key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        key.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        key.key.keysym.scancode = scancode;
        key.key.keysym.sym = symbol;
        key.key.keysym.mod = modifiers;
        SDL_PushEvent(&key);
        if (text) {
            SDL_Event typed{};
            typed.type = SDL_TEXTINPUT;
            std::strncpy(typed.text.text, text, sizeof typed.text.text - 1);
            SDL_PushEvent(&typed);
        }
    }
};

TEST_F(SdlKeyTest, AltGrTypesTheLayoutsCharacterAndIsNoCtrl)
{
    struct Case {
        const char* what;
        SDL_Scancode scancode;
        SDL_Keycode symbol;
        uint16_t modifiers;
        const char* text;
        int32_t kind;
        int32_t character;  // what ToAscii gives, 0 for none
    };
    const uint16_t ALT_GR = KMOD_LCTRL | KMOD_RALT;
    const Case cases[] = {
        {"AltGr+Q on a German layout", SDL_SCANCODE_Q, SDLK_q, ALT_GR, "@", WM_KEYDOWN, '@'},
        {"AltGr+7 on a German layout", SDL_SCANCODE_7, SDLK_7, ALT_GR, "{", WM_KEYDOWN, '{'},
        {"AltGr+A, which types nothing", SDL_SCANCODE_A, SDLK_a, ALT_GR, nullptr, WM_KEYDOWN, 0},
        {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, nullptr, WM_KEYDOWN, 1},
        {"right Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_RCTRL, nullptr, WM_KEYDOWN, 1},
        {"Alt+Q", SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, nullptr, WM_SYSKEYDOWN, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        PushKey(test.scancode, test.symbol, test.modifiers, test.text);
        Message message;
        ASSERT_TRUE(PeekMessage(message));
        EXPECT_EQ(message.kind, test.kind);
        uint8_t state[256];
        GetKeyboardState(state);
        uint8_t result[2] = {0, 0};
        int32_t count = ToAscii(message.wparam, (message.lparam >> 16) & 0xFF, state, result, 0);
        if (test.kind == WM_KEYDOWN) {
            EXPECT_EQ(count, test.character ? 1 : 0);
            EXPECT_EQ(result[0], test.character);
        }
        while (PeekMessage(message)) {}
    }
}

// F11 and Alt+Enter switch fullscreen and are the window's own: neither
// their press nor their release reaches the game, also when Alt is let go
// before Enter. Enter alone, Alt and F1 are the game's as ever.
TEST_F(SdlKeyTest, FullscreenKeysAreTheWindowsOwn)
{
    struct Step {
        const char* what;
        bool down;
        SDL_Scancode scancode;
        SDL_Keycode symbol;
        uint16_t modifiers;
        int32_t kind;  // MSG_NONE: no message
        int32_t key;
    };
    const Step steps[] = {
        {"F11 pressed", true, SDL_SCANCODE_F11, SDLK_F11, 0, MSG_NONE, 0},
        {"F11 let go", false, SDL_SCANCODE_F11, SDLK_F11, 0, MSG_NONE, 0},
        {"Alt pressed", true, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, WM_SYSKEYDOWN, VK_MENU},
        {"Enter pressed with Alt", true, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, MSG_NONE, 0},
        {"Alt let go first", false, SDL_SCANCODE_LALT, SDLK_LALT, 0, WM_SYSKEYUP, VK_MENU},
        {"then Enter", false, SDL_SCANCODE_RETURN, SDLK_RETURN, 0, MSG_NONE, 0},
        {"Enter alone", true, SDL_SCANCODE_RETURN, SDLK_RETURN, 0, WM_KEYDOWN, VK_RETURN},
        {"Enter alone let go", false, SDL_SCANCODE_RETURN, SDLK_RETURN, 0, WM_KEYUP, VK_RETURN},
        {"F1", true, SDL_SCANCODE_F1, SDLK_F1, 0, WM_KEYDOWN, VK_F1},
    };
    // The next message, past the end of SDL's previous poll (a poll stops
    // at the events that were there when it began).
    auto next = [](Message& message) {
        for (int attempt = 0; attempt < 3; attempt++)
            if (PeekMessage(message))
                return true;
        return false;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        PushKey(step.scancode, step.symbol, step.modifiers, nullptr, step.down);
        // A key the window takes is seen to make no message by the one
        // after it (A) coming first.
        if (step.kind == MSG_NONE)
            PushKey(SDL_SCANCODE_A, SDLK_a, 0, nullptr);
        Message message;
        ASSERT_TRUE(next(message));
        EXPECT_EQ(message.kind, step.kind == MSG_NONE ? WM_KEYDOWN : step.kind);
        EXPECT_EQ(message.wparam, step.kind == MSG_NONE ? 'A' : step.key);
    }
}

}  // namespace
