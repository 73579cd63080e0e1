// The system's calls on names, folders, links and processes on Windows
// (system_files.h).
#include <cerrno>

#include "platform/files.h"
#include "platform/shared/system_files.h"
#include "platform/system/windows/windows_api.h"
#include "platform/system/windows/windows_files.h"

// Answers questions about paths, folders, links and processes with Windows calls, turning each
// path into UTF-16 on the way in and found names back through GamePath on the way out. Failures
// are negative errno values. A listing runs from SystemOpenListing through repeated
// SystemNextEntry calls to SystemCloseListing, which frees it; the search already yields an entry
// when it opens, so that entry is kept in the listing for the first call. Names that IsDeviceName
// accepts are reported as system entries both in listings and when described singly.
const char* const SYSTEM_PATH_SEPARATORS = "/\\";
const bool SYSTEM_NAMES_IGNORE_CASE = true;

namespace {

// Only these four attributes are carried over; other system bits are dropped.
int32_t AttributesOf(DWORD system_attributes)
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
    return attributes;
}

// A search's handle and the entry it has found but not yet given.
struct Listing {
    HANDLE search;
    WIN32_FIND_DATAW entry;
    // True from opening until the first entry is taken; without it the first FindNextFileW would
    // overwrite that entry unseen.
    bool entry_pending;
};

}  // namespace

int32_t SystemDescribePath(const std::string& path, SystemEntry& entry)
{
    // A device is no disk file, as a FIFO is none on other systems.
    if (IsDeviceName(BareName(path))) {
        // Size and change time are left as the caller had them, since the system is not asked
        // about a device.
        entry.kind = SYSTEM_SPECIAL;
        entry.attributes = ATTR_SYSTEM;
        return 0;
    }
    std::wstring wide;
    if (int32_t refused = WideFilePath(path, wide))
        return refused;
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &info))
        return LastSystemError();
    entry.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? SYSTEM_FOLDER : SYSTEM_FILE;
    entry.attributes = AttributesOf(info.dwFileAttributes);
    // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32. High 1
    // and low 5 make 4294967301.
    entry.size = int64_t((uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    // The system keeps change times in units of 100 ns.
    uint64_t ticks = (uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    entry.change_ns = int64_t(ticks * 100);
    return 0;
}

// Looks the name up as a search for one entry, because the search reports the spelling stored on
// disk: asking for "SAVE.DAT" can give "save.dat". On failure found is unchanged.
int32_t SystemNameOnDisk(const std::string& folder, const std::string& name, std::string& found)
{
    // A pattern character would make the lookup a search.
    if (name.find_first_of("*?") != std::string::npos || name == "." || name == "..") {
        found = name;
        return 0;
    }
    std::wstring wide;
    if (int32_t refused = WideFilePath(InFolder(folder, name), wide))
        return refused;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileExW(wide.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return LastSystemError();
    found = GamePath(entry.cFileName);
    ::FindClose(search);
    return 0;
}

int32_t SystemOpenListing(const std::string& folder, void*& listing)
{
    std::wstring wide;
    if (int32_t refused = WideFilePath(InFolder(folder, "*"), wide))
        return refused;
    // Owned by the caller once it is handed out through listing, until SystemCloseListing; on
    // failure it is deleted here and listing stays untouched.
    Listing* open = new Listing{};
    open->search = FindFirstFileExW(wide.c_str(), FindExInfoBasic, &open->entry, FindExSearchNameMatch, nullptr, 0);
    if (open->search == INVALID_HANDLE_VALUE) {
        delete open;
        return LastSystemError();
    }
    open->entry_pending = true;
    listing = open;
    return 0;
}

int32_t SystemNextEntry(void* listing, std::string& name, int32_t& attributes)
{
    Listing& open = *static_cast<Listing*>(listing);
    for (;;) {
        // The pending test comes first, so the entry found on opening is used before the search
        // moves on.
        if (!open.entry_pending && !FindNextFileW(open.search, &open.entry)) {
            DWORD error = GetLastError();
            return error == ERROR_NO_MORE_FILES ? -ENOENT : NegatedErrno(error);
        }
        // Cleared before the "." test: left set, the loop would meet the same "." entry for ever.
        open.entry_pending = false;
        name = GamePath(open.entry.cFileName);
        if (name == "." || name == "..")
            continue;
        attributes = AttributesOf(open.entry.dwFileAttributes) | (IsDeviceName(name) ? ATTR_SYSTEM : 0);
        return 0;
    }
}

void SystemCloseListing(void* listing)
{
    Listing* open = static_cast<Listing*>(listing);
    ::FindClose(open->search);
    delete open;
}

// Sets only link.target; the owner and folder members keep what the caller put in them. A path
// that is no reparse point gives -EINVAL.
int32_t SystemReadLink(const std::string& path, SystemLink& link)
{
    std::wstring wide;
    uint32_t attributes = 0;
    if (int32_t result = FileAttributesAt(path, wide, attributes))
        return result;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return -EINVAL;
    // The system follows the whole chain when it opens the link, and names
    // the file at its end; its folders know no sticky rule.
    HANDLE handle = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // The open goes through to the target, so a link whose target is gone fails here.
    if (handle == INVALID_HANDLE_VALUE)
        return LastSystemError();
    // Room for the longest path Windows takes, 32767 characters, and its closing null.
    std::wstring target(32768, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, target.data(), DWORD(target.size()), FILE_NAME_NORMALIZED);
    // The error is read before CloseHandle, which could replace it.
    int32_t result = length == 0 ? LastSystemError() : 0;
    CloseHandle(handle);
    // On success length leaves out the closing null and is below the buffer size; a larger value
    // is the size needed, and the buffer then holds no path.
    if (length == 0 || length >= target.size())
        return result < 0 ? result : -ENAMETOOLONG;
    // Drops the unused rest of the buffer. Of the prefixes below, the UNC one must be tested first
    // because it also begins with the shorter one: "\\?\UNC\server\a" becomes "\\server\a", and
    // "\\?\C:\a" becomes "C:\a".
    target.resize(length);
    // "\\?\C:\..." and "\\?\UNC\server\..." as ordinary paths.
    if (target.compare(0, 8, L"\\\\?\\UNC\\") == 0)
        target = L"\\\\" + target.substr(8);
    else if (target.compare(0, 4, L"\\\\?\\") == 0)
        target = target.substr(4);
    link.target = GamePath(target);
    return 0;
}

// The same number for every user, so comparing these ids tells no two users apart.
uint32_t SystemUserId()
{
    return 0;
}

uint32_t SystemProcessId()
{
    return GetCurrentProcessId();
}

bool SystemProcessRunning(uint32_t process)
{
    // SYNCHRONIZE is needed for the wait below.
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, process);
    if (!handle)
        return GetLastError() == ERROR_ACCESS_DENIED;  // it runs, under another user
    // A process that has ended can still be opened while someone holds a handle to it. Its handle
    // is then signalled and the zero wait succeeds at once; a timeout means it still runs.
    bool running = WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
    CloseHandle(handle);
    return running;
}
