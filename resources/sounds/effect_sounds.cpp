// The game's six effect sounds, synthesised as 16-bit mono PCM WAV files.
//
// Every sound is built from sine partials and filtered noise with smooth
// envelopes, then scaled to its own peak level, so nothing clips and no sound
// starts or ends with a click. The score melody is rendered around a ring, so
// that the notes ringing over its end sound again at its start and the loop
// has no seam.
#include "resources/sounds/effect_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t SAMPLE_RATE = 22050;
constexpr double PI = 3.14159265358979323846;

using Samples = std::vector<double>;

struct Partial {
    double ratio;  // frequency as a multiple of the note's
    double amplitude;
    double decay_s;  // time constant of its exponential decay
};

// Named pitches (equal temperament, A4 = 440 Hz).
double Note(int32_t semitones_from_a4)
{
    return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}
constexpr int32_t A2 = -24, C3 = -21, F2 = -28, G2 = -26;
constexpr int32_t G4 = -2, C5 = 3, E5 = 7, F5 = 8, G5 = 10, A5 = 12, B5 = 14;
constexpr int32_t C6 = 15, D6 = 17, E6 = 19;

int32_t SampleCount(double seconds)
{
    return int32_t(std::lround(seconds * SAMPLE_RATE));
}

// Adds one note, as a step: each partial starts at phase zero, rises over
// `attack_s`, decays on its own time constant and, when `release_s` is
// positive, fades out linearly over the last `release_s` of `length_s`. With
// `ring` set the samples past the end wrap around to the start. `into` is
// the maker's buffer it sounds in.
EffectStep AddNote(double start_s, double frequency, double length_s, double level,
                   const std::vector<Partial>& partials, double attack_s, double release_s, bool ring = false,
                   Samples EffectMaker::*into = &EffectMaker::samples)
{
    int32_t start = SampleCount(start_s);
    int32_t length = SampleCount(length_s);
    int32_t attack = std::max(1, SampleCount(attack_s));
    int32_t release = SampleCount(release_s);
    // Shared, so that copying the step copies no list (and cannot throw).
    auto tones = std::make_shared<const std::vector<Partial>>(partials);
    return {length, [=](EffectMaker& maker, int32_t from, int32_t to) {
                Samples& out = maker.*into;
                for (int32_t i = from; i < to; i++) {
                    double t = double(i) / SAMPLE_RATE;
                    double envelope = level;
                    if (i < attack)
                        envelope *= 0.5 - 0.5 * std::cos(PI * i / attack);
                    if (release > 0 && i >= length - release)
                        envelope *= double(length - i) / release;
                    double value = 0;
                    for (const Partial& partial : *tones) {
                        double f = frequency * partial.ratio;
                        if (f >= SAMPLE_RATE / 2.0)
                            continue;
                        value += partial.amplitude * std::exp(-t / partial.decay_s) * std::sin(2 * PI * f * t);
                    }
                    int64_t at = int64_t(start) + i;
                    if (ring)
                        at %= int64_t(out.size());
                    else if (at >= int64_t(out.size()))
                        return;
                    out[size_t(at)] += envelope * value;
                }
            }};
}

// Noise that is the same on every build.
double NextNoise(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return double(state >> 8) / double(1u << 23) - 1.0;
}

// Scales the sound so that its highest peak sits at `peak_dbfs`.
void ScaleToPeak(Samples& samples, double peak_dbfs)
{
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::fabs(s));
    if (peak == 0)
        return;
    double gain = std::pow(10.0, peak_dbfs / 20.0) / peak;
    for (double& s : samples)
        s *= gain;
}

// Short raised-cosine fades at both ends, so the sound starts and stops at
// rest.
void FadeEnds(Samples& samples, double fade_s)
{
    int32_t fade = std::min(SampleCount(fade_s), int32_t(samples.size() / 2));
    for (int32_t i = 0; i < fade; i++) {
        double g = 0.5 - 0.5 * std::cos(PI * i / fade);
        samples[size_t(i)] *= g;
        samples[samples.size() - 1 - size_t(i)] *= g;
    }
}

// The last touch of every sound but the loop, as one step: fades, then its
// level.
EffectStep Finished(double fade_s, double peak_dbfs)
{
    return {1, [=](EffectMaker& maker, int32_t, int32_t) {
                FadeEnds(maker.samples, fade_s);
                ScaleToPeak(maker.samples, peak_dbfs);
            }};
}

// Pushed byte by byte: GCC 12 at -O3 takes an insert of a list into a
// vector that is still empty for an overflow.
void PutTag(std::vector<uint8_t>& bytes, const char* tag)
{
    for (const char* c = tag; *c; c++)
        bytes.push_back(uint8_t(*c));
}

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int32_t size)
{
    for (int32_t i = 0; i < size; i++)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

// The WAV file's header for `count` samples.
std::vector<uint8_t> WavHeader(size_t count)
{
    uint32_t data_size = uint32_t(count * 2);
    std::vector<uint8_t> bytes;
    PutTag(bytes, "RIFF");
    PutLittleEndian(bytes, 36 + data_size, 4);
    PutTag(bytes, "WAVEfmt ");
    PutLittleEndian(bytes, 16, 4);  // format block size
    PutLittleEndian(bytes, 1, 2);   // PCM
    PutLittleEndian(bytes, 1, 2);   // mono
    PutLittleEndian(bytes, SAMPLE_RATE, 4);
    PutLittleEndian(bytes, SAMPLE_RATE * 2, 4);  // bytes a second
    PutLittleEndian(bytes, 2, 2);                // bytes a frame
    PutLittleEndian(bytes, 16, 2);               // bits a sample
    PutTag(bytes, "data");
    PutLittleEndian(bytes, data_size, 4);
    bytes.reserve(bytes.size() + data_size);
    return bytes;
}

// The WAV file, header and then the samples [from, to), as 16-bit values.
EffectStep WavFile(int32_t length)
{
    return {length, [](EffectMaker& maker, int32_t from, int32_t to) {
                if (from == 0)
                    maker.bytes = WavHeader(maker.samples.size());
                for (int32_t i = from; i < to; i++) {
                    long value = std::lround(maker.samples[size_t(i)] * 32767.0);
                    value = std::max(-32768L, std::min(32767L, value));
                    PutLittleEndian(maker.bytes, uint32_t(int16_t(value)) & 0xFFFF, 2);
                }
            }};
}

// The effect's samples at their level, as one step.
EffectStep ScaledToPeak(double peak_dbfs)
{
    return {1, [=](EffectMaker& maker, int32_t, int32_t) { ScaleToPeak(maker.samples, peak_dbfs); }};
}

// An effect `length` samples long, made by `steps` and then its WAV file.
EffectMaker Effect(const char* name, int32_t length, std::vector<EffectStep> steps)
{
    EffectMaker maker;
    maker.name = name;
    // Its samples are taken only when its making starts, one effect's at a
    // time.
    maker.steps.push_back(
        {1, [length](EffectMaker& made, int32_t, int32_t) { made.samples.assign(size_t(length), 0.0); }});
    maker.steps.insert(maker.steps.end(), steps.begin(), steps.end());
    maker.steps.push_back(WavFile(length));
    return maker;
}

// A bell: two strikes a fourth apart, with the slightly stretched upper
// partials that make a struck metal bar shimmer.
EffectMaker Chime()
{
    const std::vector<Partial> bell = {{1.0, 1.0, 0.45}, {2.0, 0.35, 0.25}, {2.76, 0.18, 0.12}, {4.07, 0.08, 0.07}};
    return Effect("glimbo.wav", SampleCount(0.9),
                  {AddNote(0.00, Note(G5), 0.9, 0.8, bell, 0.002, 0.0),
                   AddNote(0.13, Note(C6), 0.77, 1.0, bell, 0.002, 0.0), Finished(0.03, -4.0)});
}

// A soft click: a short high tick over a little wooden body.
EffectMaker Click()
{
    return Effect("change.wav", SampleCount(0.035),
                  {AddNote(0, 1900, 0.035, 1.0, {{1.0, 1.0, 0.005}}, 0.0008, 0.0),
                   AddNote(0, 620, 0.035, 0.6, {{1.0, 1.0, 0.010}}, 0.0008, 0.0), Finished(0.003, -10.0)});
}

// A rising major arpeggio, the last note left to ring; about one second.
EffectMaker Jingle()
{
    const std::vector<Partial> pluck = {{1.0, 1.0, 0.30}, {2.0, 0.30, 0.15}, {3.0, 0.12, 0.08}};
    const int32_t notes[] = {C5, E5, G5, C6};
    std::vector<EffectStep> steps;
    steps.reserve(6);
    for (int32_t i = 0; i < 4; i++)
        steps.push_back(AddNote(0.14 * i, Note(notes[i]), 1.0 - 0.14 * i, 0.8, pluck, 0.003, 0.0));
    steps.push_back(AddNote(0.42, Note(E6), 0.58, 0.25, pluck, 0.003, 0.0));
    steps.push_back(Finished(0.08, -4.0));
    return Effect("new_game.wav", SampleCount(1.0), std::move(steps));
}

// A soft swish: noise through a band-pass filter whose centre sweeps upwards,
// its hiss taken off by a gentle low-pass, while a smooth bump of an envelope
// rises and falls. The filter's state carries from one slice to the next.
EffectMaker Swish()
{
    int32_t length = SampleCount(0.12);
    struct Filter {
        uint32_t noise = 12345;
        double low = 0, band = 0, soft = 0;
    };
    EffectStep filtered = {length, [filter = Filter{}](EffectMaker& maker, int32_t from, int32_t to) mutable {
                               Samples& out = maker.samples;
                               const double damping = 0.7;  // twice the inverse of the filter's Q
                               for (int32_t i = from; i < to; i++) {
                                   double x = double(i) / double(out.size());
                                   double centre = 900 + 3100 * x;
                                   double f = 2 * std::sin(PI * centre / SAMPLE_RATE);
                                   double high = NextNoise(filter.noise) - filter.low - damping * filter.band;
                                   filter.band += f * high;
                                   filter.low += f * filter.band;
                                   double envelope = std::pow(std::sin(PI * x), 2) * (1.2 - x);
                                   filter.soft += 0.5 * (filter.band - filter.soft);
                                   out[size_t(i)] = filter.soft * envelope;
                               }
                           }};
    return Effect("slide.wav", length, {filtered, Finished(0.004, -10.0)});
}

// A music-box tune over a bass line, C - Am - F - G, that comes back to its
// first note. Rendered around a ring, so the file ends exactly where it
// begins.
EffectMaker LoopedMelody()
{
    constexpr double EIGHTH_S = 5400.0 / SAMPLE_RATE;  // a whole number of samples
    const int32_t melody[16] = {E5, G5, C6, G5, A5, E5, C6, A5, F5, A5, C6, A5, G5, B5, D6, B5};
    const int32_t bass[4] = {C3, A2, F2, G2};
    const std::vector<Partial> music_box = {{1.0, 1.0, 0.35}, {2.0, 0.22, 0.15}, {3.0, 0.07, 0.08}};
    const std::vector<Partial> soft_bass = {{1.0, 1.0, 0.9}, {2.0, 0.25, 0.4}};
    std::vector<EffectStep> steps;
    steps.reserve(16 + 4 + 1);
    for (int32_t i = 0; i < 16; i++)
        steps.push_back(AddNote(i * EIGHTH_S, Note(melody[i]), 6 * EIGHTH_S, 0.8, music_box, 0.004, 0.05, true));
    for (int32_t i = 0; i < 4; i++)
        steps.push_back(AddNote(4 * i * EIGHTH_S, Note(bass[i]), 6 * EIGHTH_S, 0.55, soft_bass, 0.01, 0.08, true));
    steps.push_back(ScaledToPeak(-6.0));  // no fades: the loop has no ends
    return Effect("score.wav", 16 * 5400, std::move(steps));
}

// A short brass fanfare: three quick calls and a held major chord that swells
// gently.
EffectMaker Fanfare()
{
    int32_t length = SampleCount(1.3);
    std::vector<Partial> brass;
    for (int32_t k = 1; k <= 8; k++)
        brass.push_back({double(k), 1.0 / k, 0.6 / std::sqrt(double(k))});
    std::vector<EffectStep> steps;
    steps.push_back({1, [length](EffectMaker& maker, int32_t, int32_t) { maker.layer.assign(size_t(length), 0.0); }});
    for (int32_t i = 0; i < 3; i++)
        steps.push_back(AddNote(0.11 * i, Note(G4), 0.10, 0.8, brass, 0.008, 0.03));
    for (int32_t note : {C5, E5, G5})
        steps.push_back(AddNote(0.33, Note(note), 0.97, 0.6, brass, 0.015, 0.25, false, &EffectMaker::layer));
    steps.push_back({length, [](EffectMaker& maker, int32_t from, int32_t to) {
                         for (int32_t i = from; i < to; i++) {
                             double t = double(i) / SAMPLE_RATE;
                             double swell =
                                 t > 0.5 ? 1.0 + 0.06 * std::sin(2 * PI * 5.0 * t) * std::min(1.0, (t - 0.5) * 3) : 1.0;
                             maker.samples[size_t(i)] += maker.layer[size_t(i)] * swell;
                         }
                     }});
    steps.push_back({1, [](EffectMaker& maker, int32_t, int32_t) { Samples().swap(maker.layer); }});
    steps.push_back(Finished(0.02, -3.5));
    return Effect("end_game.wav", length, std::move(steps));
}

}  // namespace

std::vector<EffectMaker> EffectMakers()
{
    std::vector<EffectMaker> makers;
    makers.push_back(Chime());
    makers.push_back(Click());
    makers.push_back(Swish());
    makers.push_back(Jingle());
    makers.push_back(Fanfare());
    makers.push_back(LoopedMelody());
    return makers;
}

bool EffectMade(const EffectMaker& maker)
{
    return maker.step >= maker.steps.size();
}

bool MakeEffectSamples(EffectMaker& maker, int32_t samples)
{
    while (!EffectMade(maker) && samples > 0) {
        EffectStep& step = maker.steps[maker.step];
        int32_t to = std::min(step.count, maker.position + samples);
        step.run(maker, maker.position, to);
        samples -= std::max(1, to - maker.position);
        maker.position = to;
        if (maker.position >= step.count) {
            maker.step++;
            maker.position = 0;
        }
    }
    if (EffectMade(maker)) {
        Samples().swap(maker.samples);
        maker.steps.clear();
    }
    return EffectMade(maker);
}

std::vector<EffectSound> EffectSounds()
{
    std::vector<EffectSound> sounds;
    for (EffectMaker& maker : EffectMakers()) {
        while (!MakeEffectSamples(maker, 1 << 20)) {}
        sounds.push_back({maker.name, std::move(maker.bytes)});
    }
    return sounds;
}
