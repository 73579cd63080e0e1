// The voice of the sound call (platform/front/device.h) on the page's Web
// Audio (glimbo_pre.js): each effect's samples are handed to the page once,
// which keeps them as an audio buffer by their id. The page makes its audio
// context at the first effect after the player's first click, tap or key:
// before that a page may not sound anyway, and an effect is silence. The
// page lets the context rest while no effect plays.
#include <emscripten.h>

#include "platform/front/device.h"

namespace {

EM_JS(int, PageAudioReady, (), { return glimboAudioReady() ? 1 : 0; });
EM_JS(int, PagePlayEffect, (int id, const int16_t* samples, int count, int rate, int loop),
      { return glimboPlayEffect(id, samples, count, rate, Boolean(loop)); });
EM_JS(int, PageEffectPlaying, (), { return glimboEffectPlaying() ? 1 : 0; });
EM_JS(void, PageStopEffect, (), { glimboStopEffect(); });
EM_ASYNC_JS(void, PageAwaitEffect, (int limit_ms), { await glimboAwaitEffect(limit_ms); });
EM_JS(void, PageCloseAudio, (), { glimboCloseAudio(); });

}  // namespace

bool OpenVoice()
{
    return PageAudioReady() != 0;
}

bool VoiceMayPlay()
{
    // Before the player's first input no effect can sound.
    return PageAudioReady() != 0;
}

bool PlayOnVoice(const EffectSamples& effect, bool loop)
{
    const WavSamples& wav = effect.wav;
    return PagePlayEffect(effect.id, wav.samples.data(), int32_t(wav.samples.size()), wav.rate, loop ? 1 : 0) != 0;
}

bool VoicePlaying()
{
    return PageEffectPlaying() != 0;
}

void StopVoice()
{
    PageStopEffect();
}

void AwaitVoice(int32_t limit_ms)
{
    PageAwaitEffect(limit_ms);
}

void AwaitVoiceAtEnd(int32_t limit_ms)
{
    // The page's wait ends with the effect or at the limit, as at any time.
    PageAwaitEffect(limit_ms);
}

void CloseVoice()
{
    PageCloseAudio();
}
