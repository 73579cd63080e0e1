// The page's WAV reader (platform/shared/wav_samples.h): what it takes from
// a file of each kind, and that a file cut short, lying about its sizes or
// of another kind gives nothing rather than a read past its end.
#include <cstdint>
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
    WavFile floats = mono16;
    floats.tag = 3;
    floats.bits = 32;
    WavFile bits24 = mono16;
    bits24.bits = 24;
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
        {"floating-point samples", floats, false, 0, {}},
        {"24-bit samples", bits24, false, 0, {}},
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

// The game's own effects decode to their samples at 22050 a second.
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
    }
}

}  // namespace
