// Scripted sound: no audio is touched. The calls are recorded, and a Sync
// effect costs its fixed time on the virtual clock.
#include "platform/script/script.h"
#include "platform/script/script_resets.h"
#include "platform/sound.h"

namespace {

std::vector<SoundCall> sound_calls;
int32_t sync_sound_ms = 800;

}  // namespace

void ResetScriptedSound()
{
    sound_calls.clear();
    sync_sound_ms = 800;
}

const std::vector<SoundCall>& RecordedSoundCalls()
{
    return sound_calls;
}

void SetScriptedSyncSoundMs(int32_t milliseconds)
{
    sync_sound_ms = milliseconds;
}

bool OpenSoundSystem()
{
    return false;
}

void CloseSoundSystem(int32_t)
{}

int32_t sndPlaySound(const char* path, uint32_t flags)
{
    sound_calls.push_back(SoundCall{path ? path : "", flags, VirtualClock()});
    if ((flags & (SND_ASYNC | SND_PURGE)) == 0)
        AdvanceVirtualClock(sync_sound_ms < SND_SYNC_LIMIT_MS ? sync_sound_ms : SND_SYNC_LIMIT_MS);
    return 1;
}
