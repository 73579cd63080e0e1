// File services on POSIX, with negated errno results.
#include "platform/files.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system_files.h"

namespace {

// Call it directly after the failed call, before another can change errno. The fallback to -EIO
// keeps a failure that set no errno from looking like success.
int32_t Errno()
{
    return errno ? -errno : -EIO;
}

// "/a" gives "/" and "a", "b/c" gives "b" and "c", and a bare "a" gives "." and "a", so the
// directory can always be opened.
void SplitPath(const std::string& path, std::string& directory, std::string& name)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        directory = ".";
        name = path;
    } else {
        directory = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

// stat follows links, so a link is described by what it leads to. When stat fails, only the hidden
// bit can be set; the failure itself is not reported.
int32_t AttributesOf(const std::string& directory, const std::string& name)
{
    struct stat info;
    int32_t attributes = 0;
    if (stat((directory + "/" + name).c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            attributes |= ATTR_DIRECTORY;
        else if (!S_ISREG(info.st_mode))
            attributes |= ATTR_SYSTEM;
        if (access((directory + "/" + name).c_str(), W_OK) != 0)
            attributes |= ATTR_READONLY;
    }
    if (!name.empty() && name[0] == '.')
        attributes |= ATTR_HIDDEN;
    return attributes;
}

}  // namespace

int32_t FindNext(FindData& data)
{
    DIR* search = static_cast<DIR*>(data.search);
    // FindFirst leaves the search null after a plain name, so asking for the next entry then
    // reports the end.
    if (!search)
        return -ENOENT;
    for (;;) {
        // readdir returns null both at the end and on an error; only errno, cleared beforehand,
        // tells them apart.
        errno = 0;
        struct dirent* entry = readdir(search);
        if (!entry)
            return errno ? -errno : -ENOENT;
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (fnmatch(data.pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0)
            continue;
        // With mask 0 a directory (0x10) is skipped, and with mask 0x10 it is returned. The
        // read-only bit never excludes an entry.
        int32_t attributes = AttributesOf(data.directory, name);
        // Entries with attributes outside the mask are skipped; plain files
        // always match.
        if (attributes & ~data.mask & (ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY))
            continue;
        data.name = name;
        data.attributes = attributes;
        return 0;
    }
}

int32_t FindFirst(const std::string& path, int32_t attribute_mask, FindData& data)
{
    // Releases the directory of an earlier search, so one FindData can be used again.
    FindClose(data);
    SplitPath(path, data.directory, data.pattern);
    data.mask = attribute_mask;
    // Only patterns go through fnmatch, so for a plain name the file system decides whether letter
    // case matters.
    if (data.pattern.find_first_of("*?") == std::string::npos) {
        // A plain name: look it up without opening the whole directory.
        struct stat info;
        if (stat(path.c_str(), &info) != 0)
            return Errno();
        data.name = data.pattern;
        data.attributes = AttributesOf(data.directory, data.pattern);
        if (data.attributes & ~attribute_mask & (ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY))
            return -ENOENT;
        return 0;
    }
    DIR* search = opendir(data.directory.c_str());
    if (!search)
        return Errno();
    // The directory stays open even when FindNext finds nothing, so the caller must end with
    // FindClose.
    data.search = search;
    return FindNext(data);
}

void FindClose(FindData& data)
{
    if (data.search)
        closedir(static_cast<DIR*>(data.search));
    // Nulling the pointer makes a second FindClose do nothing.
    data.search = nullptr;
}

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
    // The open handle is examined, not the path, so the answer holds for the very file that will
    // be read even if the name is replaced meanwhile.
    struct stat info;
    int32_t refused = 0;
    if (fstat(handle, &info) != 0)
        refused = Errno();
    else if (S_ISDIR(info.st_mode))
        refused = -EISDIR;
    else if (!S_ISREG(info.st_mode))
        refused = -EINVAL;  // a FIFO, socket or device: endless or never ready
    // O_NONBLOCK was needed only for the open and is taken off again, leaving the other flags as
    // they are.
    if (refused == 0) {
        int flags = fcntl(handle, F_GETFL);
        if (flags < 0 || fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0)
            refused = Errno();
    }
    // The error is already stored in refused, so close cannot overwrite it through errno.
    if (refused < 0) {
        close(handle);
        return refused;
    }
    return handle;
}

int32_t SystemCreateNewFile(const std::string& path)
{
    // O_EXCL makes the check and the creation one step, so two programs cannot both create the
    // file. The process's umask reduces the 0666 permissions.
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
    // A longer file does not fit the signed 32-bit result and would come out as a wrong or
    // negative length.
    if (info.st_size > 0x7FFFFFFF)
        return -EFBIG;
    return int32_t(info.st_size);
}

int32_t SystemReadFile(int32_t handle, uint8_t* buffer, int32_t count)
{
    int32_t done = 0;
    // read may deliver less than was asked for, so it is repeated until the buffer is full or the
    // file ends. A result below count therefore means the end of the file.
    while (done < count) {
        ssize_t got = read(handle, buffer + done, size_t(count - done));
        if (got < 0) {
            // A signal interrupted the call before any byte was moved, so it is tried again. Any
            // other error is returned in place of the bytes already read.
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
    // write may also take only part of the data; the loop continues from the first byte not yet
    // written. An error can leave the earlier part in the file.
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
    // Some file systems report a delayed write error only here, so the result matters after
    // writing.
    return close(handle) == 0 ? 0 : Errno();
}

int32_t SystemDeleteFile(const std::string& path)
{
    return unlink(path.c_str()) == 0 ? 0 : Errno();
}

int32_t SystemRenameFile(const std::string& from, const std::string& to)
{
    // An existing file at the new name is replaced in one step. Both names must lie on the same
    // file system, or the call fails with -EXDEV.
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : Errno();
}

int32_t SystemTestWriteAccess(const std::string& path)
{
    // AT_EACCESS asks for the effective user, the one that a real open is judged by; plain
    // access() would ask for the real user.
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : Errno();
}

int32_t FileExists(const std::string& path)
{
    struct stat info;
    // A link to a regular file counts as one, and any failure of stat counts as no file.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? 1 : 0;
}

// Works through the path one component at a time, each looked up in the directory resolved so far.
// Empty components are dropped, so "a//b" equals "a/b" and a leading '/' still stays below base.
std::string ResolvePathIgnoringCase(const std::string& base, const std::string& path)
{
    std::string resolved = base;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // After the last component start passes path.size(), which ends the loop.
        start = slash == std::string::npos ? path.size() + 1 : slash + 1;
        if (part.empty())
            continue;
        std::string directory = resolved.empty() ? "." : resolved;
        std::string found = part;
        struct stat info;
        // The exact spelling wins; the directory is listed only when that is missing. If nothing
        // matches, the component keeps its given spelling, so the result can still name a file yet
        // to be created.
        if (stat((directory + "/" + part).c_str(), &info) != 0) {
            if (DIR* listing = opendir(directory.c_str())) {
                while (struct dirent* entry = readdir(listing)) {
                    if (strcasecmp(entry->d_name, part.c_str()) == 0) {
                        found = entry->d_name;
                        break;
                    }
                }
                closedir(listing);
            }
        }
        if (!resolved.empty() && resolved.back() != '/')
            resolved += '/';
        resolved += found;
    }
    return resolved;
}

std::string DirectoryOfPath(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash + 1);
}

std::string LinkTarget(const std::string& path)
{
    std::string target = path;
    // As many links as the system itself follows in one path.
    for (int hop = 0; hop < 40; hop++) {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        char buffer[4096];
        ssize_t length = readlink(target.c_str(), buffer, sizeof buffer - 1);
        if (length <= 0)
            return target;
        // readlink adds no zero byte, so the string is built from the returned length.
        std::string next(buffer, size_t(length));
        target = next[0] == '/' ? next : DirectoryOfPath(target) + next;
    }
    return target;
}

namespace {

// "<process>-<n>.tmp" after the prefix: the number of the process that made
// the file, or -1 when the name is not one of ours.
long TemporaryFileProcess(const std::string& name, const std::string& prefix_name)
{
    // With the prefix "set-", the name "set-812-3.tmp" gives 812, while "set-812.tmp" and
    // "set-812-3.tmp~" give -1.
    if (name.compare(0, prefix_name.size(), prefix_name) != 0)
        return -1;
    const char* rest = name.c_str() + prefix_name.size();
    char* end = nullptr;
    long process = std::strtol(rest, &end, 10);
    // Zero and negative numbers are refused because kill would take them as process groups in
    // ProcessRunning.
    if (end == rest || process <= 0 || *end != '-')
        return -1;
    const char* counter = end + 1;
    std::strtol(counter, &end, 10);
    if (end == counter || std::strcmp(end, ".tmp") != 0)
        return -1;
    return process;
}

// Signal 0 sends nothing and only tests whether the process exists.
bool ProcessRunning(long process)
{
    // EPERM: it runs, under another user.
    return kill(pid_t(process), 0) == 0 || errno == EPERM;
}

}  // namespace

int32_t CreateTemporaryFile(const std::string& prefix, std::string& path)
{
    // Kept between calls and raised at each attempt, so a name is not tried twice in a row and
    // several temporary files can exist together.
    static uint32_t counter = 0;
    const std::string process = std::to_string(long(getpid()));
    // Starting with -EEXIST lets the loop run the first time. Only that error leads to another
    // attempt; any other is returned at once, and after 100 taken names -EEXIST itself is.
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
    // DirectoryOfPath returns a prefix without '/' whole; the current directory is then searched
    // and the entire prefix compared with the names.
    if (directory == prefix) {
        directory = "./";
        prefix_name = prefix;
    }
    DIR* listing = opendir(directory.c_str());
    if (!listing)
        return;
    while (struct dirent* entry = readdir(listing)) {
        // A name of another form gives -1 and is left alone. The result of the deletion is not
        // examined, so a file that cannot be removed does not stop the rest.
        long process = TemporaryFileProcess(entry->d_name, prefix_name);
        // This process has made none yet at start; a file with its number is
        // from a dead one that had the same number.
        if (process > 0 && (process == long(getpid()) || !ProcessRunning(process)))
            DeleteFile(directory + entry->d_name);
    }
    closedir(listing);
}
