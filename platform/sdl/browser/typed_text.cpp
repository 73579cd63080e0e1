// Text that the page hands over from its own text input (a phone's screen
// keyboard types there), queued as SDL's text input so that the game takes
// it as typed characters (platform/sdl/messages.cpp).
#include <SDL.h>
#include <cstdint>
#include <emscripten.h>

namespace {

// UTF-8 of one code point into `out` (room for 5 bytes); 0 for none.
int32_t EncodeUtf8(uint32_t point, char* out)
{
    if (point == 0 || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    int32_t length = point < 0x80 ? 1 : point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
    static const uint8_t LEAD[5] = {0, 0x00, 0xC0, 0xE0, 0xF0};
    for (int32_t i = length - 1; i > 0; i--) {
        out[i] = char(0x80 | (point & 0x3F));
        point >>= 6;
    }
    out[0] = char(LEAD[length] | point);
    out[length] = 0;
    return length;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void GlimboTypeCharacter(uint32_t code_point)
{
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    event.text.timestamp = SDL_GetTicks();
    if (EncodeUtf8(code_point, event.text.text) == 0)
        return;
    SDL_PushEvent(&event);
}
