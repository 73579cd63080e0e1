// ALSA's own lines kept off stderr (platform_differences.h).
#include <dlfcn.h>

#include "platform/sdl/platform_differences.h"

namespace {

// alsa-lib's snd_lib_error_handler_t and snd_lib_error_set_handler.
typedef void (*AlsaErrorHandler)(const char* file, int line, const char* function, int error, const char* format, ...);
typedef int (*SetAlsaErrorHandler)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...)
{}

}  // namespace

void QuietSystemAudioLibrary()
{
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
}
