// Saving and moving files on POSIX systems: the system's own operations
// with negated errno results, and the game's temporary files.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/shared/system_files.h"
#include "platform/system/posix/posix_error.h"

int32_t SystemMakeDirectory(const std::string& path)
{
    return mkdir(path.c_str(), 0777) == 0 ? 0 : Errno();
}

int32_t SystemOpenForReading(const std::string& path)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer for ever.
    int handle = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return Errno();
    struct stat info;
    int32_t refused = 0;
    if (fstat(handle, &info) != 0)
        refused = Errno();
    else if (S_ISDIR(info.st_mode))
        refused = -EISDIR;
    else if (!S_ISREG(info.st_mode))
        refused = -EINVAL;  // a FIFO, socket or device: endless or never ready
    if (refused == 0) {
        int flags = fcntl(handle, F_GETFL);
        if (flags < 0 || fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0)
            refused = Errno();
    }
    if (refused < 0) {
        close(handle);
        return refused;
    }
    return handle;
}

int32_t SystemCreateNewFile(const std::string& path)
{
    int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle < 0)
        return Errno();
    return handle;
}

int32_t FileLength(int32_t handle)
{
    struct stat info;
    if (fstat(handle, &info) != 0)
        return Errno();
    if (info.st_size > 0x7FFFFFFF)
        return -EFBIG;
    return int32_t(info.st_size);
}

int32_t SystemReadFile(int32_t handle, uint8_t* buffer, int32_t count)
{
    int32_t done = 0;
    while (done < count) {
        ssize_t got = read(handle, buffer + done, size_t(count - done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Errno();
        }
        if (got == 0)
            break;
        done += int32_t(got);
    }
    return done;
}

int32_t SystemWriteFile(int32_t handle, const uint8_t* buffer, int32_t count)
{
    int32_t done = 0;
    while (done < count) {
        ssize_t put = write(handle, buffer + done, size_t(count - done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return Errno();
        }
        done += int32_t(put);
    }
    return done;
}

int32_t SystemFlushFile(int32_t handle)
{
    return fsync(handle) == 0 ? 0 : Errno();
}

int32_t SystemCloseFile(int32_t handle)
{
    return close(handle) == 0 ? 0 : Errno();
}

int32_t SystemDeleteFile(const std::string& path)
{
    return unlink(path.c_str()) == 0 ? 0 : Errno();
}

int32_t SystemRenameFile(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : Errno();
}

int32_t SystemTestWriteAccess(const std::string& path)
{
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : Errno();
}

int32_t SystemCopyFileOwnership(int32_t handle, const std::string& model)
{
    struct stat info;
    if (stat(model.c_str(), &info) != 0)
        return errno == ENOENT ? 0 : Errno();
    // Owner and group where the system allows (EPERM: not ours to give;
    // EINVAL: an owner this system cannot name), else at least the group.
    mode_t mode = info.st_mode & 0777;
    if (fchown(handle, info.st_uid, info.st_gid) != 0) {
        if (errno != EPERM && errno != EINVAL)
            return Errno();
        if (fchown(handle, uid_t(-1), info.st_gid) != 0) {
            if (errno != EPERM && errno != EINVAL)
                return Errno();
            // What the old group might do is not given to another one.
            mode &= ~mode_t(0070);
        }
    }
    // After the owner, whose change would clear bits again. Set-id and
    // sticky bits mean nothing on a data file and are not copied.
    return fchmod(handle, mode) == 0 ? 0 : Errno();
}

namespace {

// "<process>-<n>.tmp" after the prefix: the number of the process that made
// the file, or -1 when the name is not one of ours.
long TemporaryFileProcess(const std::string& name, const std::string& prefix_name)
{
    if (name.compare(0, prefix_name.size(), prefix_name) != 0)
        return -1;
    const char* rest = name.c_str() + prefix_name.size();
    char* end = nullptr;
    long process = std::strtol(rest, &end, 10);
    if (end == rest || process <= 0 || *end != '-')
        return -1;
    const char* counter = end + 1;
    std::strtol(counter, &end, 10);
    if (end == counter || std::strcmp(end, ".tmp") != 0)
        return -1;
    return process;
}

bool ProcessRunning(long process)
{
    // EPERM: it runs, under another user.
    return kill(pid_t(process), 0) == 0 || errno == EPERM;
}

}  // namespace

int32_t CreateTemporaryFile(const std::string& prefix, std::string& path)
{
    static uint32_t counter = 0;
    const std::string process = std::to_string(long(getpid()));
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
    DIR* listing = opendir(directory.c_str());
    if (!listing)
        return;
    while (struct dirent* entry = readdir(listing)) {
        long process = TemporaryFileProcess(entry->d_name, prefix_name);
        // This process has made none yet at start; a file with its number is
        // from a dead one that had the same number.
        if (process > 0 && (process == long(getpid()) || !ProcessRunning(process)))
            DeleteFile(directory + entry->d_name);
    }
    closedir(listing);
}
