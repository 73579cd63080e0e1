// The system's calls on files and their handles on POSIX systems
// (system_files.h): a handle is the file descriptor.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/shared/system_files.h"
#include "platform/system/posix/access_list.h"
#include "platform/system/posix/posix_error.h"

namespace {

// Without O_NONBLOCK, opening a FIFO waits for a writer (or reader) for ever.
int32_t OpenExisting(const std::string& path, int access)
{
    int handle = open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC);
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

// A read or write, again when a signal broke it off before a byte moved.
template <typename Call> int32_t Uninterrupted(Call call)
{
    for (;;) {
        ssize_t done = call();
        if (done >= 0)
            return int32_t(done);
        if (errno != EINTR)
            return Errno();
    }
}

}  // namespace

int32_t SystemMakeDirectory(const std::string& path)
{
    return mkdir(path.c_str(), 0777) == 0 ? 0 : Errno();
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

int32_t SystemOpenForReading(const std::string& path)
{
    return OpenExisting(path, O_RDONLY);
}

int32_t SystemOpenForWriting(const std::string& path)
{
    return OpenExisting(path, O_WRONLY | O_NOFOLLOW);
}

int32_t SystemCreateNewFile(const std::string& path)
{
    int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return handle < 0 ? Errno() : handle;
}

int32_t SystemReadSome(int32_t handle, uint8_t* buffer, int32_t count)
{
    return Uninterrupted([&] { return read(handle, buffer, size_t(count)); });
}

int32_t SystemWriteSome(int32_t handle, const uint8_t* buffer, int32_t count)
{
    return Uninterrupted([&] { return write(handle, buffer, size_t(count)); });
}

int32_t SystemFileLength(int32_t handle, int64_t& length)
{
    struct stat info;
    if (fstat(handle, &info) != 0)
        return Errno();
    length = int64_t(info.st_size);
    return 0;
}

int32_t SystemSetFileLength(int32_t handle, int64_t length)
{
    return ftruncate(handle, off_t(length)) == 0 ? 0 : Errno();
}

int32_t SystemFlushFile(int32_t handle)
{
    return fsync(handle) == 0 ? 0 : Errno();
}

int32_t SystemCloseFile(int32_t handle)
{
    return close(handle) == 0 ? 0 : Errno();
}

int32_t SystemCopyFileOwnership(int32_t handle, const std::string& model)
{
    struct stat info;
    if (stat(model.c_str(), &info) != 0)
        return errno == ENOENT ? 0 : Errno();
    std::vector<uint8_t> list;
    if (int32_t result = ReadAccessList(model, list))
        return result;
    // Owner and group where the system allows (EPERM: not ours to give;
    // EINVAL: an owner this system cannot name), else at least the group.
    mode_t mode = info.st_mode & 0777;
    bool group_kept = true;
    if (fchown(handle, info.st_uid, info.st_gid) != 0) {
        if (errno != EPERM && errno != EINVAL)
            return Errno();
        if (fchown(handle, uid_t(-1), info.st_gid) != 0) {
            if (errno != EPERM && errno != EINVAL)
                return Errno();
            // What the old group might do is not given to another one.
            mode &= ~mode_t(0070);
            group_kept = false;
        }
    }
    // After the owner, whose change would clear bits again. Set-id and
    // sticky bits mean nothing on a data file and are not copied.
    if (fchmod(handle, mode) != 0)
        return Errno();
    // After the bits: with a list, the group's bits of the mode are its
    // mask, and the list gives the group and every other entry their own.
    return GiveAccessList(handle, list, group_kept);
}
