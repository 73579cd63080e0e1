// Finding files and paths on Windows: directory searches, links, and the
// folder of a path.
//
// A search lists the whole folder and matches each long name itself: the
// system's own matching also tries the short 8.3 names, so that "*.WAV"
// would find "notes.wave" through its short name NOTES~1.WAV.
#include <cerrno>

#include "platform/files.h"
#include "platform/system/windows/windows_api.h"
#include "platform/system/windows/windows_files.h"

namespace {

// The folder of a search path, with its separator ("." for none), and the
// name pattern after it.
std::string SearchFolder(const std::string& path)
{
    size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string(1, '.') : path.substr(0, separator + 1);
}

std::string SearchPattern(const std::string& path)
{
    size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// '*' and '?' against a name, letters matched without regard to case.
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

int32_t AttributesOf(DWORD system_attributes, const std::string& name)
{
    int32_t attributes = 0;
    if (system_attributes & FILE_ATTRIBUTE_READONLY)
        attributes |= ATTR_READONLY;
    if (system_attributes & FILE_ATTRIBUTE_HIDDEN)
        attributes |= ATTR_HIDDEN;
    if (system_attributes & FILE_ATTRIBUTE_SYSTEM)
        attributes |= ATTR_SYSTEM;
    if (system_attributes & FILE_ATTRIBUTE_DIRECTORY)
        attributes |= ATTR_DIRECTORY;
    // A device is no disk file, as a FIFO is none on other systems.
    if (IsDeviceName(name))
        attributes |= ATTR_SYSTEM;
    return attributes;
}

bool OutsideMask(int32_t attributes, int32_t mask)
{
    // Entries with attributes outside the mask are skipped; plain files
    // always match.
    return attributes & ~mask & (ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY);
}

}  // namespace

int32_t FindNext(FindData& data)
{
    HANDLE search = static_cast<HANDLE>(data.search);
    if (!search)
        return -ENOENT;
    WIN32_FIND_DATAW entry;
    while (FindNextFileW(search, &entry)) {
        std::string name = GamePath(entry.cFileName);
        if (name == "." || name == ".." || !MatchesPattern(data.pattern.c_str(), name.c_str()))
            continue;
        int32_t attributes = AttributesOf(entry.dwFileAttributes, name);
        if (OutsideMask(attributes, data.mask))
            continue;
        data.name = name;
        data.attributes = attributes;
        return 0;
    }
    DWORD error = GetLastError();
    return error == ERROR_NO_MORE_FILES ? -ENOENT : NegatedErrno(error);
}

int32_t FindFirst(const std::string& path, int32_t attribute_mask, FindData& data)
{
    FindClose(data);
    data.directory = SearchFolder(path);
    data.pattern = SearchPattern(path);
    data.mask = attribute_mask;
    if (data.pattern.find_first_of("*?") == std::string::npos) {
        // A plain name: look it up without listing the whole folder.
        std::wstring wide = WidePath(path);
        if (wide.empty())
            return -EILSEQ;
        DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return LastSystemError();
        data.name = data.pattern;
        data.attributes = AttributesOf(attributes, data.pattern);
        return OutsideMask(data.attributes, attribute_mask) ? -ENOENT : 0;
    }
    std::wstring wide = WidePath((data.directory == "." ? std::string("./") : data.directory) + "*");
    if (wide.empty())
        return -EILSEQ;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileExW(wide.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return LastSystemError();
    data.search = search;
    // The first entry ("." in any folder but a drive's root) is looked at
    // as the rest are.
    std::string name = GamePath(entry.cFileName);
    if (name != "." && name != ".." && MatchesPattern(data.pattern.c_str(), name.c_str())) {
        int32_t attributes = AttributesOf(entry.dwFileAttributes, name);
        if (!OutsideMask(attributes, data.mask)) {
            data.name = name;
            data.attributes = attributes;
            return 0;
        }
    }
    return FindNext(data);
}

void FindClose(FindData& data)
{
    if (data.search)
        ::FindClose(static_cast<HANDLE>(data.search));
    data.search = nullptr;
}

int32_t FileExists(const std::string& path)
{
    if (IsDeviceName(BareName(path)))
        return 0;
    std::wstring wide = WidePath(path);
    DWORD attributes = wide.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int32_t FileStamp(const std::string& path, int64_t& size, int64_t& change_ns)
{
    if (IsDeviceName(BareName(path)))
        return -EINVAL;
    std::wstring wide = WidePath(path);
    if (wide.empty())
        return -EILSEQ;
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &info))
        return LastSystemError();
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return -EISDIR;
    size = int64_t((uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    // The system keeps change times in units of 100 ns.
    uint64_t ticks = (uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    change_ns = int64_t(ticks * 100);
    return 0;
}

// The file system ignores letter case, so every spelling finds the file;
// the path is given back in the spelling on the disk all the same, as the
// game names its files in messages and to the sound call.
std::string ResolvePathIgnoringCase(const std::string& base, const std::string& path)
{
    std::string resolved = base;
    size_t start = 0;
    while (start <= path.size()) {
        size_t separator = path.find_first_of("/\\", start);
        std::string part = path.substr(start, separator == std::string::npos ? std::string::npos : separator - start);
        start = separator == std::string::npos ? path.size() + 1 : separator + 1;
        if (part.empty())
            continue;
        if (!resolved.empty() && resolved.back() != '/' && resolved.back() != '\\')
            resolved += '/';
        std::string found = part;
        // A pattern character would make the lookup a search, and a device
        // name is no entry of the folder.
        if (part.find_first_of("*?") == std::string::npos && !IsDeviceName(part) && part != "." && part != "..") {
            std::wstring wide = WidePath(resolved + part);
            WIN32_FIND_DATAW entry;
            HANDLE search = wide.empty()
                ? INVALID_HANDLE_VALUE
                : FindFirstFileExW(wide.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
            if (search != INVALID_HANDLE_VALUE) {
                found = GamePath(entry.cFileName);
                ::FindClose(search);
            }
        }
        resolved += found;
    }
    return resolved;
}

std::string DirectoryOfPath(const std::string& path)
{
    size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(0, separator + 1);
}

std::string LinkTarget(const std::string& path)
{
    std::wstring wide = WidePath(path);
    DWORD attributes = wide.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    // The system follows the whole chain when it opens the link.
    HANDLE handle = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return path;
    std::wstring target(32768, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, target.data(), DWORD(target.size()), FILE_NAME_NORMALIZED);
    CloseHandle(handle);
    if (length == 0 || length >= target.size())
        return path;
    target.resize(length);
    // "\\?\C:\..." and "\\?\UNC\server\..." as ordinary paths.
    if (target.compare(0, 8, L"\\\\?\\UNC\\") == 0)
        target = L"\\\\" + target.substr(8);
    else if (target.compare(0, 4, L"\\\\?\\") == 0)
        target = target.substr(4);
    return GamePath(target);
}
