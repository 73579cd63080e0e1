// GLIMBO.CFG: loading, the byte layout of a save, and saves that fail
// part-way without harming the file already there.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/display.h"
#include "graphics/font_text.h"
#include "graphics/memory_blocks.h"
#include "platform/files.h"
#include "platform/script/script.h"
#include "records/settings_file.h"
#include "shell/game_state.h"
#include "tests/fatal_end.h"
#include "tests/test_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A full quota shows only when the file is closed (on NFS, say); Windows'
// C runtime has no EDQUOT and says "no space" for it.
#ifdef EDQUOT
constexpr int32_t QUOTA_FULL = EDQUOT;
#else
constexpr int32_t QUOTA_FULL = ENOSPC;
#endif

// Gives each test its own folder, an allocated settings buffer and a platform with no file faults
// armed. The tests change the buffer directly, call LoadSettings or SaveSettings, and then compare
// the buffer, the file's raw bytes and the names in the folder. The file helpers use the standard
// library, so what they report does not depend on the code under test.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartScriptedPlatform();
        ClearFileFaults();
        ClearProgramState();
        directory = MakeTestFolder("glimbo_settings_");
        // Stops the set-up here if no folder was made; otherwise SaveDirectory would become "/",
        // the root.
        ASSERT_FALSE(directory.empty());
        SaveDirectory = directory + "/";
        AllocBlock(SettingsBuffer, SETTINGS_BUFFER_SIZE);
    }

    void TearDown() override
    {
        // Disarms whatever fault a test left behind before the folder is removed.
        ClearFileFaults();
        FreeBlock(SettingsBuffer);
        std::filesystem::remove_all(directory);
    }

    std::string PathOf(const std::string& name) const { return directory + "/" + name; }

    // Replaces any earlier file whole. Binary mode keeps Windows from changing bytes of value 10,
    // and the stream closes on return, so a load that follows sees every byte.
    void WriteFileBytes(const Bytes& bytes) const
    {
        std::ofstream out(PathOf("GLIMBO.CFG"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // A missing file reads as empty, the same as a file of no bytes; DirectoryNames tells the two
    // apart.
    Bytes FileBytes() const
    {
        std::ifstream in(PathOf("GLIMBO.CFG"), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The order of the entries is unspecified, so the result suits comparison only with an empty
    // or one-name list.
    std::vector<std::string> DirectoryNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        return names;
    }

    Bytes Buffer() const { return Bytes(SettingsBuffer, SettingsBuffer + SETTINGS_FILE_SIZE); }

    std::string directory;
};

// A 1000-byte image whose every byte differs from the defaults.
Bytes PatternFile(uint8_t board_size)
{
    Bytes bytes(size_t(SETTINGS_FILE_SIZE), 0);
    // Neighbouring bytes differ by 7 modulo 256, so a shifted or dropped byte shows up: byte 1 is
    // 8, byte 2 is 15, and byte 37 is 260 - 256 = 4.
    for (size_t i = 0; i < bytes.size(); i++)
        bytes[i] = uint8_t(i * 7 + 1);
    bytes[0] = board_size;
    return bytes;
}

Bytes DefaultImage()
{
    Bytes bytes(size_t(SETTINGS_FILE_SIZE), 0);
    bytes[0] = 4;
    return bytes;
}

// A file of the wrong length is refused whole, even though its byte 0 holds a valid 8. A file of
// the right length with a board size outside 4 to 10 keeps its other 999 bytes, and only byte 0
// falls back to 4.
TEST_F(SettingsFileTest, LoadTakesOnlyAWholeFileAndAPlayableBoardSize)
{
    struct Case {
        const char* what;
        int32_t length;  // -1: no file
        uint8_t byte_0;
        int32_t board_size;
        bool taken;
    };
    // clang-format off
    const Case cases[] = {
        {"no file", -1, 0, 4, false},
        {"999 bytes", 999, 8, 4, false},
        {"1001 bytes", 1001, 8, 4, false},
        {"level 7", 1000, 10, 10, true},
        {"level 1", 1000, 4, 4, true},
        {"board size 3", 1000, 3, 4, true},
        {"board size 11", 1000, 11, 4, true},
        {"board size 0", 1000, 0, 4, true},
        {"board size 255", 1000, 255, 4, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(PathOf("GLIMBO.CFG"));
        Bytes file;
        if (c.length >= 0) {
            file = PatternFile(c.byte_0);
            // Cuts the pattern to 999 bytes or adds one byte of 0x5A to make 1001.
            file.resize(size_t(c.length), 0x5A);
            WriteFileBytes(file);
        }
        // Neither 0xEE nor the 99 below is an expected result, so a load that leaves something
        // unset cannot pass on values from the case before.
        std::fill(SettingsBuffer, SettingsBuffer + SETTINGS_FILE_SIZE, 0xEE);
        GameState.board_size = 99;

        LoadSettings();

        EXPECT_EQ(GameState.board_size, c.board_size);
        EXPECT_EQ(SettingsBuffer[0], c.board_size);
        Bytes expected = c.taken ? file : DefaultImage();
        // For board size 11 the file's byte 0 is 11 but the buffer must hold 4; the rest still has
        // to match the file.
        expected[0] = uint8_t(c.board_size);
        EXPECT_EQ(Buffer(), expected);
    }
}

TEST_F(SettingsFileTest, FirstSaveAfterChoosingLevel5IsTheBoardSizeAnd999Zeros)
{
    LoadSettings();
    // Only the buffer changes here, while GameState.board_size is still 4 from the load. The saved
    // 8 shows that the file is written from the buffer.
    SettingsBuffer[0] = 8;
    SaveSettings();

    Bytes expected(size_t(SETTINGS_FILE_SIZE), 0);
    expected[0] = 8;
    EXPECT_EQ(FileBytes(), expected);
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"GLIMBO.CFG"});
    LoadSettings();
    EXPECT_EQ(GameState.board_size, 8);
}

TEST_F(SettingsFileTest, RecordOf125SecondsOnLevel3IsStoredAsItsBytes)
{
    LoadSettings();
    SettingsBuffer[100] = 3;
    PutInt32(SettingsBuffer, 101, 125);
    PutShortString(SettingsBuffer, 105, "Ann");
    SaveSettings();

    Bytes file = FileBytes();
    ASSERT_EQ(file.size(), size_t(SETTINGS_FILE_SIZE));
    // Byte 100 is the level, 101 to 104 the seconds with the low byte first (125 = 0x7D), 105 the
    // length of the name and 106 to 108 its characters.
    EXPECT_EQ(Bytes(file.begin() + 100, file.begin() + 109),
              (Bytes{0x03, 0x7D, 0x00, 0x00, 0x00, 0x03, 'A', 'n', 'n'}));
    EXPECT_EQ(GetInt32(file.data(), 101), 125);
}

// Offsets 101 and 3 are not multiples of four, and 0 and 996 are the two ends of the image. The
// 0xEE bytes on either side show that exactly four bytes are written.
TEST_F(SettingsFileTest, Int32IsLittleEndianAtAnyOffset)
{
    struct Case {
        int32_t offset;
        int32_t value;
        Bytes bytes;
    };
    // clang-format off
    const Case cases[] = {
        {101, 125, {0x7D, 0x00, 0x00, 0x00}},
        {3, 0x12345678, {0x78, 0x56, 0x34, 0x12}},
        {0, -2, {0xFE, 0xFF, 0xFF, 0xFF}},
        {996, INT32_MIN, {0x00, 0x00, 0x00, 0x80}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        std::fill(SettingsBuffer, SettingsBuffer + SETTINGS_FILE_SIZE, 0xEE);
        PutInt32(SettingsBuffer, c.offset, c.value);
        EXPECT_EQ(Bytes(SettingsBuffer + c.offset, SettingsBuffer + c.offset + 4), c.bytes);
        if (c.offset > 0) {
            EXPECT_EQ(SettingsBuffer[c.offset - 1], 0xEE);
        }
        // At offset 996 the value ends with byte 999, the last one filled, so there is no
        // neighbour to look at.
        if (c.offset + 4 < SETTINGS_FILE_SIZE) {
            EXPECT_EQ(SettingsBuffer[c.offset + 4], 0xEE);
        }
        EXPECT_EQ(GetInt32(SettingsBuffer, c.offset), c.value);
    }
}

TEST_F(SettingsFileTest, SavesCarryEveryLoadedByteAndRepeatIdentically)
{
    // 7 is a playable size, so the load leaves byte 0 alone and the saved file can be compared
    // with the original in full.
    Bytes original = PatternFile(7);
    WriteFileBytes(original);
    LoadSettings();
    SaveSettings();
    Bytes first = FileBytes();
    SaveSettings();

    EXPECT_EQ(first, original);
    EXPECT_EQ(FileBytes(), first);
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"GLIMBO.CFG"});
}

// Each case makes one stage of the save fail. Whichever it is, the game must end with the negated
// error code, the old file must keep its bytes, and no second file may stay in the folder.
TEST_F(SettingsFileTest, FailedSaveEndsTheGameAndLeavesTheOldFileWhole)
{
    struct Case {
        const char* what;
        FileOperation operation;
        int32_t code;
    };
    // clang-format off
    const Case cases[] = {
        {"full disk", FILE_OP_WRITE, ENOSPC},
        {"failing write", FILE_OP_WRITE, EIO},
        {"failing flush", FILE_OP_FLUSH, EIO},
        {"failing close", FILE_OP_CLOSE, QUOTA_FULL},
        {"failing rename", FILE_OP_RENAME, EXDEV},
        {"failing create", FILE_OP_CREATE, EACCES},
        {"failing change of permissions", FILE_OP_OWNERSHIP, EIO},
    };
    // clang-format on
    Bytes original = PatternFile(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(original);
        LoadSettings();
        // The buffer has to differ from the file on disk, or a save that overwrote the old file
        // would go unnoticed.
        SettingsBuffer[0] = 9;
        PutInt32(SettingsBuffer, 101, 42);
        InjectFileFault(c.operation, "GLIMBO.CFG", c.code);

        EXPECT_TRUE(GameEndsWith(-c.code, directory, [&] { SaveSettings(); }));
        // The next case begins with a load, which must not run with this fault still armed.
        ClearFileFaults();

        EXPECT_EQ(FileBytes(), original);
        EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"GLIMBO.CFG"});
    }
}

// With no older file to keep, the folder must end up empty, without even a partly written file.
TEST_F(SettingsFileTest, FailedFirstSaveLeavesNoFileBehind)
{
    LoadSettings();
    InjectFileFault(FILE_OP_WRITE, "GLIMBO.CFG", ENOSPC);
    EXPECT_TRUE(EndOf([&] { SaveSettings(); }).ended);
    EXPECT_TRUE(DirectoryNames().empty());
}

// A missing file gives the defaults, but one that exists and cannot be read ends the game.
TEST_F(SettingsFileTest, UnreadableFileEndsTheGameWithItsErrorCode)
{
    WriteFileBytes(PatternFile(5));
    InjectFileFault(FILE_OP_READ, "GLIMBO.CFG", EIO);
    EXPECT_TRUE(GameEndsWith(-EIO, "", [&] { LoadSettings(); }));
}

}  // namespace
