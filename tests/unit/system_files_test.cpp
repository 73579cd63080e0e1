// The system's own file calls (platform/shared/system_files.h), each system's
// set held to one table of answers: what the shared code builds on them
// (searches, temporary files, saves) takes these answers for granted on
// every system. Runs on Linux, in the browser's WebAssembly and under Wine.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "platform/files.h"
#include "platform/shared/system_files.h"
#include "tests/platform_marks.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;

// Starts each test with a new folder that holds a ten-byte "file" and an empty "folder", the known
// things that the system calls are tried on. The tests call those functions directly, and success
// is 0, a handle or a count, while failure is a negated errno value.
class SystemFilesTest : public ::testing::Test {
protected:
    std::string folder;  // with '/', as the game writes paths

    void SetUp() override
    {
        folder = MakeTestFolder("glimbo_system_");
        // An empty name would make the paths below start at the root of the disk.
        ASSERT_FALSE(folder.empty());
        std::ofstream(folder + "/file", std::ios::binary) << "0123456789";
        fs::create_directory(folder + "/folder");
    }

    void TearDown() override
    {
        // With an error code passed in, a failed removal does not throw out of the clean-up.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// A handle counts as 0 once closed, so that a row says "it opened".
int32_t Opened(int32_t handle)
{
    // A negative answer passes through unchanged, so -EEXIST stays -EEXIST. An open handle is
    // closed and the answer of the close is returned, so a failing close fails the row too and no
    // row leaves a handle open.
    return handle < 0 ? handle : SystemCloseFile(handle);
}

TEST_F(SystemFilesTest, EverySystemGivesTheSameAnswers)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the folder
        // reaches them as their argument.
        int32_t (*call)(const std::string& folder);
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {"create a new file", [](const std::string& f) { return Opened(SystemCreateNewFile(f + "/new")); }, 0},
        {"create over a file", [](const std::string& f) { return Opened(SystemCreateNewFile(f + "/file")); }, -EEXIST},
        {"create over a folder", [](const std::string& f) { return Opened(SystemCreateNewFile(f + "/folder")); }, -EEXIST},
        {"open a file to read", [](const std::string& f) { return Opened(SystemOpenForReading(f + "/file")); }, 0},
        {"open a file to write", [](const std::string& f) { return Opened(SystemOpenForWriting(f + "/file")); }, 0},
        {"read what is not there", [](const std::string& f) { return Opened(SystemOpenForReading(f + "/none")); }, -ENOENT},
        {"write what is not there", [](const std::string& f) { return Opened(SystemOpenForWriting(f + "/none")); }, -ENOENT},
        {"read a folder", [](const std::string& f) { return Opened(SystemOpenForReading(f + "/folder")); }, -EISDIR},
        {"make a folder", [](const std::string& f) { return SystemMakeDirectory(f + "/new"); }, 0},
        {"make a folder that is there", [](const std::string& f) { return SystemMakeDirectory(f + "/folder"); }, -EEXIST},
        {"delete what is not there", [](const std::string& f) { return SystemDeleteFile(f + "/none"); }, -ENOENT},
        {"rename what is not there", [](const std::string& f) { return SystemRenameFile(f + "/none", f + "/file"); }, -ENOENT},
        {"describe what is not there", [](const std::string& f) { SystemEntry e; return SystemDescribePath(f + "/none", e); }, -ENOENT},
        {"list what is not there", [](const std::string& f) { void* l = nullptr; return SystemOpenListing(f + "/none", l); }, -ENOENT},
        {"spell what is not there", [](const std::string& f) { std::string n; return SystemNameOnDisk(f, "none", n); }, -ENOENT},
        {"read a file as a link", [](const std::string& f) { SystemLink l; return SystemReadLink(f + "/file", l); }, -EINVAL},
        {"may write a file", [](const std::string& f) { return SystemTestWriteAccess(f + "/file"); }, 0},
    };
    // clang-format on
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Two rows create "/new", one as a file and one as a folder. Without this the later one
        // would find the name taken and get -EEXIST. Nothing happens if the name is not there.
        fs::remove_all(folder + "/new");
        EXPECT_EQ(test.call(folder), test.expected);
    }
}

// A rename replaces the file at its target whole; a length set cuts off the
// rest; the folder's entries come without "." and "..", each with its kind.
TEST_F(SystemFilesTest, RenameLengthAndListingDoWhatTheSharedCodeExpects)
{
    // Written under a new name first, because creating over the existing "file" is refused.
    int32_t handle = SystemCreateNewFile(folder + "/new");
    ASSERT_GE(handle, 0);
    const uint8_t bytes[] = {'a', 'b', 'c', 'd', 'e', 'f'};
    EXPECT_EQ(SystemWriteFile(handle, bytes, 6), 6);
    // Cuts the six bytes just written to "abcd"; the length is then asked for through the same
    // open handle.
    EXPECT_EQ(SystemSetFileLength(handle, 4), 0);
    int64_t length = 0;
    EXPECT_EQ(SystemFileLength(handle, length), 0);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(SystemFlushFile(handle), 0);
    // Closed before the rename, since Windows can refuse to rename a file that is still open.
    EXPECT_EQ(SystemCloseFile(handle), 0);
    EXPECT_EQ(SystemRenameFile(folder + "/new", folder + "/file"), 0);

    handle = SystemOpenForReading(folder + "/file");
    ASSERT_GE(handle, 0);
    uint8_t read[10] = {};
    // Asks for more than is there and must get 4. The replaced file had ten bytes, so any of its
    // digits left at the end would raise the count.
    EXPECT_EQ(SystemReadFile(handle, read, 10), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(read), 4), "abcd");
    EXPECT_EQ(SystemCloseFile(handle), 0);

    std::set<std::string> names;
    void* listing = nullptr;
    ASSERT_EQ(SystemOpenListing(folder, listing), 0);
    std::string name;
    int32_t attributes = 0;
    int32_t result = 0;
    // Any answer other than 0 ends the loop, an error as well as the end of the list. The check
    // for -ENOENT below tells the two apart.
    while ((result = SystemNextEntry(listing, name, attributes)) == 0)
        names.insert(name + ((attributes & ATTR_DIRECTORY) ? "/" : ""));
    SystemCloseListing(listing);
    EXPECT_EQ(result, -ENOENT);
    // A set, since the system may list in any order. "new" must be gone after the rename, and the
    // added slash shows that the folder was marked as one.
    EXPECT_EQ(names, (std::set<std::string>{"file", "folder/"}));

    SystemEntry entry;
    ASSERT_EQ(SystemDescribePath(folder + "/file", entry), 0);
    EXPECT_EQ(entry.kind, SYSTEM_FILE);
    // The size is that of the renamed file, 4, not the 10 of the file it replaced.
    EXPECT_EQ(entry.size, 4);
    ASSERT_EQ(SystemDescribePath(folder + "/folder", entry), 0);
    EXPECT_EQ(entry.kind, SYSTEM_FOLDER);
    EXPECT_NE(entry.attributes & ATTR_DIRECTORY, 0);
    std::string found;
    // The answer only says that the name was found; the spelling on disk comes back in the last
    // argument.
    EXPECT_EQ(SystemNameOnDisk(folder, "folder", found), 0);
    EXPECT_EQ(found, "folder");
}

TEST(SystemProcessTest, ThisProcessRunsAndANumberBeyondAnyDoesNot)
{
    NEEDS_PROCESS_TABLE();
    // The test's own process is the one number sure to be running at this moment.
    EXPECT_TRUE(SystemProcessRunning(SystemProcessId()));
    EXPECT_FALSE(SystemProcessRunning(4194304 + 7));
}

}  // namespace
