// The game's six effect sounds as the bytes of their WAV files, made from a
// few numbers each: by wav_gen at build time, and by the browser page when it
// starts, so that the page need not download them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct EffectSound {
    std::string name;  // file name in the sound folder, e.g. "slide.wav"
    std::vector<uint8_t> bytes;
};

struct EffectMaker;

// One step of an effect's making, over the samples [from, to) of its own
// `count`: the steps run in order, each in as many slices as the caller
// likes, and the bytes come out the same however they are sliced.
struct EffectStep {
    int32_t count;
    std::function<void(EffectMaker& maker, int32_t from, int32_t to)> run;
};

// An effect being made a slice at a time, so that a caller who must keep
// its frames (the page) can spread the work.
struct EffectMaker {
    std::string name;
    std::vector<double> samples;
    std::vector<double> layer;  // a second voice mixed in at the end (the fanfare's chord)
    std::vector<EffectStep> steps;
    size_t step = 0;
    int32_t position = 0;        // within the step
    std::vector<uint8_t> bytes;  // the WAV file, once made
};

// The six effects still to be made, in the order the game first plays them.
std::vector<EffectMaker> EffectMakers();
// Runs the maker on through at most `samples` samples of its steps; true
// once its bytes are whole.
bool MakeEffectSamples(EffectMaker& maker, int32_t samples);
bool EffectMade(const EffectMaker& maker);

std::vector<EffectSound> EffectSounds();
