// The player's files against odd neighbours: links planted where a save
// writes, a settings file kept behind a link or protected from writing, FIFOs
// and devices named like effects, files another copy of the game took first,
// and the temporary files of a copy that was killed.
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#endif

#include "graphics/display.h"
#include "graphics/memory_blocks.h"
#include "platform/files.h"
#include "platform/script/script.h"
#include "records/settings_file.h"
#include "shell/game_state.h"
#include "sound/sound_directory.h"
#include "tests/platform_marks.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;

// No process has this number: it is above the largest the system allows.
constexpr long DEAD_PROCESS = 4194304 + 7;

std::string ReadBytes(const fs::path& path)
{
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

#ifndef _WIN32
// A socket bound at `path`, as a program listening there would leave it.
void MakeSocket(const fs::path& path)
{
    int handle = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(handle, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    close(handle);
}
#endif

// The number the next temporary file of `prefix` gets: made and removed once.
long NextTemporaryNumber(const std::string& prefix)
{
    std::string path;
    int32_t handle = CreateTemporaryFile(prefix, path);
    EXPECT_GE(handle, 0);
    CloseFile(handle);
    DeleteFile(path);
    std::string number = path.substr(path.rfind('-') + 1);
    return std::stol(number) + 1;
}

std::string TemporaryName(const std::string& prefix, long process, long number)
{
    return prefix + std::to_string(process) + "-" + std::to_string(number) + ".tmp";
}

class FileSafetyTest : public ::testing::Test {
protected:
    fs::path directory;
    fs::path elsewhere;  // a folder outside the game's, for link targets

    void SetUp() override
    {
        fs::path folder = MakeTestFolder("glimbo_safety_");
        ASSERT_FALSE(folder.empty());
        elsewhere = folder / "elsewhere";
        directory = folder / "game";
        fs::create_directories(elsewhere);
        fs::create_directories(directory);
        StartScriptedPlatform();
        SetScriptedProgramPath((directory / "glimbo").string());
        ClearProgramState();
        DataDirectory = SaveDirectory = directory.string() + "/";
        AllocBlock(SettingsBuffer, SETTINGS_BUFFER_SIZE);
    }

    void TearDown() override
    {
        ClearFileFaults();
        FreeBlock(SettingsBuffer);
        fs::remove_all(directory.parent_path());
    }

    void Put(const fs::path& path, const std::string& bytes)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Every entry below both folders: a file's bytes, a link's target, or
    // the kind of anything else (nothing is opened but plain files).
    std::map<std::string, std::string> Contents() const
    {
        std::map<std::string, std::string> tree;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory.parent_path())) {
            std::string name = entry.path().lexically_relative(directory.parent_path()).generic_string();
            fs::file_status status = entry.symlink_status();
            if (fs::is_symlink(status))
                tree[name] = "-> " + fs::read_symlink(entry.path()).string();
            else if (fs::is_directory(status))
                tree[name] = "/";
            else if (fs::is_regular_file(status))
                tree[name] = ReadBytes(entry.path());
            else
                tree[name] = "(special)";
        }
        return tree;
    }

    // Sets the buffer to a recognisable list and saves it, after a start's
    // load unless told otherwise.
    std::string SaveNewList(bool load = true)
    {
        if (load)
            LoadSettings();
        for (int32_t i = 1; i < SETTINGS_FILE_SIZE; i++)
            SettingsBuffer[i] = uint8_t(i * 13);
        SettingsBuffer[0] = 8;
        SaveSettings();
        return std::string(reinterpret_cast<const char*>(SettingsBuffer), size_t(SETTINGS_FILE_SIZE));
    }
};

// A link planted at a name the save might use is passed over, never written
// through: the file it points at keeps its bytes.
TEST_F(FileSafetyTest, SaveNeverWritesThroughAPlantedLink)
{
    NEEDS_LINKS();
    const std::string prefix = (directory / "GLIMBO.CFG.").string();
    Put(elsewhere / "victim", "precious");
    LoadSettings();  // planted after the start, which clears such names
    fs::create_symlink(elsewhere / "victim", directory / "GLIMBO.CFG.TMP");
    long next = NextTemporaryNumber(prefix);
    for (long number = next; number < next + 5; number++)
        fs::create_symlink(elsewhere / "victim", TemporaryName(prefix, getpid(), number));
    auto before = Contents();

    std::string saved = SaveNewList(false);

    auto after = Contents();
    EXPECT_EQ(after["elsewhere/victim"], "precious");
    EXPECT_EQ(after["game/GLIMBO.CFG"], saved);
    after.erase("game/GLIMBO.CFG");
    EXPECT_EQ(after, before);  // the planted links are still there, unused
}

// A GLIMBO.CFG that is a link, or a chain of links, stays one: the file at
// its end gets the new list and no temporary file is left anywhere.
TEST_F(FileSafetyTest, SaveThroughALinkKeepsTheLink)
{
    NEEDS_LINKS();
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link, target as written
        const char* real_file;                                   // below the common folder
        bool real_file_exists;
    };
    const Case cases[] = {
        {"absolute link", {{"game/GLIMBO.CFG", "@/elsewhere/synced.cfg"}}, "elsewhere/synced.cfg", true},
        {"relative link", {{"game/GLIMBO.CFG", "../elsewhere/synced.cfg"}}, "elsewhere/synced.cfg", true},
        {"chain of two",
         {{"game/GLIMBO.CFG", "../elsewhere/step"}, {"elsewhere/step", "synced.cfg"}},
         "elsewhere/synced.cfg",
         true},
        {"dangling link", {{"game/GLIMBO.CFG", "../elsewhere/new.cfg"}}, "elsewhere/new.cfg", false},
    };
    const fs::path root = directory.parent_path();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(directory);
        fs::remove_all(elsewhere);
        fs::create_directories(directory);
        fs::create_directories(elsewhere);
        if (test.real_file_exists)
            Put(root / test.real_file, std::string(size_t(SETTINGS_FILE_SIZE), '\x05'));
        for (const auto& [link, target] : test.links) {
            std::string written = target[0] == '@' ? (root.string() + target.substr(1)) : target;
            fs::create_symlink(written, root / link);
        }
        auto before = Contents();

        std::string saved = SaveNewList();

        auto after = Contents();
        for (const auto& [link, target] : test.links)
            EXPECT_EQ(after[link], before[link]) << link;
        EXPECT_EQ(after[test.real_file], saved);
        EXPECT_EQ(after.size(), before.size() + (test.real_file_exists ? 0 : 1));
    }
}

// A file the player protected refuses the save as a write would: the fatal
// error with the system's code, and nothing on the disk changes.
TEST_F(FileSafetyTest, ProtectedSettingsFileRefusesTheSave)
{
    const int32_t codes[] = {EACCES, EROFS, EPERM};
    for (int32_t code : codes) {
        SCOPED_TRACE(code);
        Put(directory / "GLIMBO.CFG", std::string(size_t(SETTINGS_FILE_SIZE), '\x06'));
        auto before = Contents();
        InjectFileFault(FILE_OP_ACCESS, "GLIMBO.CFG", code);
        try {
            SaveNewList();
            ADD_FAILURE() << "the save went on";
        } catch (const ScriptedFatalError& error) {
            EXPECT_EQ(error.code, -code);
            EXPECT_NE(error.what.find("GLIMBO.CFG"), std::string::npos) << error.what;
        }
        ClearFileFaults();
        EXPECT_EQ(Contents(), before);
    }
}

#ifndef _WIN32
// Not for Windows: its files have no permission bits, owner and group of this
// kind; a save there gives the new file the old one's access list.
// A group other than the one new files get, that this user may give a file:
// any for root, else one of the user's own groups; -1 when there is none.
gid_t GroupToGive()
{
    if (geteuid() == 0)
        return getegid() == 60 ? 61 : 60;  // "games" on Debian, or any number
    std::vector<gid_t> groups(size_t(getgroups(0, nullptr) + 1));
    int count = getgroups(int(groups.size()), groups.data());
    for (int i = 0; i < count; i++)
        if (groups[size_t(i)] != getegid())
            return groups[size_t(i)];
    return gid_t(-1);
}

// A save keeps the file as the player set it: its permission bits, and its
// owner and group where the system lets this user give them; a first save
// gets the defaults, and behind a link the file pointed at keeps its own.
TEST_F(FileSafetyTest, SaveKeepsThePermissionsOwnerAndGroupThePlayerSet)
{
    struct Case {
        const char* what;
        mode_t mode;         // 0: no file before the save
        bool other_group;    // the file is in GroupToGive()
        bool other_owner;    // owned by "nobody" (root only)
        bool behind_a_link;  // GLIMBO.CFG links to ../elsewhere/synced.cfg
    };
    // clang-format off
    const Case cases[] = {
        {"private to the player",  0600, false, false, false},
        {"read by the group",      0640, true,  false, false},
        {"shared with the group",  0660, true,  false, false},
        {"an odd mode",            0604, false, false, false},
        {"another player's file",  0666, true,  true,  false},
        {"behind a link",          0600, true,  false, true},
        {"first save",             0,    false, false, false},
    };
    // clang-format on
    const gid_t group = GroupToGive();
    // The mode the system gives any new file here (the umask's doing).
    const fs::path reference = elsewhere.parent_path() / "reference";
    close(open(reference.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
    struct stat new_file {};
    ASSERT_EQ(stat(reference.c_str(), &new_file), 0);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        if ((test.other_group && group == gid_t(-1)) || (test.other_owner && geteuid() != 0)) {
            std::printf("  skipped \"%s\": %s\n", test.what,
                        test.other_owner ? "only root may give a file another owner"
                                         : "this user belongs to no second group");
            continue;
        }
        fs::remove_all(directory);
        fs::remove_all(elsewhere);
        fs::create_directories(directory);
        fs::create_directories(elsewhere);
        fs::path file = test.behind_a_link ? elsewhere / "synced.cfg" : directory / "GLIMBO.CFG";
        if (test.behind_a_link)
            fs::create_symlink("../elsewhere/synced.cfg", directory / "GLIMBO.CFG");
        if (test.mode != 0) {
            Put(file, std::string(size_t(SETTINGS_FILE_SIZE), '\x07'));
            ASSERT_EQ(chmod(file.c_str(), test.mode), 0);
            ASSERT_EQ(chown(file.c_str(), test.other_owner ? 65534 : uid_t(-1), test.other_group ? group : gid_t(-1)),
                      0);
        }
        struct stat before {};
        stat(file.c_str(), &before);

        std::string saved = SaveNewList();

        struct stat after {};
        ASSERT_EQ(lstat(file.c_str(), &after), 0);
        EXPECT_TRUE(S_ISREG(after.st_mode));
        EXPECT_EQ(ReadBytes(file), saved);
        if (test.mode == 0) {
            EXPECT_EQ(after.st_mode & 07777, new_file.st_mode & 07777);
            EXPECT_EQ(after.st_uid, geteuid());
            EXPECT_EQ(after.st_gid, getegid());
        } else {
            EXPECT_EQ(after.st_mode & 07777, test.mode) << std::oct << (after.st_mode & 07777);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
        }
        if (test.behind_a_link) {
            EXPECT_TRUE(fs::is_symlink(directory / "GLIMBO.CFG"));
        }
    }
}
#endif

#ifndef _WIN32
// Not for Windows: its folders hold no FIFOs or sockets; the devices it has
// instead are in tests/windows/windows_files_test.cpp.
// A settings file that is no plain file is no settings file: the defaults,
// at once, and nothing written or removed.
TEST_F(FileSafetyTest, SettingsFileThatIsNoPlainFileCountsAsNone)
{
    NEEDS_SPECIAL_FILES();
    struct Case {
        const char* what;
        void (*make)(const fs::path& path);
    };
    const Case cases[] = {
        {"FIFO", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"socket", [](const fs::path& path) { MakeSocket(path); }},
        {"device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
        {"directory", [](const fs::path& path) { fs::create_directories(path / "inside"); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(directory);
        fs::create_directories(directory);
        test.make(directory / "GLIMBO.CFG");
        auto before = Contents();
        GameState.board_size = 0;
        LoadSettings();
        EXPECT_EQ(GameState.board_size, 4);
        EXPECT_EQ(SettingsBuffer[0], 4);
        EXPECT_EQ(Contents(), before);
        // The open itself refuses such a file without waiting for a writer.
        int32_t handle = OpenForReading((directory / "GLIMBO.CFG").string());
        EXPECT_LT(handle, 0);
        if (handle >= 0)
            CloseFile(handle);
    }
}
#endif

#ifndef _WIN32
// Not for Windows: its folders hold no FIFOs or sockets; the devices it has
// instead are in tests/windows/windows_files_test.cpp.
// "*.WAV" entries that are no plain file once links are followed: a fatal
// error that names the entry, decided without blocking, and nothing lost.
TEST_F(FileSafetyTest, SpecialFileNamedLikeAnEffectIsFatalAndLosesNothing)
{
    NEEDS_SPECIAL_FILES();
    struct Case {
        const char* what;
        const char* name;
        void (*make)(const fs::path& path);
    };
    const Case cases[] = {
        {"FIFO", "X.WAV", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"link to /dev/zero", "Z.WAV", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
        {"socket", "S.WAV", [](const fs::path& path) { MakeSocket(path); }},
        {"link to a FIFO", "L.WAV",
         [](const fs::path& path) {
             ASSERT_EQ(mkfifo((path.string() + ".fifo").c_str(), 0644), 0);
             fs::create_symlink(path.filename().string() + ".fifo", path);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(directory);
        Put(directory / "SOUNDS" / "slide.wav", "old slide");
        test.make(directory / test.name);
        auto before = Contents();
        try {
            PrepareSoundDirectory();
            ADD_FAILURE() << "no fatal error";
        } catch (const ScriptedFatalError& error) {
            EXPECT_EQ(error.code, -EINVAL);
            EXPECT_NE(error.what.find(test.name), std::string::npos) << error.what;
        }
        EXPECT_EQ(Contents(), before);
        int32_t handle = OpenForReading((directory / test.name).string());
        EXPECT_EQ(handle, test.name[0] == 'S' ? -ENXIO : -EINVAL);
    }
}
#endif

// A file that another copy of the game moved between this copy's search and
// its open, or between its copy and its deletion, is no failure.
TEST_F(FileSafetyTest, SourceTakenByAnotherCopyIsPassedOver)
{
    struct Case {
        const char* what;
        FileOperation operation;
        bool moved;  // this copy's copy is in SOUNDS
    };
    const Case cases[] = {
        {"gone before the open", FILE_OP_OPEN_READ, false},
        {"gone before the deletion", FILE_OP_DELETE, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(directory);
        Put(directory / "slide.wav", "new slide");
        Put(directory / "score.wav", "new score");
        InjectFileFault(test.operation, "slide.wav", ENOENT);
        PrepareSoundDirectory();
        ClearFileFaults();
        auto after = Contents();
        EXPECT_EQ(after["game/SOUNDS/score.wav"], "new score");
        EXPECT_EQ(after.count("game/score.wav"), 0u);
        EXPECT_EQ(after.count("game/SOUNDS/slide.wav"), test.moved ? 1u : 0u);
        // Injected, the source is in fact still there; nothing else is left.
        EXPECT_EQ(after["game/slide.wav"], "new slide");
        EXPECT_EQ(after.size(), test.moved ? 6u : 5u);  // the folders and the files
    }
}

// The effect move, like the save, passes over links planted at its names.
TEST_F(FileSafetyTest, MoveNeverWritesThroughAPlantedLink)
{
    NEEDS_LINKS();
    Put(elsewhere / "victim", "precious");
    Put(directory / "slide.wav", std::string(100000, 's'));
    fs::create_directories(directory / "SOUNDS");
    const std::string prefix = (directory / "SOUNDS" / ".glimbo-move-").string();
    fs::create_symlink(elsewhere / "victim", directory / "SOUNDS" / ".glimbo-move.tmp");
    long next = NextTemporaryNumber(prefix);
    for (long number = next; number < next + 3; number++)
        fs::create_symlink(elsewhere / "victim", TemporaryName(prefix, getpid(), number));

    CollectSoundFiles("*.WAV");

    auto after = Contents();
    EXPECT_EQ(after["elsewhere/victim"], "precious");
    EXPECT_EQ(after["game/SOUNDS/slide.wav"], std::string(100000, 's'));
    EXPECT_EQ(after.count("game/slide.wav"), 0u);
}

// Start-up removes the temporary files of copies that no longer run, and only
// those: a running copy's, and files that merely look alike, stay.
TEST_F(FileSafetyTest, StaleTemporaryFilesGoAtStart)
{
    NEEDS_PROCESS_TABLE();
    const std::string stale_move = TemporaryName("SOUNDS/.glimbo-move-", DEAD_PROCESS, 0);
    const std::string stale_save = TemporaryName("GLIMBO.CFG.", DEAD_PROCESS, 12);
    const std::vector<std::string> kept = {
#ifndef _WIN32
        // Not on Windows, which has no process that always runs under a known
        // number; tests/windows/windows_files_test.cpp runs one there.
        TemporaryName("SOUNDS/.glimbo-move-", 1, 0),  // process 1 always runs
        TemporaryName("GLIMBO.CFG.", 1, 3),
#endif
        "SOUNDS/.glimbo-move-" + std::to_string(DEAD_PROCESS) + "-0.tmp.wav.txt",
        "GLIMBO.CFG." + std::to_string(DEAD_PROCESS) + ".tmp",
        "OTHER.CFG." + std::to_string(DEAD_PROCESS) + "-0.tmp",
    };
    Put(directory / stale_move, "half a slide");
    Put(directory / stale_save, "half a list");
    for (const std::string& name : kept)
        Put(directory / name, "someone's");

    PrepareSoundDirectory();
    LoadSettings();

    auto after = Contents();
    EXPECT_EQ(after.count("game/" + stale_move), 0u);
    EXPECT_EQ(after.count("game/" + stale_save), 0u);
    for (const std::string& name : kept)
        EXPECT_EQ(after["game/" + name], "someone's") << name;
}

}  // namespace
