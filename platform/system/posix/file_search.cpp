// Finding files and paths on POSIX systems: directory searches, case-blind
// paths, links, and the folder of a path.
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/files.h"
#include "platform/system/posix/posix_error.h"

namespace {

// Finds files by pattern or by plain name, and works out paths whose case or links differ from
// what is on disk. A search lives in the caller's FindData: FindFirst splits the path, stores
// directory, pattern and mask there and gives the first match, FindNext continues from the same
// open directory, and FindClose releases it. Reaching the end does not close the directory, so a
// pattern search needs FindClose or a new FindFirst on the same data. The other functions keep no
// state between calls.
struct PathParts {
    std::string directory;
    std::string name;
};

// Built as new strings and moved into place: GCC 12 at -O3 mistakes an
// assignment of a literal into an existing string for an overlapping copy.
PathParts SplitPath(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {std::string("."), path};
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// A name that stat cannot reach gets no attribute except hidden, which comes from the name alone.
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
    // The search is null after a plain-name FindFirst, which has no second result, and after
    // FindClose.
    if (!search)
        return -ENOENT;
    for (;;) {
        errno = 0;
        struct dirent* entry = readdir(search);
        if (!entry)
            return errno ? -errno : -ENOENT;
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // Case is ignored, so "*.SAV" finds "a.sav". Without FNM_PERIOD "*" also matches a leading
        // dot; the mask below decides about hidden names.
        if (fnmatch(data.pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0)
            continue;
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
    // Closes an earlier search still held in data, whose directory would otherwise stay open;
    // data.search must therefore be null or a live search on entry.
    FindClose(data);
    PathParts parts = SplitPath(path);
    data.directory = std::move(parts.directory);
    data.pattern = std::move(parts.name);
    data.mask = attribute_mask;
    if (data.pattern.find_first_of("*?") == std::string::npos) {
        // A plain name: look it up without opening the whole directory.
        struct stat info;
        if (stat(path.c_str(), &info) != 0)
            return Errno();
        data.name = data.pattern;
        data.attributes = AttributesOf(data.directory, data.pattern);
        // With mask 0 a folder leaves ATTR_DIRECTORY standing and is refused; read-only is not
        // among the three bits and never excludes a name.
        if (data.attributes & ~attribute_mask & (ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY))
            return -ENOENT;
        return 0;
    }
    DIR* search = opendir(data.directory.c_str());
    if (!search)
        return Errno();
    data.search = search;
    return FindNext(data);
}

void FindClose(FindData& data)
{
    if (data.search)
        closedir(static_cast<DIR*>(data.search));
    data.search = nullptr;
}

int32_t FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? 1 : 0;
}

int32_t FileStamp(const std::string& path, int64_t& size, int64_t& change_ns)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return Errno();
    if (S_ISDIR(info.st_mode))
        return -EISDIR;
    if (!S_ISREG(info.st_mode))
        return -EINVAL;
    size = int64_t(info.st_size);
    change_ns = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return 0;
}

// Appends path to base one part at a time, taking each part's spelling from the disk: base "data"
// and path "MAPS//e1.map" give "data/maps/E1.map" if those are the names there. Empty parts, as
// from a doubled or leading slash, are dropped. A part that is not found keeps its given spelling,
// so the result need not exist.
std::string ResolvePathIgnoringCase(const std::string& base, const std::string& path)
{
    std::string resolved = base;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // One past the end stops the loop after the last part; path.size() itself would pass the
        // loop test for ever.
        start = slash == std::string::npos ? path.size() + 1 : slash + 1;
        if (part.empty())
            continue;
        std::string directory = resolved.empty() ? "." : resolved;
        std::string found = part;
        struct stat info;
        // The exact spelling wins where it exists; only without it is the folder read, and then
        // the first entry equal but for case is taken.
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

// Keeps the closing slash, so a name can be appended directly: "saves/a" gives "saves/". A path
// without a slash comes back whole, which callers detect by comparing the result with what they
// passed.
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
        // The walk ends at the first name that is no link or that lstat cannot reach, so the path
        // returned need not exist.
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        char buffer[4096];
        ssize_t length = readlink(target.c_str(), buffer, sizeof buffer - 1);
        if (length <= 0)
            return target;
        std::string next(buffer, size_t(length));
        target = next[0] == '/' ? next : DirectoryOfPath(target) + next;
    }
    return target;
}
