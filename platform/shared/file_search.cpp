// Finding files and paths, on the system's calls (system_files.h): folder
// searches with their attribute masks, case-blind paths, the kind and stamp
// of a file, and the folder of a path.
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files.h"
#include "platform/shared/system_files.h"

namespace {

bool IsSeparator(char c)
{
    return c != '\0' && std::strchr(SYSTEM_PATH_SEPARATORS, c) != nullptr;
}

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

// '*' and '?' against a name, letters matched without regard to case. Only
// long names are matched: a system's own matching may also try the short
// 8.3 names, through which "*.WAV" would find "notes.wave".
bool MatchesPattern(const char* pattern, const char* name)
{
    if (*pattern == '\0')
        return *name == '\0';
    if (*pattern == '*') {
        for (const char* rest = name;; rest++) {
            if (MatchesPattern(pattern + 1, rest))
                return true;
            if (*rest == '\0')
                return false;
        }
    }
    if (*name == '\0')
        return false;
    if (*pattern != '?' && UpperAscii(*pattern) != UpperAscii(*name))
        return false;
    return MatchesPattern(pattern + 1, name + 1);
}

bool OutsideMask(int32_t attributes, int32_t mask)
{
    // Entries with attributes outside the mask are skipped; plain files
    // always match.
    return attributes & ~mask & (ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY);
}

// The name in `folder` equal to `name` but for letter case; `name` when
// there is none.
std::string NameIgnoringCase(const std::string& folder, const std::string& name)
{
    void* listing = nullptr;
    if (SystemOpenListing(folder, listing) != 0)
        return name;
    std::string found = name, entry;
    int32_t attributes = 0;
    while (SystemNextEntry(listing, entry, attributes) == 0)
        if (SameIgnoringCase(entry, name)) {
            found = entry;
            break;
        }
    SystemCloseListing(listing);
    return found;
}

}  // namespace

int32_t FindNext(FindData& data)
{
    if (!data.search)
        return -ENOENT;
    std::string name;
    int32_t attributes = 0;
    for (;;) {
        int32_t result = SystemNextEntry(data.search, name, attributes);
        if (result != 0)
            return result;
        if (!MatchesPattern(data.pattern.c_str(), name.c_str()) || OutsideMask(attributes, data.mask))
            continue;
        data.name = name;
        data.attributes = attributes;
        return 0;
    }
}

int32_t FindFirst(const std::string& path, int32_t attribute_mask, FindData& data)
{
    FindClose(data);
    // Built as new strings and moved into place: GCC 12 at -O3 mistakes an
    // assignment of a literal into an existing string for an overlapping copy.
    size_t separator = path.find_last_of(SYSTEM_PATH_SEPARATORS);
    std::string directory =
        separator == std::string::npos ? std::string(".") : path.substr(0, separator ? separator : 1);
    data.directory = std::move(directory);
    data.pattern = path.substr(separator == std::string::npos ? 0 : separator + 1);
    data.mask = attribute_mask;
    if (data.pattern.find_first_of("*?") == std::string::npos) {
        // A plain name: look it up without listing the whole folder.
        SystemEntry entry;
        int32_t result = SystemDescribePath(path, entry);
        if (result != 0)
            return result;
        data.name = data.pattern;
        data.attributes = entry.attributes;
        return OutsideMask(data.attributes, attribute_mask) ? -ENOENT : 0;
    }
    int32_t result = SystemOpenListing(data.directory, data.search);
    if (result != 0)
        return result;
    return FindNext(data);
}

void FindClose(FindData& data)
{
    if (data.search)
        SystemCloseListing(data.search);
    data.search = nullptr;
}

int32_t FileExists(const std::string& path)
{
    SystemEntry entry;
    return SystemDescribePath(path, entry) == 0 && entry.kind == SYSTEM_FILE ? 1 : 0;
}

int32_t FileStamp(const std::string& path, int64_t& size, int64_t& change_ns)
{
    SystemEntry entry;
    int32_t result = SystemDescribePath(path, entry);
    if (result != 0)
        return result;
    if (entry.kind == SYSTEM_FOLDER)
        return -EISDIR;
    if (entry.kind != SYSTEM_FILE)
        return -EINVAL;
    size = entry.size;
    change_ns = entry.change_ns;
    return 0;
}

// The path is given back in the spelling on the disk, as the game names its
// files in messages and to the sound call, whether or not the system finds
// names without regard to case itself.
std::string ResolvePathIgnoringCase(const std::string& base, const std::string& path)
{
    std::string resolved = base;
    size_t start = 0;
    while (start <= path.size()) {
        size_t separator = path.find_first_of(SYSTEM_PATH_SEPARATORS, start);
        std::string part = path.substr(start, separator == std::string::npos ? std::string::npos : separator - start);
        start = separator == std::string::npos ? path.size() + 1 : separator + 1;
        if (part.empty())
            continue;
        std::string folder = resolved.empty() ? std::string(".") : resolved;
        std::string found;
        if (SystemNameOnDisk(folder, part, found) != 0)
            found = NameIgnoringCase(folder, part);
        if (!resolved.empty() && !IsSeparator(resolved.back()))
            resolved += '/';
        resolved += found;
    }
    return resolved;
}

std::string DirectoryOfPath(const std::string& path)
{
    size_t separator = path.find_last_of(SYSTEM_PATH_SEPARATORS);
    return separator == std::string::npos ? path : path.substr(0, separator + 1);
}
