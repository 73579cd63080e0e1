// The game's six effect sounds as the bytes of their WAV files, made from a
// few numbers each: by wav_gen at build time, and by the browser page when it
// starts, so that the page need not download them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct EffectSound {
    std::string name;  // file name in the sound folder, e.g. "slide.wav"
    std::vector<uint8_t> bytes;
};

std::vector<EffectSound> EffectSounds();
