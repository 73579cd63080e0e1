// The system's calls on names, folders, links and processes on POSIX
// systems (system_files.h).
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/shared/system_files.h"
#include "platform/system/posix/file_status.h"
#include "platform/system/posix/posix_error.h"

// Answers questions about paths through stat, lstat, access and readdir, with failures returned as
// negated errno values. Describing a path and listing a folder share AttributesOf and
// HiddenByName, so both report an entry's attributes by the same rules. A listing is an opaque
// pointer that goes from SystemOpenListing through repeated SystemNextEntry calls to
// SystemCloseListing, which must come last and once.
const char* const SYSTEM_PATH_SEPARATORS = "/";
const bool SYSTEM_NAMES_IGNORE_CASE = false;

namespace {

int32_t AttributesOf(const std::string& path, const struct stat& info)
{
    int32_t attributes = 0;
    if (S_ISDIR(info.st_mode))
        attributes |= ATTR_DIRECTORY;
    else if (!S_ISREG(info.st_mode))
        attributes |= ATTR_SYSTEM;
    // Asked of the system rather than read from the mode bits, so a read-only file system counts
    // too; this is why the path is needed beside `info`.
    if (access(path.c_str(), W_OK) != 0)
        attributes |= ATTR_READONLY;
    return attributes;
}

// A name that starts with a dot is hidden, whatever it is.
int32_t HiddenByName(const std::string& name)
{
    return !name.empty() && name[0] == '.' ? ATTR_HIDDEN : 0;
}

// The path is kept because readdir gives bare names, while stat needs the folder in front of them.
struct Listing {
    DIR* folder;
    std::string path;
};

}  // namespace

int32_t SystemDescribePath(const std::string& path, SystemEntry& entry)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return Errno();
    entry.kind = S_ISDIR(info.st_mode) ? SYSTEM_FOLDER : S_ISREG(info.st_mode) ? SYSTEM_FILE : SYSTEM_SPECIAL;
    // For "saves/.cfg" rfind gives 5 and the name is ".cfg"; without a slash npos + 1 wraps to 0
    // and the whole path is the name.
    entry.attributes = AttributesOf(path, info) | HiddenByName(path.substr(path.rfind('/') + 1));
    entry.size = int64_t(info.st_size);
    entry.change_ns = ModifiedNs(info);
    return 0;
}

int32_t SystemNameOnDisk(const std::string& folder, const std::string& name, std::string& found)
{
    struct stat info;
    if (stat((folder + "/" + name).c_str(), &info) != 0)
        return Errno();
    found = name;
    return 0;
}

int32_t SystemOpenListing(const std::string& folder, void*& listing)
{
    DIR* opened = opendir(folder.c_str());
    if (!opened)
        return Errno();
    listing = new Listing{opened, folder};
    return 0;
}

int32_t SystemNextEntry(void* listing, std::string& name, int32_t& attributes)
{
    Listing& open = *static_cast<Listing*>(listing);
    for (;;) {
        // readdir returns null both at the end and on an error; only an errno cleared beforehand
        // tells them apart. The end is reported as -ENOENT.
        errno = 0;
        struct dirent* entry = readdir(open.folder);
        if (!entry)
            return errno ? -errno : -ENOENT;
        name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        std::string path = open.path + "/" + name;
        struct stat info;
        // An entry that stat cannot follow, such as a dangling link, is still listed, with at most
        // the hidden attribute.
        attributes = (stat(path.c_str(), &info) == 0 ? AttributesOf(path, info) : 0) | HiddenByName(name);
        return 0;
    }
}

void SystemCloseListing(void* listing)
{
    Listing* open = static_cast<Listing*>(listing);
    closedir(open->folder);
    delete open;
}

int32_t SystemReadLink(const std::string& path, SystemLink& link)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return Errno();
    if (!S_ISLNK(info.st_mode))
        return -EINVAL;
    char buffer[4096];
    ssize_t length = readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (length <= 0)
        return length < 0 ? Errno() : -EINVAL;
    // readlink writes no terminating zero, so the length bounds the string.
    std::string target(buffer, size_t(length));
    // DirectoryOfPath gives a bare name back whole: it stands in ".".
    std::string folder = DirectoryOfPath(path);
    if (folder == path)
        folder.clear();
    // A relative target counts from the link's folder: "saves/a" pointing to "../b" gives
    // "saves/../b".
    link.target = target[0] == '/' ? target : folder + target;
    link.owner = info.st_uid;
    struct stat folder_info;
    if (stat(folder.empty() ? "." : folder.c_str(), &folder_info) != 0)
        return Errno();
    // Sticky or not: a folder others may write lets them plant a link (the
    // sticky bit only keeps them from removing the player's own files).
    link.in_shared_folder = (folder_info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    link.folder_owner = folder_info.st_uid;
    return 0;
}

uint32_t SystemUserId()
{
    return uint32_t(geteuid());
}

uint32_t SystemProcessId()
{
    return uint32_t(getpid());
}

bool SystemProcessRunning(uint32_t process)
{
    // As a pid_t such a number would turn negative, which kill takes for a process group. Signal 0
    // below only tests and sends nothing.
    if (process > 0x7FFFFFFF)
        return false;  // beyond any process number
    // EPERM: it runs, under another user.
    return kill(pid_t(process), 0) == 0 || errno == EPERM;
}
