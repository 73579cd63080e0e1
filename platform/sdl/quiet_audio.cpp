// The audio libraries kept quiet (quiet_audio.h).
#include "platform/sdl/quiet_audio.h"

#include <SDL.h>

#include "platform/sdl/platform_differences.h"

namespace {

bool quieted = false;

}  // namespace

void QuietAudioLibraries()
{
    // OpenDeviceNow calls this at each opening, retries included.
    if (quieted)
        return;
    quieted = true;
    // Audio messages below critical are dropped; SDL's other log categories keep their priorities.
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL);
    QuietSystemAudioLibrary();
}
