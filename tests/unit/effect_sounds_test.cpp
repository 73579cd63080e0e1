// The effects made a slice at a time, as the page makes them, are the bytes
// of the effects made whole, as the build writes them; whatever the slices'
// size and wherever a step's range is cut.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "resources/sounds/effect_sounds.h"

namespace {

std::map<std::string, std::vector<uint8_t>> WholeEffects()
{
    std::map<std::string, std::vector<uint8_t>> whole;
    for (EffectSound& sound : EffectSounds())
        whole[sound.name] = std::move(sound.bytes);
    return whole;
}

class SlicedEffectsTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(SlicedEffectsTest, SlicesMakeTheWholeEffectsBytes)
{
    static const std::map<std::string, std::vector<uint8_t>> whole = WholeEffects();
    std::vector<EffectMaker> makers = EffectMakers();
    ASSERT_EQ(makers.size(), whole.size());
    for (EffectMaker& maker : makers) {
        int32_t calls = 0;
        while (!MakeEffectSamples(maker, GetParam()))
            calls++;
        EXPECT_TRUE(EffectMade(maker));
        // Once made, more calls change nothing.
        EXPECT_TRUE(MakeEffectSamples(maker, GetParam()));
        ASSERT_EQ(whole.count(maker.name), 1u) << maker.name;
        EXPECT_EQ(maker.bytes, whole.at(maker.name)) << maker.name << " in slices of " << GetParam();
        if (GetParam() < 1000) {
            EXPECT_GT(calls, 0) << maker.name << " takes more than one call";
        }
    }
}

// One sample (every range cut), an odd size that cuts notes and the filter
// mid-way, the page's slice, and more than any effect at once.
INSTANTIATE_TEST_SUITE_P(SliceSizes, SlicedEffectsTest, ::testing::Values(1, 37, 512, 1 << 20));

TEST(EffectSounds, AreTheSixWavFiles)
{
    std::map<std::string, std::vector<uint8_t>> whole = WholeEffects();
    for (const char* name : {"glimbo.wav", "change.wav", "new_game.wav", "slide.wav", "score.wav", "end_game.wav"}) {
        ASSERT_EQ(whole.count(name), 1u) << name;
        const std::vector<uint8_t>& bytes = whole[name];
        ASSERT_GT(bytes.size(), 44u) << name;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF") << name;
        uint32_t data_size = bytes[40] | bytes[41] << 8 | bytes[42] << 16 | uint32_t(bytes[43]) << 24;
        EXPECT_EQ(data_size + 44, bytes.size()) << name;
    }
}

}  // namespace
