// A WAV file's PCM samples: the RIFF chunks are walked, each length checked
// against what is left, so that a file cut short or lying about its sizes
// gives its whole frames or nothing.
#include "platform/shared/wav_samples.h"

#include <cstring>

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr uint16_t MAX_CHANNELS = 8;

uint32_t Read16(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8;
}

uint32_t Read32(const uint8_t* at)
{
    return Read16(at) | Read16(at + 2) << 16;
}

bool Tag(const uint8_t* at, const char* tag)
{
    return at[0] == uint8_t(tag[0]) && at[1] == uint8_t(tag[1]) && at[2] == uint8_t(tag[2]) && at[3] == uint8_t(tag[3]);
}

struct Format {
    uint32_t channels = 0, rate = 0, bits = 0;
    bool floating = false;
};

bool KnownSampleSize(uint32_t tag, uint32_t bits)
{
    if (tag == FORMAT_FLOAT)
        return bits == 32 || bits == 64;
    return tag == FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

bool ReadFormat(const uint8_t* chunk, uint32_t length, Format& format)
{
    if (length < 16)
        return false;
    uint32_t tag = Read16(chunk);
    // The extensible form names its kind by the first two bytes of its
    // sub-format's GUID.
    if (tag == FORMAT_EXTENSIBLE && length >= 26)
        tag = Read16(chunk + 24);
    format.channels = Read16(chunk + 2);
    format.rate = Read32(chunk + 4);
    format.bits = Read16(chunk + 14);
    format.floating = tag == FORMAT_FLOAT;
    return KnownSampleSize(tag, format.bits) && format.channels >= 1 && format.channels <= MAX_CHANNELS &&
        format.rate > 0;
}

int16_t FromFloat(double value)
{
    // Full scale is 1.0; louder samples are clipped, and a NaN is silence.
    if (!(value == value))
        return 0;
    double scaled = value * 32768.0;
    return int16_t(scaled >= 32767.0 ? 32767 : scaled <= -32768.0 ? -32768 : int32_t(scaled));
}

// One sample as 16 bits: 8-bit samples are unsigned, the wider ones keep
// their top 16 bits.
int16_t SampleAt(const uint8_t* at, const Format& format)
{
    switch (format.bits) {
    case 8:
        return int16_t((int32_t(at[0]) - 128) * 256);
    case 16:
        return int16_t(uint16_t(Read16(at)));
    case 24:
        return int16_t(uint16_t(Read16(at + 1)));
    case 32:
        if (format.floating) {
            uint32_t word = Read32(at);
            float value;
            std::memcpy(&value, &word, sizeof value);
            return FromFloat(value);
        }
        return int16_t(uint16_t(Read16(at + 2)));
    default: {
        uint64_t word = uint64_t(Read32(at)) | uint64_t(Read32(at + 4)) << 32;
        double value;
        std::memcpy(&value, &word, sizeof value);
        return FromFloat(value);
    }
    }
}

}  // namespace

bool DecodeWav(const uint8_t* bytes, size_t size, WavSamples& out)
{
    out = WavSamples{};
    if (size < 12 || !Tag(bytes, "RIFF") || !Tag(bytes + 8, "WAVE"))
        return false;
    Format format;
    bool have_format = false;
    size_t at = 12;
    while (size - at >= 8) {
        const uint8_t* chunk = bytes + at + 8;
        uint32_t length = Read32(bytes + at + 4);
        size_t room = size - at - 8;
        if (Tag(bytes + at, "fmt ")) {
            if (length > room || !ReadFormat(chunk, length, format))
                return false;
            have_format = true;
        } else if (Tag(bytes + at, "data")) {
            if (!have_format)
                return false;
            // A data chunk longer than the file keeps what the file holds.
            size_t data = length < room ? length : room;
            size_t frame_bytes = size_t(format.channels) * (format.bits / 8);
            size_t frames = data / frame_bytes;
            if (frames == 0)
                return false;
            out.rate = int32_t(format.rate);
            out.samples.resize(frames);
            for (size_t frame = 0; frame < frames; frame++) {
                const uint8_t* sample = chunk + frame * frame_bytes;
                int32_t sum = 0;
                for (uint32_t channel = 0; channel < format.channels; channel++)
                    sum += SampleAt(sample + channel * (format.bits / 8), format);
                out.samples[frame] = int16_t(sum / int32_t(format.channels));
            }
            return true;
        }
        // Chunks are padded to an even length; the last one may lack its pad.
        if (length > room)
            return false;
        at += 8 + size_t(length) + (length < room ? (length & 1) : 0);
    }
    return false;
}
