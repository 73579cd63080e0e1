// The Windows file services under the game's own file code: names that are
// devices, files the player protected with the read-only attribute, a
// settings file held open by another process during the save, folders with
// non-Latin names, a linked settings file, and the system's errors.
//
// The other process is this program started again with --hold (see main).
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "graphics/display.h"
#include "graphics/memory_blocks.h"
#include "platform/files.h"
#include "platform/script/script.h"
#include "platform/system/windows/windows_files.h"
#include "records/settings_file.h"
#include "shell/game_state.h"
#include "sound/sound_directory.h"
#include "tests/fatal_end.h"
#include "tests/test_folder.h"
#include "tests/windows/windows_helpers.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path)
{
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

void Put(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class WindowsFilesTest : public ::testing::Test {
protected:
    fs::path directory;

    void SetUp() override
    {
        directory = fs::path(MakeTestFolder("glimbo_windows_"));
        ASSERT_FALSE(directory.empty());
        UseFolder(directory);
        AllocBlock(SettingsBuffer, SETTINGS_BUFFER_SIZE);
    }

    void TearDown() override
    {
        ClearFileFaults();
        FreeBlock(SettingsBuffer);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory))
            SetReadOnly(entry.path(), false);
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }

    void UseFolder(const fs::path& folder)
    {
        StartScriptedPlatform();
        ClearProgramState();
        // The game's own spelling: UTF-8 with '/'.
        std::u8string name = folder.generic_u8string();
        std::string path(name.begin(), name.end());
        SetScriptedProgramPath(path + "/glimbo.exe");
        DataDirectory = SaveDirectory = path + "/";
    }

    std::string SaveList(uint8_t fill)
    {
        LoadSettings();
        for (int32_t i = 1; i < SETTINGS_FILE_SIZE; i++)
            SettingsBuffer[i] = uint8_t(fill + i);
        SettingsBuffer[0] = 7;
        SaveSettings();
        return std::string(reinterpret_cast<const char*>(SettingsBuffer), size_t(SETTINGS_FILE_SIZE));
    }
};

TEST(DeviceNameTest, NamesThatWindowsKeepsForDevicesInEveryFolder)
{
    struct Case {
        const char* name;
        bool device;
    };
    const Case cases[] = {
        {"CON", true},      {"con.wav", true},    {"NUL.WAV", true},     {"Aux.cfg", true},   {"PRN", true},
        {"COM1.WAV", true}, {"lpt9.txt", true},   {"NUL .wav", true},    {"COM0.WAV", false}, {"CONSOLE.WAV", false},
        {"COM10", false},   {"slide.wav", false}, {"GLIMBO.CFG", false}, {"XCON.WAV", false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(IsDeviceName(test.name), test.device) << test.name;
}

// The system's error codes (winerror.h) as the negated errno values that
// say the same.
TEST(SystemErrorTest, ErrorsBecomeTheNegatedErrnoThatSaysTheSame)
{
    struct Case {
        const char* what;
        uint32_t system_error;
        int32_t negated;
    };
    const Case cases[] = {
        {"file not found", 2, -ENOENT},
        {"path not found", 3, -ENOENT},
        {"access denied", 5, -EACCES},
        {"write protect", 19, -EROFS},
        {"not same device", 17, -EXDEV},
        {"sharing violation", 32, -EBUSY},
        {"handle disk full", 39, -ENOSPC},
        {"file exists", 80, -EEXIST},
        {"disk full", 112, -ENOSPC},
        {"invalid name", 123, -EINVAL},
        {"directory not empty", 145, -ENOTEMPTY},
        {"already exists", 183, -EEXIST},
        {"name too long", 206, -ENAMETOOLONG},
        {"no code of the table", 0xDEAD, -EIO},
    };
    for (const Case& test : cases)
        EXPECT_EQ(NegatedErrno(test.system_error), test.negated) << test.what;
}

// A device named like an effect is no effect file: the fatal error names
// it, nothing is opened or lost, and the open refuses it at once.
TEST_F(WindowsFilesTest, DeviceNamedLikeAnEffectIsFatalAndLosesNothing)
{
    for (const char* name : {"CON.WAV", "NUL.wav", "COM1.WAV"}) {
        SCOPED_TRACE(name);
        fs::remove_all(directory / "SOUNDS");
        Put(directory / "SOUNDS" / "slide.wav", "old slide");
        // Only a path that the system takes as it is can make such a file.
        if (!MakeRawFile(directory / name))
            GTEST_SKIP() << "this system makes no file named " << name;
        EXPECT_TRUE(GameEndsWith(-EINVAL, name, [&] { PrepareSoundDirectory(); }));
        EXPECT_EQ(ReadBytes(directory / "SOUNDS" / "slide.wav"), "old slide");
        EXPECT_TRUE(RawFileExists(directory / name));
        EXPECT_EQ(OpenForReading((directory / name).generic_string()), -EINVAL);
        RemoveRawFile(directory / name);
    }
}

// The read-only attribute protects a file as its permissions do elsewhere:
// the save is refused, and an effect is copied but not deleted.
TEST_F(WindowsFilesTest, ReadOnlyFilesRefuseTheSaveAndTheMove)
{
    const std::string list(size_t(SETTINGS_FILE_SIZE), '\x05');
    Put(directory / "GLIMBO.CFG", list);
    SetReadOnly(directory / "GLIMBO.CFG", true);
    EXPECT_TRUE(GameEndsWith(-EACCES, "GLIMBO.CFG", [&] { SaveList(1); }));
    EXPECT_EQ(ReadBytes(directory / "GLIMBO.CFG"), list);
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);

    Put(directory / "change.wav", "click");
    SetReadOnly(directory / "change.wav", true);
    EXPECT_TRUE(GameEndsWith(-EACCES, "change.wav", [&] { PrepareSoundDirectory(); }));
    EXPECT_EQ(ReadBytes(directory / "change.wav"), "click");
    EXPECT_EQ(ReadBytes(directory / "SOUNDS" / "change.wav"), "click");
}

// Another process holding GLIMBO.CFG for a moment delays the save, and one
// that holds it for longer ends it with the old list whole and no
// temporary file left.
TEST_F(WindowsFilesTest, SettingsFileHeldByAnotherProcessDuringTheSave)
{
    const std::string old_list(size_t(SETTINGS_FILE_SIZE), '\x03');
    Put(directory / "GLIMBO.CFG", old_list);
    {
        HoldingProcess holder(directory / "GLIMBO.CFG", 200);
        ASSERT_TRUE(holder.Holding());
        std::string saved = SaveList(2);
        EXPECT_EQ(ReadBytes(directory / "GLIMBO.CFG"), saved);
    }
    Put(directory / "GLIMBO.CFG", old_list);
    HoldingProcess holder(directory / "GLIMBO.CFG", 3000);
    ASSERT_TRUE(holder.Holding());
    FatalEnd end = EndOf([&] { SaveList(3); });
    // Wine lets a replace pass a file held without delete sharing.
    if (!end.ended)
        GTEST_SKIP() << "this system replaced a file that another process holds";
    EXPECT_TRUE(end.code == -EACCES || end.code == -EBUSY) << end.code;
    EXPECT_NE(end.what.find("GLIMBO.CFG"), std::string::npos) << end.what;
    EXPECT_EQ(ReadBytes(directory / "GLIMBO.CFG"), old_list);
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        EXPECT_EQ(entry.path().extension(), entry.path().filename() == "GLIMBO.CFG" ? ".CFG" : ".held") << entry.path();
}

// A file another program holds for longer than the retries is "in use"
// (-16) at each step that meets it, the save's and the start's, and stays
// whole; one held for a moment is waited for.
TEST_F(WindowsFilesTest, HeldSettingsFileIsInUseAtEveryStep)
{
    struct Case {
        const char* what;
        const char* sharing;  // what the holder lets others do
        int hold_ms;
        bool save;     // else the start's load
        int32_t code;  // 0: it goes through
    };
    const Case cases[] = {
        {"a save, held by a reader", "read", 3000, true, -EBUSY},
        {"a save's rename, held by one who shares writing", "read-write", 3000, true, -EBUSY},
        {"a save, held by one who shares nothing", "none", 3000, true, -EBUSY},
        {"the start, held by one who shares nothing", "none", 3000, false, -EBUSY},
        {"the start, held for a moment", "none", 200, false, 0},
    };
    const std::string old_list(size_t(SETTINGS_FILE_SIZE), '\x06');
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Put(directory / "GLIMBO.CFG", old_list);
        if (test.save)
            LoadSettings();
        FatalEnd end;
        {
            HoldingProcess holder(directory / "GLIMBO.CFG", test.hold_ms, test.sharing);
            ASSERT_TRUE(holder.Holding());
            end = EndOf([&] {
                SettingsBuffer[0] = 7;
                if (test.save)
                    SaveSettings();
                else
                    LoadSettings();
            });
        }
        const int32_t code = end.code;
        EXPECT_EQ(code, test.code);
        if (end.ended) {
            EXPECT_NE(end.what.find("GLIMBO.CFG"), std::string::npos) << end.what;
        }
        if (test.save || code != 0) {
            EXPECT_EQ(ReadBytes(directory / "GLIMBO.CFG"), old_list);
        } else {
            EXPECT_EQ(SettingsBuffer[1], 6);
        }
    }
}

// A temporary file of a process that still runs stays; once it has ended,
// the next start removes it.
TEST_F(WindowsFilesTest, TemporaryFilesOfARunningProcessStay)
{
    Put(directory / "GLIMBO.CFG", std::string(size_t(SETTINGS_FILE_SIZE), '\x04'));
    std::string name;
    {
        HoldingProcess other(directory / "GLIMBO.CFG", 300);
        ASSERT_TRUE(other.Running());
        name = "GLIMBO.CFG." + std::to_string(other.Id()) + "-0.tmp";
        Put(directory / name, "half a list");
        LoadSettings();
        EXPECT_TRUE(fs::exists(directory / name));
    }
    LoadSettings();
    EXPECT_FALSE(fs::exists(directory / name));
}

// A folder with German and Chinese letters in its name, as a player's may
// be: the effects are moved and the level saved there.
TEST_F(WindowsFilesTest, FolderWithNonLatinNames)
{
    fs::path folder = directory / fs::path(u8"J\u00fcrgen") / fs::path(u8"Spiele") / fs::path(u8"\u6e38\u620f");
    fs::create_directories(folder);
    UseFolder(folder);
    Put(folder / "slide.wav", "slide");
    Put(folder / fs::path(u8"\u00e4rger.wav"), "grr");
    PrepareSoundDirectory();
    std::string saved = SaveList(4);
    EXPECT_EQ(ReadBytes(folder / "SOUNDS" / "slide.wav"), "slide");
    EXPECT_EQ(ReadBytes(folder / "SOUNDS" / fs::path(u8"\u00e4rger.wav")), "grr");
    EXPECT_FALSE(fs::exists(folder / "slide.wav"));
    EXPECT_EQ(ReadBytes(folder / "GLIMBO.CFG"), saved);
    LoadSettings();
    EXPECT_EQ(GameState.board_size, 7);
}

// A GLIMBO.CFG that is a link stays a link: the file it points at is the one
// replaced.
TEST_F(WindowsFilesTest, LinkedSettingsFileStaysLinked)
{
    fs::create_directories(directory / "synced");
    Put(directory / "synced" / "list.cfg", std::string(size_t(SETTINGS_FILE_SIZE), '\x02'));
    uint32_t error = 0;
    if (!MakeLink(directory / "GLIMBO.CFG", directory / "synced" / "list.cfg", error))
        GTEST_SKIP() << "this system makes no links (Windows only for an administrator or in developer mode), "
                        "error "
                     << error;
    // Wine 8 reports the link made, and then cannot open it.
    if (ReadBytes(directory / "GLIMBO.CFG") != ReadBytes(directory / "synced" / "list.cfg"))
        GTEST_SKIP() << "this system's links lead nowhere (Wine makes them without a way through)";
    std::string saved = SaveList(5);
    EXPECT_TRUE(fs::is_symlink(directory / "GLIMBO.CFG"));
    EXPECT_EQ(ReadBytes(directory / "synced" / "list.cfg"), saved);
}

}  // namespace

int main(int argc, char** argv)
{
    int status = 0;
    if (RunAsHoldingProcess(argc, argv, status) || RunAsEndOfSession(argc, argv, status))
        return status;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
