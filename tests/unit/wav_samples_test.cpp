// The WAV reader of every platform (platform/shared/wav_samples.h): what it
// takes from a file of each kind, and that a file cut short, lying about its
// sizes or of another kind gives nothing rather than a read past its end.
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/shared/wav_samples.h"
#include "resources/sounds/effect_sounds.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void PutChunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& body, uint32_t length)
{
    out.insert(out.end(), tag, tag + 4);
    Put32(out, length);
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<uint8_t> FormatBody(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits, bool extensible)
{
    std::vector<uint8_t> body;
    Put16(body, extensible ? 0xFFFE : tag);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, rate * channels * bits / 8);
    Put16(body, channels * bits / 8);
    Put16(body, bits);
    if (extensible) {
        Put16(body, 22);    // the extension's size
        Put16(body, bits);  // valid bits
        Put32(body, 0);     // channel mask
        Put16(body, tag);   // the sub-format GUID, its first two bytes the kind
        for (int i = 0; i < 14; i++)
            body.push_back(0);
    }
    return body;
}

// A WAV file of the kind described, around `data`; `data_length` is what
// its data chunk claims (its real length unless given).
struct WavFile {
    uint32_t tag = 1, channels = 1, rate = 22050, bits = 16;
    bool extensible = false;
    bool data_first = false;
    std::vector<uint8_t> before_data;  // a chunk's body put before the data, tagged LIST
    std::vector<uint8_t> data;
    int64_t data_length = -1;

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> chunks;
        std::vector<uint8_t> format = FormatBody(tag, channels, rate, bits, extensible);
        uint32_t length = data_length < 0 ? uint32_t(data.size()) : uint32_t(data_length);
        if (data_first)
            PutChunk(chunks, "data", data, length);
        PutChunk(chunks, "fmt ", format, uint32_t(format.size()));
        if (!before_data.empty()) {
            PutChunk(chunks, "LIST", before_data, uint32_t(before_data.size()));
            if (before_data.size() % 2)
                chunks.push_back(0);
        }
        if (!data_first)
            PutChunk(chunks, "data", data, length);
        std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
        Put32(out, uint32_t(chunks.size() + 4));
        out.insert(out.end(), {'W', 'A', 'V', 'E'});
        out.insert(out.end(), chunks.begin(), chunks.end());
        return out;
    }
};

// The bytes of floating-point samples, as a file holds them.
template <typename Float> std::vector<uint8_t> FloatBytes(std::initializer_list<Float> values)
{
    std::vector<uint8_t> bytes(values.size() * sizeof(Float));
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

struct WavCase {
    const char* what;
    WavFile file;
    bool decodes;
    int32_t rate;
    std::vector<int16_t> samples;
};

TEST(WavSamplesTest, EachKindOfFile)
{
    WavFile mono16;
    mono16.data = {0x00, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0x34, 0x12};
    WavFile mono8;
    mono8.bits = 8;
    mono8.rate = 11025;
    mono8.data = {0x80, 0xFF, 0x00};
    WavFile stereo16;
    stereo16.channels = 2;
    stereo16.data = {0xE8, 0x03, 0xB8, 0x0B, 0x00, 0x80, 0x00, 0x80};  // (1000, 3000), (-32768, -32768)
    WavFile padded = mono16;
    padded.before_data = {'I', 'N', 'F', 'O', 'x'};  // odd: padded to even
    WavFile extensible = mono16;
    extensible.extensible = true;
    WavFile claims_more = mono16;
    claims_more.data.push_back(0x11);  // half a frame at the end
    claims_more.data_length = 1000;
    WavFile data_first = mono16;
    data_first.data_first = true;
    WavFile mono24 = mono16;
    mono24.bits = 24;
    mono24.data = {0x00, 0x00, 0x00, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80, 0xAB, 0x34, 0x12};
    WavFile stereo32;
    stereo32.channels = 2;
    stereo32.bits = 32;
    stereo32.rate = 44100;
    stereo32.data = {0x00, 0x00, 0xE8, 0x03, 0x00, 0x00, 0xB8, 0x0B,   // (1000, 3000) in the top bits
                     0xFF, 0xFF, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80};  // (-32768, -32768)
    WavFile floats;
    floats.tag = 3;
    floats.bits = 32;
    floats.rate = 8000;
    floats.data = FloatBytes<float>({0.0f, 0.5f, -1.0f, 2.0f, -3.0f});
    WavFile doubles_stereo;
    doubles_stereo.tag = 3;
    doubles_stereo.bits = 64;
    doubles_stereo.channels = 2;
    doubles_stereo.rate = 48000;
    doubles_stereo.extensible = true;
    doubles_stereo.data = FloatBytes<double>({0.25, 0.75, -0.5, -0.5});
    WavFile float16 = mono16;
    float16.tag = 3;
    WavFile bits12 = mono16;
    bits12.bits = 12;
    WavFile nine_channels = mono16;
    nine_channels.channels = 9;
    nine_channels.data.resize(18);
    WavFile no_channels = mono16;
    no_channels.channels = 0;
    WavFile no_rate = mono16;
    no_rate.rate = 0;
    WavFile empty = mono16;
    empty.data.clear();
    WavFile half_frame = mono16;
    half_frame.data = {0x01};

    const WavCase cases[] = {
        {"16-bit mono", mono16, true, 22050, {0, 32767, -32768, 0x1234}},
        {"8-bit mono, unsigned", mono8, true, 11025, {0, 32512, -32768}},
        {"16-bit stereo, the channels averaged", stereo16, true, 22050, {2000, -32768}},
        {"an odd chunk before the data, padded", padded, true, 22050, {0, 32767, -32768, 0x1234}},
        {"the extensible form of PCM", extensible, true, 22050, {0, 32767, -32768, 0x1234}},
        {"a data chunk longer than the file", claims_more, true, 22050, {0, 32767, -32768, 0x1234}},
        {"data before its format", data_first, false, 0, {}},
        {"24-bit mono, the top 16 bits", mono24, true, 22050, {0, 32767, -32768, 0x1234}},
        {"32-bit stereo at 44100, the top 16 bits averaged", stereo32, true, 44100, {2000, -32768}},
        {"32-bit floats at 8000, full scale 1.0, louder clipped",
         floats,
         true,
         8000,
         {0, 16384, -32768, 32767, -32768}},
        {"64-bit floats in stereo, extensible, at 48000", doubles_stereo, true, 48000, {16384, -16384}},
        {"floats of 16 bits", float16, false, 0, {}},
        {"12-bit samples", bits12, false, 0, {}},
        {"nine channels", nine_channels, false, 0, {}},
        {"no channels", no_channels, false, 0, {}},
        {"a rate of 0", no_rate, false, 0, {}},
        {"no samples", empty, false, 0, {}},
        {"half a frame", half_frame, false, 0, {}},
    };
    for (const WavCase& c : cases) {
        std::vector<uint8_t> bytes = c.file.Bytes();
        WavSamples wav;
        EXPECT_EQ(DecodeWav(bytes.data(), bytes.size(), wav), c.decodes) << c.what;
        EXPECT_EQ(wav.rate, c.rate) << c.what;
        EXPECT_EQ(wav.samples, c.samples) << c.what;
    }
}

// Every prefix of a good file, and the file with a chunk length that points
// past its end: each is read within its bytes (the sanitizer builds would
// stop at a read past them) and gives the whole frames it holds or nothing.
TEST(WavSamplesTest, FilesCutShortOrLyingAboutTheirChunks)
{
    WavFile file;
    file.data = {0x01, 0x00, 0x02, 0x00, 0x03, 0x00};
    std::vector<uint8_t> bytes = file.Bytes();
    for (size_t size = 0; size < bytes.size(); size++) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
        WavSamples wav;
        bool decoded = DecodeWav(cut.data(), cut.size(), wav);
        EXPECT_EQ(decoded, size >= bytes.size() - 4) << size << " bytes";
        EXPECT_EQ(wav.samples.size(), decoded ? (size - (bytes.size() - 6)) / 2 : 0u) << size << " bytes";
    }
    std::vector<uint8_t> lying = bytes;
    lying[16] = 0xFF;  // the format chunk's length
    WavSamples wav;
    EXPECT_FALSE(DecodeWav(lying.data(), lying.size(), wav));
    // An odd last chunk without its pad, and no data.
    std::vector<uint8_t> odd(bytes.begin(), bytes.begin() + 36);
    odd.insert(odd.end(), {'j', 'u', 'n', 'k', 3, 0, 0, 0, 'a', 'b', 'c'});
    EXPECT_FALSE(DecodeWav(odd.data(), odd.size(), wav));
}

// The game's own effects decode to their samples at 22050 a second, the
// device's rate: every sample as its file holds it, so that each backend
// plays the file's own bytes.
TEST(WavSamplesTest, TheGamesEffects)
{
    for (const EffectSound& sound : EffectSounds()) {
        WavSamples wav;
        ASSERT_TRUE(DecodeWav(sound.bytes.data(), sound.bytes.size(), wav)) << sound.name;
        EXPECT_EQ(wav.rate, 22050) << sound.name;
        ASSERT_EQ(wav.samples.size() * 2 + 44, sound.bytes.size()) << sound.name;
        for (size_t i = 0; i < wav.samples.size(); i += 97)
            EXPECT_EQ(uint16_t(wav.samples[i]), sound.bytes[44 + 2 * i] | sound.bytes[45 + 2 * i] << 8)
                << sound.name << " sample " << i;
        std::vector<int16_t> held(wav.samples.size());
        for (size_t i = 0; i < held.size(); i++)
            held[i] = int16_t(uint16_t(sound.bytes[44 + 2 * i] | sound.bytes[45 + 2 * i] << 8));
        EXPECT_TRUE(wav.samples == held) << sound.name << ": a sample differs from the file's";
    }
}

}  // namespace
