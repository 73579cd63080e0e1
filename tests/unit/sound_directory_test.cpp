// Moving the stray effect files into SOUNDS at start-up: what ends up where,
// and that no failure of the file services loses a byte of any file.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "graphics/display.h"
#include "platform/files.h"
#include "platform/script/script.h"
#include "sound/sound_directory.h"
#include "tests/fatal_end.h"

namespace {

namespace fs = std::filesystem;

// Every file below the program directory with its bytes; folders as "/".
using Tree = std::map<std::string, std::string>;

// Bytes that a text-mode or truncating copy would get wrong, longer than any
// one buffer of the copy.
std::string EffectBytes(int seed, size_t length)
{
    std::string bytes = std::string("RIFF\0\x1a\r\n\xff", 9);
    for (size_t i = bytes.size(); i < length; i++)
        bytes.push_back(char((i * 131 + size_t(seed) * 7) % 256));
    bytes.resize(length);
    return bytes;
}

class SoundDirectoryTest : public ::testing::Test {
protected:
    fs::path directory;

    void SetUp() override
    {
        directory = fs::temp_directory_path() / ("glimbo-sounds-" + std::to_string(getpid()));
        fs::remove_all(directory);
        fs::create_directories(directory);
        StartScriptedPlatform();
        SetScriptedProgramPath((directory / "glimbo").string());
        DataDirectory = SaveDirectory = directory.string() + "/";
        ClearFileFaults();
    }

    void TearDown() override
    {
        ClearFileFaults();
        fs::remove_all(directory);
    }

    void Put(const std::string& relative, const std::string& bytes)
    {
        fs::create_directories((directory / relative).parent_path());
        std::ofstream(directory / relative, std::ios::binary) << bytes;
    }

    Tree Contents()
    {
        Tree tree;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
            std::string name = fs::relative(entry.path(), directory).generic_string();
            if (entry.is_directory()) {
                tree[name] = std::string(1, '/');
            } else {
                std::ostringstream bytes;
                bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
                tree[name] = bytes.str();
            }
        }
        return tree;
    }
};

TEST_F(SoundDirectoryTest, MovesEveryWavFileWhateverItsCaseHiddenOrEmpty)
{
    const std::string slide = EffectBytes(1, 40000), change = EffectBytes(2, 5000);
    const std::string score = EffectBytes(3, 20000), hidden = EffectBytes(4, 300);
    Put("slide.wav", slide);
    Put("CHANGE.WAV", change);
    Put("score.Wav", score);
    Put(".hidden.wav", hidden);
    Put("empty.wav", "");
    Put("readme.txt", "not an effect");
    Put("SOUNDS/slide.wav", "old slide");
    Put("SOUNDS/SCORE.WAV", "old score");

    PrepareSoundDirectory();

    const Tree expected = {
        {"SOUNDS", "/"},
        {"SOUNDS/slide.wav", slide},
        {"SOUNDS/CHANGE.WAV", change},
        {"SOUNDS/SCORE.WAV", score},  // replaced under the name it had
        {"SOUNDS/.hidden.wav", hidden},
        {"SOUNDS/empty.wav", ""},
        {"readme.txt", "not an effect"},
    };
    EXPECT_EQ(Contents(), expected);

    // A second start finds nothing to move.
    PrepareSoundDirectory();
    EXPECT_EQ(Contents(), expected);
}

TEST_F(SoundDirectoryTest, CreatesSoundsOnlyWhenNoFolderOfThatNameExists)
{
    Put("glimbo.wav", "chime");
    PrepareSoundDirectory();
    EXPECT_EQ(Contents(), (Tree{{"SOUNDS", "/"}, {"SOUNDS/glimbo.wav", "chime"}}));

    fs::rename(directory / "SOUNDS", directory / "sounds");
    // Wine 8 reports a rename that changes only the letter case as done
    // without doing it: the folder still reads "SOUNDS".
    if (Contents().count("SOUNDS"))
        GTEST_SKIP() << "this system does not rename SOUNDS to sounds (Wine: a case-only rename does nothing)";
    Put("change.wav", "click");
    PrepareSoundDirectory();
    EXPECT_EQ(Contents(), (Tree{{"sounds", "/"}, {"sounds/glimbo.wav", "chime"}, {"sounds/change.wav", "click"}}));
}

TEST_F(SoundDirectoryTest, PlainFileNamedSoundsIsFatal)
{
    Put("SOUNDS", "in the way");
    Put("slide.wav", "swish");
    const Tree before = Contents();
    EXPECT_TRUE(GameEndsWith(-EEXIST, "", [&] { PrepareSoundDirectory(); }));
    EXPECT_EQ(Contents(), before);
}

// One effect beside the program and an older one in SOUNDS; each failure
// ends the program and leaves both exactly as they were (a failing deletion
// comes after the copy is in place, so SOUNDS holds the new one).
TEST_F(SoundDirectoryTest, EveryFailureIsFatalAndLosesNothing)
{
    struct Case {
        const char* what;
        FileOperation operation;  // 0: no fault injected
        const char* path_part;
        int32_t errno_code;
        int32_t after;  // matching operations that succeed first
        bool source_is_directory;
        bool copy_in_place;
    };
    const Case cases[] = {
        {"open fails", FILE_OP_OPEN_READ, "slide.wav", EACCES, 0, false, false},
        {"create fails", FILE_OP_CREATE, "SOUNDS/", EROFS, 0, false, false},
        {"read fails", FILE_OP_READ, "slide.wav", EIO, 0, false, false},
        {"second read fails", FILE_OP_READ, "slide.wav", EIO, 1, false, false},
        {"write fails half-way", FILE_OP_WRITE, "SOUNDS/", ENOSPC, 0, false, false},
        {"flush fails", FILE_OP_FLUSH, "SOUNDS/", EIO, 0, false, false},
        {"close of the copy fails", FILE_OP_CLOSE, "SOUNDS/", EIO, 0, false, false},
        {"close of the source fails", FILE_OP_CLOSE, "slide.wav", EIO, 0, false, false},
        {"rename fails", FILE_OP_RENAME, "slide.wav", EXDEV, 0, false, false},
        {"deletion fails", FILE_OP_DELETE, "slide.wav", EACCES, 0, false, true},
        {"directory named like an effect", FileOperation(0), "", EISDIR, 0, true, false},
    };
    const std::string slide = EffectBytes(5, 40000);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(directory);
        Put("SOUNDS/slide.wav", "old slide");
        if (test.source_is_directory)
            Put("slide.wav/inside", "kept");
        else
            Put("slide.wav", slide);
        Tree expected = Contents();
        if (test.copy_in_place)
            expected["SOUNDS/slide.wav"] = slide;
        if (test.operation)
            InjectFileFault(test.operation, test.path_part, test.errno_code, test.after);
        EXPECT_TRUE(GameEndsWith(-test.errno_code, "", [&] { CollectSoundFiles("*.WAV"); }));
        ClearFileFaults();
        EXPECT_EQ(Contents(), expected);
    }
}

}  // namespace
