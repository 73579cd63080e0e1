// The system's calls on files and their handles on Windows
// (system_files.h): UTF-16 paths, and small numbers that stand for the
// system's handles.
//
// Every file is opened in binary (the system's handles know no text mode)
// and shared for reading, writing and deletion, so that another copy of the
// game may replace or remove a file this one is reading. A replace or a
// deletion, or an open, that meets a file held by someone else for a moment
// (an indexer, a virus scanner, the other copy) is tried again for half a
// second; held for longer, the file is "in use" (-EBUSY) at every step.
#include <cerrno>
#include <vector>

#include "platform/shared/system_files.h"
#include "platform/system/windows/windows_api.h"
#include "platform/system/windows/windows_files.h"

namespace {

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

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

// The error of a call on the file at `wide` that has just failed. A file
// that another program holds open is "in use" (-EBUSY) whatever the call
// met: a sharing violation, or the "access denied" that a replace or a
// deletion of a file held without delete sharing gets.
int32_t HeldFileError(const std::wstring& wide)
{
    DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED) {
        HANDLE probe = CreateFileW(wide.c_str(), DELETE, SHARE_ALL, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (probe != INVALID_HANDLE_VALUE)
            CloseHandle(probe);
        else if (GetLastError() == ERROR_SHARING_VIOLATION)
            return -EBUSY;
    }
    return NegatedErrno(error);
}

// An existing disk file, not a folder, pipe or device.
int32_t OpenExisting(const std::string& path, DWORD access, DWORD flags)
{
    std::wstring wide;
    if (int32_t refused = WideFilePath(path, wide))
        return refused;
    // Backup semantics open a folder too, so that it is told apart below.
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool opened = RetryWhileHeld([&] {
        handle = CreateFileW(wide.c_str(), access, SHARE_ALL, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    });
    if (!opened)
        return HeldFileError(wide);
    int32_t refused = 0;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(handle) != FILE_TYPE_DISK)
        refused = -EINVAL;  // a pipe or a device: endless or never ready
    else if (!GetFileInformationByHandle(handle, &info))
        refused = LastSystemError();
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        refused = -EISDIR;
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        refused = -ELOOP;  // a link, which the open for writing does not follow
    if (refused < 0) {
        CloseHandle(handle);
        return refused;
    }
    return KeepHandle(handle);
}

}  // namespace

int32_t SystemMakeDirectory(const std::string& path)
{
    std::wstring wide;
    if (int32_t refused = WideFilePath(path, wide))
        return refused;
    return CreateDirectoryW(wide.c_str(), nullptr) ? 0 : LastSystemError();
}

int32_t SystemDeleteFile(const std::string& path)
{
    std::wstring wide;
    if (int32_t refused = WideFilePath(path, wide))
        return refused;
    // A read-only file refuses: the player protected it.
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return -EACCES;
    return RetryWhileHeld([&] { return DeleteFileW(wide.c_str()) != 0; }) ? 0 : HeldFileError(wide);
}

int32_t SystemRenameFile(const std::string& from, const std::string& to)
{
    std::wstring wide_from, wide_to;
    if (int32_t refused = WideFilePath(to, wide_to))
        return refused;
    if (int32_t refused = WideFilePath(from, wide_from))
        return refused;
    // Replaces the target as one step, written through to the disk before it
    // returns.
    bool done = RetryWhileHeld([&] {
        return MoveFileExW(wide_from.c_str(), wide_to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
    return done ? 0 : HeldFileError(wide_to);
}

int32_t SystemTestWriteAccess(const std::string& path)
{
    std::wstring wide;
    uint32_t attributes = 0;
    if (int32_t result = FileAttributesAt(path, wide, attributes))
        return result;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return -EACCES;
    // Opening for writing asks the file's access list; nothing is changed.
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool opened = RetryWhileHeld([&] {
        handle = CreateFileW(wide.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    });
    // Held by someone who shares no writing for longer than the retries:
    // it can be neither written nor replaced now.
    if (!opened)
        return HeldFileError(wide);
    CloseHandle(handle);
    return 0;
}

int32_t SystemOpenForReading(const std::string& path)
{
    return OpenExisting(path, GENERIC_READ, 0);
}

int32_t SystemOpenForWriting(const std::string& path)
{
    return OpenExisting(path, GENERIC_WRITE, FILE_FLAG_OPEN_REPARSE_POINT);
}

int32_t SystemCreateNewFile(const std::string& path)
{
    std::wstring wide;
    if (int32_t refused = WideFilePath(path, wide))
        return refused;
    // CREATE_NEW never opens what is there, and a reparse point (a link) in
    // its place is not followed. The new file's maker may give it the access
    // list of the file it replaces (SystemCopyFileOwnership).
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | WRITE_DAC, SHARE_ALL, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastSystemError();
    return KeepHandle(handle);
}

int32_t SystemReadSome(int32_t handle, uint8_t* buffer, int32_t count)
{
    DWORD got = 0;
    return ::ReadFile(SystemHandle(handle), buffer, DWORD(count), &got, nullptr) ? int32_t(got) : LastSystemError();
}

int32_t SystemWriteSome(int32_t handle, const uint8_t* buffer, int32_t count)
{
    DWORD put = 0;
    return ::WriteFile(SystemHandle(handle), buffer, DWORD(count), &put, nullptr) ? int32_t(put) : LastSystemError();
}

int32_t SystemFileLength(int32_t handle, int64_t& length)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(SystemHandle(handle), &size))
        return LastSystemError();
    length = size.QuadPart;
    return 0;
}

int32_t SystemSetFileLength(int32_t handle, int64_t length)
{
    LARGE_INTEGER position;
    position.QuadPart = length;
    HANDLE system_handle = SystemHandle(handle);
    if (!SetFilePointerEx(system_handle, position, nullptr, FILE_BEGIN) || !SetEndOfFile(system_handle))
        return LastSystemError();
    return 0;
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

int32_t SystemCopyFileOwnership(int32_t handle, const std::string& model)
{
    std::wstring wide;
    uint32_t attributes = 0;
    if (int32_t result = FileAttributesAt(model, wide, attributes))
        return result == -ENOENT ? 0 : result;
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
