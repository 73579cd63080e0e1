// PlayEffect: which file the sound call is handed, in which mode, and what a
// Sync effect costs on the clock in scripted runs.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "graphics/display.h"
#include "platform/script/script.h"
#include "sound/effects.h"

namespace {

namespace fs = std::filesystem;

class EffectsTest : public ::testing::Test {
protected:
    fs::path directory = fs::temp_directory_path() / ("glimbo-effects-" + std::to_string(getpid()));

    void SetUp() override
    {
        fs::remove_all(directory);
        StartScriptedPlatform();
        SetScriptedSyncSoundMs(800);
        DataDirectory = directory.string() + "/";
    }

    void TearDown() override { fs::remove_all(directory); }

    std::string PlayedPath(const std::string& file)
    {
        PlayEffect(file, EffectMode::Async);
        return RecordedSoundCalls().back().path;
    }
};

TEST_F(EffectsTest, FindsTheSoundFolderAndFileWhateverTheirCase)
{
    struct Case {
        const char* on_disk;
        const char* played;
    };
    const Case cases[] = {
        {"SOUNDS/slide.wav", "sounds\\slide.wav"},
        {"SOUNDS/SLIDE.WAV", "sounds\\slide.wav"},
        {"sounds/Slide.Wav", "sounds\\slide.wav"},
        {"SOUNDS/new_game.wav", "sounds\\NEW_GAME.WAV"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.on_disk);
        fs::remove_all(directory);
        fs::create_directories((directory / test.on_disk).parent_path());
        std::ofstream(directory / test.on_disk) << "RIFF";
        EXPECT_EQ(PlayedPath(test.played), DataDirectory + test.on_disk);
    }
}

TEST_F(EffectsTest, LongPathIsCutTo255Characters)
{
    DataDirectory = "/" + std::string(250, 'd') + "/";
    std::string path = PlayedPath("sounds\\end_game.wav");
    EXPECT_EQ(path, DataDirectory + "sou");
    EXPECT_EQ(path.size(), 255u);
}

TEST_F(EffectsTest, ModeIsHandedOnUnchangedAndOnlySyncTakesTime)
{
    struct Case {
        EffectMode mode;
        uint32_t flags;
        int32_t clock_ms;
    };
    const Case cases[] = {
        {EffectMode::Sync, 0x00, 800},
        {EffectMode::Async, 0x01, 0},
        {EffectMode::Loop, 0x09, 0},
        {EffectMode::Stop, 0x40, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.flags);
        size_t calls = RecordedSoundCalls().size();
        int32_t start = VirtualClock();
        PlayEffect("sounds\\score.wav", test.mode);
        ASSERT_EQ(RecordedSoundCalls().size(), calls + 1);
        EXPECT_EQ(RecordedSoundCalls().back().flags, test.flags);
        EXPECT_EQ(VirtualClock() - start, test.clock_ms);
    }
}

}  // namespace
