// The player's files against odd neighbours: links planted where a save
// writes, a settings file kept behind a link or protected from writing, FIFOs
// and devices named like effects, files another copy of the game took first,
// and the temporary files of a copy that was killed.
#include <cctype>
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
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include "graphics/display.h"
#include "graphics/memory_blocks.h"
#include "platform/files.h"
#include "platform/script/script.h"
#include "records/settings_file.h"
#include "shell/game_state.h"
#include "sound/sound_directory.h"
#include "tests/fatal_end.h"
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

// Who made a link, in a folder that others may write or not.
enum LinkOwner { PLAYER, OTHER_USER, FOLDER_OWNER };

// Gives `folder` the mode asked for (0: left the player's own) and the link
// at `link` to its owner; false when this user may not (only root gives a
// file away).
bool ShareFolderAndLink(const fs::path& folder, const fs::path& link, LinkOwner owner, int folder_mode)
{
#ifndef _WIN32
    const uid_t OTHER_UID = 65534;  // "nobody"
    if (owner != PLAYER && geteuid() != 0)
        return false;
    if (owner == FOLDER_OWNER && chown(folder.c_str(), OTHER_UID, gid_t(-1)) != 0)
        return false;
    if (owner != PLAYER && lchown(link.c_str(), OTHER_UID, gid_t(-1)) != 0)
        return false;
    if (folder_mode != 0 && chmod(folder.c_str(), mode_t(folder_mode)) != 0)
        return false;
    // As the system reports them (node's file system, under WebAssembly,
    // gives every file to the one user).
    struct stat link_info {};
    struct stat folder_info {};
    return lstat(link.c_str(), &link_info) == 0 && stat(folder.c_str(), &folder_info) == 0 &&
        (link_info.st_uid == OTHER_UID) == (owner != PLAYER) &&
        (folder_mode == 0 || int(folder_info.st_mode & 07777) == folder_mode);
#else
    return owner == PLAYER && folder_mode == 0 && !folder.empty() && !link.empty();
#endif
}

// Linux keeps a file's access list as an extended attribute; the other
// systems the tests run on (node's file system under WebAssembly, Windows)
// have none of this kind, and Windows no test that asks.
[[maybe_unused]] bool SetAccessList(const fs::path& path, const std::string& list)
{
#ifdef __linux__
    return setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) == 0;
#else
    return path.empty() && list.empty();
#endif
}

[[maybe_unused]] std::string AccessListOf(const fs::path& path)
{
    std::string list(256, '\0');
#ifdef __linux__
    ssize_t length = getxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size());
#else
    long length = path.empty() ? 0 : -1;
#endif
    list.resize(length < 0 ? 0 : size_t(length));
    return list;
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

// A table row's test name: its description, with '_' for what a name may
// not hold.
template <typename Row> std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    std::string name = info.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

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
struct LinkCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link, target as written
    const char* real_file;                                   // below the common folder
    bool real_file_exists;
    LinkOwner owner;  // of the link in game/ (another user's: only where the tests run as root)
    int folder_mode;  // of game/; 0: the player's own, which only the player writes
    bool followed;    // else the save is refused and nothing changes
};

void PrintTo(const LinkCase& test, std::ostream* out)
{
    *out << test.what;
}

std::vector<LinkCase> LinkCases()
{
    const std::vector<std::pair<std::string, std::string>> relative = {{"game/GLIMBO.CFG", "../elsewhere/synced.cfg"}};
    return {
        {"absolute link",
         {{"game/GLIMBO.CFG", "@/elsewhere/synced.cfg"}},
         "elsewhere/synced.cfg",
         true,
         PLAYER,
         0,
         true},
        {"relative link", relative, "elsewhere/synced.cfg", true, PLAYER, 0, true},
        {"chain of two",
         {{"game/GLIMBO.CFG", "../elsewhere/step"}, {"elsewhere/step", "synced.cfg"}},
         "elsewhere/synced.cfg",
         true,
         PLAYER,
         0,
         true},
        {"dangling link", {{"game/GLIMBO.CFG", "../elsewhere/new.cfg"}}, "elsewhere/new.cfg", false, PLAYER, 0, true},
        // As the kernel's fs.protected_symlinks: in a shared folder only the
        // player's own links and those of the folder's owner lead anywhere.
        {"the player's link in a shared folder", relative, "elsewhere/synced.cfg", true, PLAYER, 01777, true},
        {"the folder owner's link in a shared folder", relative, "elsewhere/synced.cfg", true, FOLDER_OWNER, 01777,
         true},
        {"another user's link in a shared folder", relative, "elsewhere/synced.cfg", true, OTHER_USER, 01777, false},
        {"another user's dangling link there",
         {{"game/GLIMBO.CFG", "../elsewhere/new.cfg"}},
         "elsewhere/new.cfg",
         false,
         OTHER_USER,
         01777,
         false},
        {"another user's link in the player's folder", relative, "elsewhere/synced.cfg", true, OTHER_USER, 0755, true},
        // Sticky or not, a folder that the group or everyone may write lets
        // another user plant the link; the player's own and the folder
        // owner's still lead where they point.
        {"another user's link in a folder everyone writes, not sticky", relative, "elsewhere/synced.cfg", true,
         OTHER_USER, 0777, false},
        {"another user's link in a folder the group writes", relative, "elsewhere/synced.cfg", true, OTHER_USER, 0775,
         false},
        {"another user's link in a sticky folder the group writes", relative, "elsewhere/synced.cfg", true, OTHER_USER,
         01775, false},
        {"the player's link in a folder the group writes", relative, "elsewhere/synced.cfg", true, PLAYER, 0775, true},
        {"the folder owner's link in a folder everyone writes", relative, "elsewhere/synced.cfg", true, FOLDER_OWNER,
         0777, true},
    };
}

class SaveThroughALink : public FileSafetyTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SaveThroughALink, KeepsTheLink)
{
    NEEDS_LINKS();
    const LinkCase& test = GetParam();
    const fs::path root = directory.parent_path();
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
    if (!ShareFolderAndLink(directory, directory / "GLIMBO.CFG", test.owner, test.folder_mode))
        GTEST_SKIP() << "only root may give a link to another user, where the system keeps owners";
    auto before = Contents();

    if (!test.followed) {
        EXPECT_TRUE(GameEndsWith(-EACCES, {"GLIMBO.CFG", "refused link"}, [&] { SaveNewList(); }));
        EXPECT_EQ(Contents(), before);
        return;
    }
    std::string saved = SaveNewList();

    auto after = Contents();
    for (const auto& [link, target] : test.links)
        EXPECT_EQ(after[link], before[link]) << link;
    EXPECT_EQ(after[test.real_file], saved);
    EXPECT_EQ(after.size(), before.size() + (test.real_file_exists ? 0 : 1));
}
INSTANTIATE_TEST_SUITE_P(Rows, SaveThroughALink, ::testing::ValuesIn(LinkCases()), RowName<LinkCase>);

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
        EXPECT_TRUE(GameEndsWith(-code, "GLIMBO.CFG", [&] { SaveNewList(); }));
        ClearFileFaults();
        EXPECT_EQ(Contents(), before);
    }
}

// Where the folder refuses the temporary file or its rename but the file
// itself may be written, the list is written into the file in place, whole
// and nothing else is left; where the file refuses too, or there is none yet,
// the save ends with the system's code and nothing changes.
struct Fault {
    FileOperation operation;
    const char* path_part;
    int32_t code;
    int32_t after;
};

struct RefusingFolderCase {
    const char* what;
    size_t old_length;  // 0: no file before the save
    std::vector<Fault> faults;
    bool real_read_only_folder;
    int32_t fatal;  // 0: written in place
};

void PrintTo(const RefusingFolderCase& test, std::ostream* out)
{
    *out << test.what;
}

std::vector<RefusingFolderCase> RefusingFolderCases()
{
    // The folder's own check comes after the file's, whose path holds "game/".
    const std::vector<Fault> folder_refuses = {{FILE_OP_CREATE, "GLIMBO.CFG.", EACCES, 0},
                                               {FILE_OP_ACCESS, "game/", EACCES, 1}};
    std::vector<Fault> file_refuses_too = folder_refuses;
    file_refuses_too.push_back({FILE_OP_OPEN_WRITE, "GLIMBO.CFG", EACCES, 0});
    // A link put in the file's place between the check and the open: the
    // open, which follows no link, refuses it.
    std::vector<Fault> link_at_the_open = folder_refuses;
    link_at_the_open.push_back({FILE_OP_OPEN_WRITE, "GLIMBO.CFG", ELOOP, 0});
    std::vector<Fault> fifo_at_the_open = folder_refuses;
    fifo_at_the_open.push_back({FILE_OP_OPEN_WRITE, "GLIMBO.CFG", EINVAL, 0});
    return {
        {"a folder the player may not write", 1000, folder_refuses, false, 0},
        {"such a folder, a longer file", 1500, folder_refuses, false, 0},
        {"a sticky folder refuses to replace another user's file",
         1000,
         {{FILE_OP_RENAME, "GLIMBO.CFG", EPERM, 0}},
         false,
         0},
        {"a rename refused for access", 1000, {{FILE_OP_RENAME, "GLIMBO.CFG", EACCES, 0}}, false, 0},
        {"the file refuses too", 1000, file_refuses_too, false, EACCES},
        {"a link put in the file's place", 1000, link_at_the_open, false, ELOOP},
        {"a FIFO put in the file's place", 1000, fifo_at_the_open, false, EINVAL},
        {"a first save where the folder refuses", 0, folder_refuses, false, EACCES},
#ifndef _WIN32
        // Only a POSIX folder refuses a new file for its mode (and only a
        // user other than root).
        {"a real read-only folder", 1000, {}, true, 0},
#endif
    };
}

class RefusingFolder : public FileSafetyTest, public ::testing::WithParamInterface<RefusingFolderCase> {};

TEST_P(RefusingFolder, HasTheFileWrittenInPlace)
{
    const RefusingFolderCase& test = GetParam();
    fs::remove_all(directory);
    fs::create_directories(directory);
    if (test.old_length > 0)
        Put(directory / "GLIMBO.CFG", std::string(test.old_length, '\x09'));
    LoadSettings();
#ifndef _WIN32
    if (test.real_read_only_folder && (geteuid() == 0 || chmod(directory.c_str(), 0555) != 0))
        GTEST_SKIP() << "a folder refuses only a user other than root";
#endif
    for (const Fault& fault : test.faults)
        InjectFileFault(fault.operation, fault.path_part, fault.code, fault.after);
    auto before = Contents();
    std::string saved;
    EXPECT_TRUE(GameEndsWith(-test.fatal, "GLIMBO.CFG", [&] { saved = SaveNewList(false); }));
    ClearFileFaults();
    fs::permissions(directory, fs::perms::owner_all);
    auto after = Contents();
    if (test.fatal == 0) {
        EXPECT_EQ(after["game/GLIMBO.CFG"], saved);
        after.erase("game/GLIMBO.CFG");
        before.erase("game/GLIMBO.CFG");
    }
    EXPECT_EQ(after, before);
}
INSTANTIATE_TEST_SUITE_P(Rows, RefusingFolder, ::testing::ValuesIn(RefusingFolderCases()), RowName<RefusingFolderCase>);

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

// An access list as Linux stores it: the owner may read and write, user
// 1002 too, the owning group nothing, the mask read and write, others
// nothing (a header, then tag, permissions and id of each entry).
std::string AccessList()
{
    const uint16_t entries[][2] = {{0x01, 6}, {0x02, 6}, {0x04, 0}, {0x10, 6}, {0x20, 0}};
    std::string list = {2, 0, 0, 0};
    for (const auto& [tag, permissions] : entries) {
        uint32_t id = tag == 0x02 ? 1002 : 0xFFFFFFFF;
        const uint8_t bytes[] = {
            uint8_t(tag),     0, uint8_t(permissions), 0, uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16),
            uint8_t(id >> 24)};
        list.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    return list;
}

// A save keeps the file as the player set it: its permission bits, and its
// owner and group where the system lets this user give them; a first save
// gets the defaults, and behind a link the file pointed at keeps its own.
struct SavedFileCase {
    const char* what;
    mode_t mode;         // 0: no file before the save
    bool other_group;    // the file is in GroupToGive()
    bool other_owner;    // owned by "nobody" (root only)
    bool behind_a_link;  // GLIMBO.CFG links to ../elsewhere/synced.cfg
    bool access_list;    // user 1002 may read and write it, the group nothing
};

void PrintTo(const SavedFileCase& test, std::ostream* out)
{
    *out << test.what;
}

std::vector<SavedFileCase> SavedFileCases()
{
    // clang-format off
    return {
        {"private to the player",  0600, false, false, false, false},
        {"read by the group",      0640, true,  false, false, false},
        {"shared with the group",  0660, true,  false, false, false},
        {"an odd mode",            0604, false, false, false, false},
        {"another player's file",  0666, true,  true,  false, false},
        {"behind a link",          0600, true,  false, true,  false},
        {"first save",             0,    false, false, false, false},
        {"an access list",         0660, false, false, false, true},
        {"a list behind a link",   0660, false, false, true,  true},
    };
    // clang-format on
}

class SavedFile : public FileSafetyTest, public ::testing::WithParamInterface<SavedFileCase> {};

TEST_P(SavedFile, KeepsThePermissionsOwnerAndGroupThePlayerSet)
{
    const SavedFileCase& test = GetParam();
    const gid_t group = GroupToGive();
    // The mode the system gives any new file here (the umask's doing).
    const fs::path reference = elsewhere.parent_path() / "reference";
    close(open(reference.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
    struct stat new_file {};
    ASSERT_EQ(stat(reference.c_str(), &new_file), 0);
    if ((test.other_group && group == gid_t(-1)) || (test.other_owner && geteuid() != 0)) {
        GTEST_SKIP() << (test.other_owner ? "only root may give a file another owner"
                                          : "this user belongs to no second group");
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
        ASSERT_EQ(chown(file.c_str(), test.other_owner ? 65534 : uid_t(-1), test.other_group ? group : gid_t(-1)), 0);
    }
    const std::string list = test.access_list ? AccessList() : std::string();
    if (test.access_list && !SetAccessList(file, list)) {
        GTEST_SKIP() << "this file system keeps no access lists";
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
    // The list whole: the mask is not taken for the group's bits, and
    // user 1002 keeps the entry.
    EXPECT_EQ(AccessListOf(file), list);
}
INSTANTIATE_TEST_SUITE_P(Rows, SavedFile, ::testing::ValuesIn(SavedFileCases()), RowName<SavedFileCase>);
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
        EXPECT_TRUE(GameEndsWith(-EINVAL, test.name, [&] { PrepareSoundDirectory(); }));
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
