// A device that Windows has only just opened (Wine's does this for up to
// 2 s after the program starts, and for a moment after each reopening)
// takes its first buffers slower than they play and drops what it takes, so
// an effect started then would lose its beginning. The voice waits until the
// device has taken its last WARMING_INTERVALS buffers at about their own
// rate: at most a quarter slower, which its even pace never is.
#include "platform/sdl/platform_differences.h"

namespace {

constexpr int WARMING_INTERVALS = 3;

// Written only by the audio thread once the device runs; reset while it is
// not running yet.
uint32_t buffer_times[WARMING_INTERVALS + 1];
int buffers_taken = 0;
bool device_warm = false;

}  // namespace

void ResetDeviceWarmUp()
{
    buffers_taken = 0;
    device_warm = false;
}

bool DeviceWarmedUp(int32_t buffer_frames, int32_t rate)
{
    if (device_warm)
        return true;
    const uint32_t warm_span_ms = uint32_t(WARMING_INTERVALS * buffer_frames * 1250 / rate);
    uint32_t now = SDL_GetTicks();
    if (buffers_taken > WARMING_INTERVALS) {
        for (int i = 0; i < WARMING_INTERVALS; i++)
            buffer_times[i] = buffer_times[i + 1];
        buffer_times[WARMING_INTERVALS] = now;
        device_warm = now - buffer_times[0] <= warm_span_ms;
    } else {
        buffer_times[buffers_taken++] = now;
    }
    return device_warm;
}
