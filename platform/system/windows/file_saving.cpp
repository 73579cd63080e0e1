// Saving and moving files on Windows: the system's own operations on UTF-16
// paths with negated errno results, and the game's temporary files.
//
// Every file is opened in binary (the system's handles know no text mode)
// and shared for reading, writing and deletion, so that another copy of the
// game may replace or remove a file this one is reading. A replace or a
// deletion that meets a file held by someone else for a moment (an indexer,
// a virus scanner, the other copy) is tried again for half a second.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/shared/system_files.h"
#include "platform/system/windows/windows_api.h"
#include "platform/system/windows/windows_files.h"

namespace {

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The game's handles are small numbers; each stands for one system handle.
std::vector<HANDLE> open_handles;

int32_t KeepHandle(HANDLE handle)
{
    for (size_t i = 0; i < open_handles.size(); i++)
        if (open_handles[i] == INVALID_HANDLE_VALUE) {
            open_handles[i] = handle;
            return int32_t(i);
        }
    open_handles.push_back(handle);
    return int32_t(open_handles.size() - 1);
}

HANDLE SystemHandle(int32_t handle)
{
    if (handle < 0 || size_t(handle) >= open_handles.size())
        return INVALID_HANDLE_VALUE;
    return open_handles[size_t(handle)];
}

}  // namespace

int32_t SystemMakeDirectory(const std::string& path)
{
    std::wstring wide = WidePath(path);
    if (wide.empty())
        return -EILSEQ;
    return CreateDirectoryW(wide.c_str(), nullptr) ? 0 : LastSystemError();
}

int32_t SystemOpenForReading(const std::string& path)
{
    // A device name opens the device, not a file: it could wait for ever.
    if (IsDeviceName(BareName(path)))
        return -EINVAL;
    std::wstring wide = WidePath(path);
    if (wide.empty())
        return -EILSEQ;
    // Backup semantics open a folder too, so that it is told apart below.
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastSystemError();
    int32_t refused = 0;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(handle) != FILE_TYPE_DISK)
        refused = -EINVAL;  // a pipe or a device: endless or never ready
    else if (!GetFileInformationByHandle(handle, &info))
        refused = LastSystemError();
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        refused = -EISDIR;
    if (refused < 0) {
        CloseHandle(handle);
        return refused;
    }
    return KeepHandle(handle);
}

int32_t SystemCreateNewFile(const std::string& path)
{
    if (IsDeviceName(BareName(path)))
        return -EINVAL;
    std::wstring wide = WidePath(path);
    if (wide.empty())
        return -EILSEQ;
    // CREATE_NEW never opens what is there, and a reparse point (a link) in
    // its place is not followed. The new file's maker may give it the access
    // list of the file it replaces (SystemCopyFileOwnership).
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | WRITE_DAC, SHARE_ALL, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastSystemError();
    return KeepHandle(handle);
}

int32_t FileLength(int32_t handle)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(SystemHandle(handle), &size))
        return LastSystemError();
    if (size.QuadPart > 0x7FFFFFFF)
        return -EFBIG;
    return int32_t(size.QuadPart);
}

int32_t SystemReadFile(int32_t handle, uint8_t* buffer, int32_t count)
{
    int32_t done = 0;
    while (done < count) {
        DWORD got = 0;
        if (!::ReadFile(SystemHandle(handle), buffer + done, DWORD(count - done), &got, nullptr))
            return LastSystemError();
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
        DWORD put = 0;
        if (!::WriteFile(SystemHandle(handle), buffer + done, DWORD(count - done), &put, nullptr))
            return LastSystemError();
        if (put == 0)
            return -EIO;
        done += int32_t(put);
    }
    return done;
}

int32_t SystemFlushFile(int32_t handle)
{
    return FlushFileBuffers(SystemHandle(handle)) ? 0 : LastSystemError();
}

int32_t SystemCloseFile(int32_t handle)
{
    HANDLE system_handle = SystemHandle(handle);
    if (system_handle == INVALID_HANDLE_VALUE)
        return -EBADF;
    open_handles[size_t(handle)] = INVALID_HANDLE_VALUE;
    return CloseHandle(system_handle) ? 0 : LastSystemError();
}

int32_t SystemDeleteFile(const std::string& path)
{
    if (IsDeviceName(BareName(path)))
        return -EINVAL;
    std::wstring wide = WidePath(path);
    if (wide.empty())
        return -EILSEQ;
    // A read-only file refuses: the player protected it.
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return -EACCES;
    return RetryWhileHeld([&] { return DeleteFileW(wide.c_str()) != 0; }) ? 0 : LastSystemError();
}

int32_t SystemRenameFile(const std::string& from, const std::string& to)
{
    if (IsDeviceName(BareName(to)))
        return -EINVAL;
    std::wstring wide_from = WidePath(from), wide_to = WidePath(to);
    if (wide_from.empty() || wide_to.empty())
        return -EILSEQ;
    // Replaces the target as one step, written through to the disk before it
    // returns.
    bool done = RetryWhileHeld([&] {
        return MoveFileExW(wide_from.c_str(), wide_to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
    return done ? 0 : LastSystemError();
}

int32_t SystemTestWriteAccess(const std::string& path)
{
    if (IsDeviceName(BareName(path)))
        return -EINVAL;
    std::wstring wide = WidePath(path);
    if (wide.empty())
        return -EILSEQ;
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return LastSystemError();
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return -EACCES;
    // Opening for writing asks the file's access list; nothing is changed.
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool opened = RetryWhileHeld([&] {
        handle = CreateFileW(wide.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    });
    if (!opened) {
        DWORD error = GetLastError();
        // Held by someone who shares no writing: that says nothing about the
        // player's right to replace it.
        return error == ERROR_SHARING_VIOLATION ? 0 : NegatedErrno(error);
    }
    CloseHandle(handle);
    return 0;
}

int32_t SystemCopyFileOwnership(int32_t handle, const std::string& model)
{
    std::wstring wide = WidePath(model);
    if (wide.empty())
        return -EILSEQ;
    if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : LastSystemError();
    // Who may read and write the file is its access list; its owner is the
    // player's, who made it, and only an administrator gives another.
    PACL access = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    DWORD error = GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                        &access, nullptr, &descriptor);
    if (error != ERROR_SUCCESS)
        return NegatedErrno(error);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    // A list of the file's own stays its own; one taken from the folder
    // keeps following the folder.
    SECURITY_INFORMATION what = DACL_SECURITY_INFORMATION |
        ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
    error = SetSecurityInfo(SystemHandle(handle), SE_FILE_OBJECT, what, nullptr, nullptr, access, nullptr);
    LocalFree(descriptor);
    return error == ERROR_SUCCESS ? 0 : NegatedErrno(error);
}

namespace {

// "<process>-<n>.tmp" after the prefix: the number of the process that made
// the file, or 0 when the name is not one of ours.
DWORD TemporaryFileProcess(const std::string& name, const std::string& prefix_name)
{
    if (name.size() < prefix_name.size() || _strnicmp(name.c_str(), prefix_name.c_str(), prefix_name.size()) != 0)
        return 0;
    const char* rest = name.c_str() + prefix_name.size();
    char* end = nullptr;
    unsigned long process = std::strtoul(rest, &end, 10);
    if (end == rest || process == 0 || *end != '-')
        return 0;
    const char* counter = end + 1;
    std::strtoul(counter, &end, 10);
    if (end == counter || _stricmp(end, ".tmp") != 0)
        return 0;
    return DWORD(process);
}

bool ProcessRunning(DWORD process)
{
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, process);
    if (!handle)
        return GetLastError() == ERROR_ACCESS_DENIED;  // it runs, under another user
    bool running = WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
    CloseHandle(handle);
    return running;
}

}  // namespace

int32_t CreateTemporaryFile(const std::string& prefix, std::string& path)
{
    static uint32_t counter = 0;
    const std::string process = std::to_string(GetCurrentProcessId());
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
    std::wstring pattern = WidePath(directory + "*");
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = GamePath(entry.cFileName);
        DWORD process = TemporaryFileProcess(name, prefix_name);
        // This process has made none yet at start; a file with its number is
        // from a dead one that had the same number.
        if (process != 0 && (process == GetCurrentProcessId() || !ProcessRunning(process)))
            DeleteFile(directory + name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}
