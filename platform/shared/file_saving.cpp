// Saving and moving files, on the system's calls (system_files.h): the
// game's temporary files, the chain of links a save follows, and whole
// reads, writes and lengths of an open file.
#include <cerrno>

#include "platform/files.h"
#include "platform/shared/system_files.h"

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Whether `name` holds `part` at `at`, letter case as the system's names.
bool HoldsAt(const std::string& name, size_t at, const std::string& part)
{
    if (name.size() < at + part.size())
        return false;
    for (size_t i = 0; i < part.size(); i++) {
        char a = name[at + i], b = part[i];
        if (a != b && !(SYSTEM_NAMES_IGNORE_CASE && LowerAscii(a) == LowerAscii(b)))
            return false;
    }
    return true;
}

// The decimal number at `at`, and where its digits end; 0 for none or one
// beyond 32 bits.
uint32_t NumberAt(const std::string& name, size_t& at)
{
    uint64_t number = 0;
    size_t start = at;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9' && at - start < 10)
        number = number * 10 + uint64_t(name[at++] - '0');
    if (at == start || number > 0xFFFFFFFFu)
        return 0;
    return uint32_t(number);
}

// "<process>-<n>.tmp" after the prefix: the number of the process that made
// the file, or 0 when the name is not one of ours.
uint32_t TemporaryFileProcess(const std::string& name, const std::string& prefix_name)
{
    if (!HoldsAt(name, 0, prefix_name))
        return 0;
    size_t at = prefix_name.size();
    uint32_t process = NumberAt(name, at);
    if (process == 0 || at >= name.size() || name[at] != '-')
        return 0;
    size_t counter = ++at;
    NumberAt(name, at);
    if (at == counter || at + 4 != name.size() || !HoldsAt(name, at, ".tmp"))
        return 0;
    return process;
}

}  // namespace

int32_t CreateTemporaryFile(const std::string& prefix, std::string& path)
{
    static uint32_t counter = 0;
    const std::string process = std::to_string(SystemProcessId());
    int32_t result = -EEXIST;
    // A name already taken (a stale file of an earlier process with this
    // number, or something planted) is passed over, never opened.
    for (int attempt = 0; attempt < 100 && result == -EEXIST; attempt++) {
        path = prefix + process + "-" + std::to_string(counter++) + ".tmp";
        result = CreateNewFile(path);
    }
    return result;
}

void RemoveStaleTemporaryFiles(const std::string& prefix)
{
    std::string directory = DirectoryOfPath(prefix);
    std::string prefix_name = prefix.substr(directory.size());
    if (directory == prefix) {
        directory = "./";
        prefix_name = prefix;
    }
    void* listing = nullptr;
    if (SystemOpenListing(directory, listing) != 0)
        return;
    std::string name;
    int32_t attributes = 0;
    while (SystemNextEntry(listing, name, attributes) == 0) {
        uint32_t process = TemporaryFileProcess(name, prefix_name);
        // This process has made none yet at start; a file with its number is
        // from a dead one that had the same number.
        if (process != 0 && (process == SystemProcessId() || !SystemProcessRunning(process)))
            DeleteFile(directory + name);
    }
    SystemCloseListing(listing);
}

int32_t LinkTarget(const std::string& path, std::string& target)
{
    target = path;
    // As many links as the system itself follows in one path.
    for (int hop = 0; hop < 40; hop++) {
        SystemLink link;
        if (SystemReadLink(target, link) != 0)
            return 0;
        // The rule of the kernel's fs.protected_symlinks, for every folder
        // that others may write, sticky (as /tmp) or not, the group's too: a
        // link there is followed only when it is the player's or the folder
        // owner's, so that no other user can point the player's save at the
        // player's other files.
        if (link.in_shared_folder && link.owner != SystemUserId() && link.owner != link.folder_owner)
            return -EACCES;
        target = link.target;
    }
    return 0;
}

int32_t FileLength(int32_t handle)
{
    int64_t length = 0;
    int32_t result = SystemFileLength(handle, length);
    if (result < 0)
        return result;
    return length > 0x7FFFFFFF ? -EFBIG : int32_t(length);
}

int32_t SetFileLength(int32_t handle, int32_t length)
{
    return SystemSetFileLength(handle, length);
}

int32_t SystemReadFile(int32_t handle, uint8_t* buffer, int32_t count)
{
    int32_t done = 0;
    while (done < count) {
        int32_t got = SystemReadSome(handle, buffer + done, count - done);
        if (got <= 0)
            return got < 0 ? got : done;
        done += got;
    }
    return done;
}

int32_t SystemWriteFile(int32_t handle, const uint8_t* buffer, int32_t count)
{
    int32_t done = 0;
    while (done < count) {
        int32_t put = SystemWriteSome(handle, buffer + done, count - done);
        if (put <= 0)
            return put < 0 ? put : -EIO;  // a write that takes nothing would take nothing for ever
        done += put;
    }
    return done;
}
