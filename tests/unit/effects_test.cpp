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

// A game in a deep folder plays its effects: the path is handed over whole,
// as long as the system takes.
TEST_F(EffectsTest, DeepFolderPathIsHandedOverWhole)
{
#ifdef _WIN32
    // The C++ library's own folders stop at 260 characters (MAX_PATH) there.
    const size_t lengths[] = {200, 230};
#else
    const size_t lengths[] = {200, 253, 258, 600, 3900};
#endif
    for (size_t length : lengths) {
        SCOPED_TRACE(length);
        fs::remove_all(directory);
        // Folders of at most 200 characters each, down to `length`
        // characters of path before "/SOUNDS/end_game.wav".
        fs::path deep = directory;
        while (deep.string().size() < length)
            deep /= std::string(std::min<size_t>(200, length - deep.string().size() - 1), 'd');
        fs::create_directories(deep / "SOUNDS");
        std::ofstream(deep / "SOUNDS" / "end_game.wav") << "RIFF";
        DataDirectory = deep.string() + "/";
        std::string path = PlayedPath("sounds\\end_game.wav");
        EXPECT_EQ(path, DataDirectory + "SOUNDS/end_game.wav");
        EXPECT_EQ(path.size(), length + 20);
        EXPECT_TRUE(fs::is_regular_file(path));
    }
}

TEST_F(EffectsTest, ModeIsHandedOnUnchangedAndOnlySyncTakesTime)
{
    struct Case {
        EffectMode mode;
        uint32_t flags;
        int32_t clock_ms;
        int32_t sound_ms = 800;
    };
    const Case cases[] = {
        {EffectMode::Sync, 0x00, 800},
        {EffectMode::Sync, 0x00, 3000, 340000},  // a long start sound holds the game 3 s at most
        {EffectMode::Async, 0x01, 0},
        {EffectMode::Loop, 0x09, 0},
        {EffectMode::Stop, 0x40, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.flags);
        SetScriptedSyncSoundMs(test.sound_ms);
        size_t calls = RecordedSoundCalls().size();
        int32_t start = VirtualClock();
        PlayEffect("sounds\\score.wav", test.mode);
        ASSERT_EQ(RecordedSoundCalls().size(), calls + 1);
        EXPECT_EQ(RecordedSoundCalls().back().flags, test.flags);
        EXPECT_EQ(VirtualClock() - start, test.clock_ms);
    }
}

}  // namespace
