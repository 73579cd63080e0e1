#include "platform/sdl/quiet_audio.h"

#include <SDL.h>
// ALSA is Linux's; the browser and Windows have no such lines.
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace {

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
// alsa-lib's snd_lib_error_handler_t and snd_lib_error_set_handler.
typedef void (*AlsaErrorHandler)(const char* file, int line, const char* function, int error, const char* format, ...);
typedef int (*SetAlsaErrorHandler)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...)
{}
#endif

bool quieted = false;

}  // namespace

void QuietAudioLibraries()
{
    if (quieted)
        return;
    quieted = true;
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL);
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
    // SDL has no say over ALSA's own lines ("ALSA lib confmisc.c:855:
    // (parse_card) cannot find card '0'", eight of them at every attempt):
    // alsa-lib prints them unless it is given a handler. The library is
    // opened once more here and never closed, so the handler stays through
    // every start and stop of SDL's audio.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return;
    auto set_handler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set_handler)
        set_handler(IgnoreAlsaError);
#endif
}
