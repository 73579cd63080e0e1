// The floor the game's figures are measured against (tools/floor_bench.sh):
// a bare SDL2 program that opens a 640 x 480 window in the middle of the
// screen, fills it once with the game's background colour through the window
// surface, as the game presents, and then waits for its window to be closed.
// With the argument "audio" it first opens an audio device and leaves it
// paused.
// Built for Linux, for the browser and for Windows from this one file.
#include <SDL.h>
#include <cstring>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

void FillOnce(SDL_Window* window)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 100, 0, 100));
    SDL_UpdateWindowSurface(window);
}

void SilentAudio(void*, Uint8* stream, int length)
{
    std::memset(stream, 0, size_t(length));
}

SDL_AudioDeviceID OpenPausedAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = SilentAudio;
    SDL_AudioSpec got{};
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    bool audio = argc > 1 && std::strcmp(argv[1], "audio") == 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window =
        SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_SHOWN);
    if (!window)
        return 1;
    SDL_AudioDeviceID device = audio ? OpenPausedAudio() : 0;
    FillOnce(window);
    for (bool open = true; open;) {
        SDL_Event event;
#ifdef __EMSCRIPTEN__
        // The page's one thread waits through Asyncify.
        while (SDL_PollEvent(&event))
            open = open && event.type != SDL_QUIT;
        SDL_Delay(100);
#else
        if (SDL_WaitEvent(&event))
            open = event.type != SDL_QUIT;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            FillOnce(window);
#endif
    }
    if (device)
        SDL_CloseAudioDevice(device);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
