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

    // A key pressed with `modifiers`, followed by the text it typed, if any.
    static void PushKey(SDL_Scancode scancode, SDL_Keycode symbol, uint16_t modifiers, const char* text)
    {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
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

}  // namespace
