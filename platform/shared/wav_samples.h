// The samples of a WAV file, for a backend whose sound system takes plain
// samples (the page's Web Audio): PCM of 8 or 16 bits a sample, one channel
// or several, at any rate, as signed 16-bit samples of one channel (the
// channels averaged).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct WavSamples {
    int32_t rate = 0;  // frames a second
    std::vector<int16_t> samples;
};

// False, with `out` empty, when the bytes are no WAV file of that kind or
// hold no whole frame.
bool DecodeWav(const uint8_t* bytes, size_t size, WavSamples& out);
