// The samples of a WAV file, the one decoding of the effects on every
// platform: PCM of 8, 16, 24 or 32 bits a sample or floating point of 32 or
// 64, one channel or several, at any rate, as signed 16-bit samples of one
// channel (the channels averaged) at the file's rate.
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
