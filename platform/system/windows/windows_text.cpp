// Paths between UTF-8 and UTF-16, system errors as negated errno values, and
// the names that Windows keeps for its devices (windows_files.h).
#include <cerrno>
#include <cwctype>

#include "platform/system/windows/windows_api.h"
#include "platform/system/windows/windows_files.h"

std::wstring WidePath(const std::string& path)
{
    if (path.empty())
        return std::wstring();
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), int(path.size()), nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), int(path.size()), wide.data(), length);
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    // A path longer than the system's old limit of 260 characters is handed
    // over as it is, which the limit does not bind.
    if (wide.size() >= MAX_PATH && wide.compare(0, 4, L"\\\\?\\") != 0) {
        if (wide.size() > 2 && wide[1] == L':' && wide[2] == L'\\')
            wide = L"\\\\?\\" + wide;
        else if (wide.compare(0, 2, L"\\\\") == 0)
            wide = L"\\\\?\\UNC\\" + wide.substr(2);
    }
    return wide;
}

int32_t WideFilePath(const std::string& path, std::wstring& wide)
{
    if (IsDeviceName(BareName(path)))
        return -EINVAL;
    wide = WidePath(path);
    return wide.empty() ? -EILSEQ : 0;
}

int32_t FileAttributesAt(const std::string& path, std::wstring& wide, uint32_t& attributes)
{
    if (int32_t refused = WideFilePath(path, wide))
        return refused;
    attributes = GetFileAttributesW(wide.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ? LastSystemError() : 0;
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    bool separated = folder.empty() || folder.back() == '/' || folder.back() == '\\';
    return folder + (separated ? "" : "/") + name;
}

std::string GamePath(const std::wstring& path)
{
    if (path.empty())
        return std::string();
    int length = WideCharToMultiByte(CP_UTF8, 0, path.data(), int(path.size()), nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::string();
    std::string text(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path.data(), int(path.size()), text.data(), length, nullptr, nullptr);
    for (char& c : text)
        if (c == '\\')
            c = '/';
    return text;
}

namespace {

// Newer than the headers of the cross compiler.
constexpr DWORD DISK_QUOTA_EXCEEDED = 1295;
constexpr DWORD DIRECTORY_NOT_SUPPORTED = 336;

struct ErrorMapping {
    DWORD system_error;
    int32_t errno_value;
};

// The system's errors that file operations meet, each as the errno that
// says the same; anything else is an input/output error.
// clang-format off
const ErrorMapping ERROR_TABLE[] = {
    {ERROR_INVALID_FUNCTION, EINVAL},      {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},        {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_ACCESS_DENIED, EACCES},         {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},     {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_INVALID_DRIVE, ENOENT},         {ERROR_CURRENT_DIRECTORY, EACCES},
    {ERROR_NOT_SAME_DEVICE, EXDEV},        {ERROR_NO_MORE_FILES, ENOENT},
    {ERROR_WRITE_PROTECT, EROFS},          {ERROR_BAD_UNIT, ENODEV},
    {ERROR_NOT_READY, EAGAIN},             {ERROR_CRC, EIO},
    {ERROR_BAD_LENGTH, EINVAL},            {ERROR_SEEK, EIO},
    {ERROR_WRITE_FAULT, EIO},              {ERROR_READ_FAULT, EIO},
    {ERROR_GEN_FAILURE, EIO},              {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_LOCK_VIOLATION, EBUSY},         {ERROR_HANDLE_EOF, EIO},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},      {ERROR_NOT_SUPPORTED, ENOTSUP},
    {ERROR_BAD_NETPATH, ENOENT},           {ERROR_DEV_NOT_EXIST, ENODEV},
    {ERROR_NETWORK_ACCESS_DENIED, EACCES}, {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_FILE_EXISTS, EEXIST},           {ERROR_CANNOT_MAKE, EACCES},
    {ERROR_INVALID_PARAMETER, EINVAL},     {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_DISK_FULL, ENOSPC},             {ERROR_CALL_NOT_IMPLEMENTED, ENOSYS},
    {ERROR_INVALID_NAME, EINVAL},          {ERROR_NEGATIVE_SEEK, EINVAL},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},      {ERROR_BAD_PATHNAME, ENOENT},
    {ERROR_BUSY, EBUSY},                   {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG}, {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_DELETE_PENDING, EACCES},        {ERROR_NOACCESS, EFAULT},
    {ERROR_NO_UNICODE_TRANSLATION, EILSEQ}, {ERROR_TOO_MANY_LINKS, EMLINK},
    {DISK_QUOTA_EXCEEDED, ENOSPC},   {ERROR_PRIVILEGE_NOT_HELD, EPERM},
    {ERROR_CANT_ACCESS_FILE, EACCES},      {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
    {ERROR_NOT_A_REPARSE_POINT, EINVAL},   {ERROR_FILE_READ_ONLY, EROFS},
    {DIRECTORY_NOT_SUPPORTED, EISDIR},
};
// clang-format on

}  // namespace

int32_t NegatedErrno(uint32_t system_error)
{
    for (const ErrorMapping& mapping : ERROR_TABLE)
        if (mapping.system_error == system_error)
            return -mapping.errno_value;
    return -EIO;
}

int32_t LastSystemError()
{
    return NegatedErrno(GetLastError());
}

uint32_t SystemErrorOfLastCall()
{
    return GetLastError();
}

bool IsPassingHold(uint32_t system_error)
{
    // A file held open without delete sharing, or marked for deletion and
    // not yet closed by its last holder, refuses a replace with "access
    // denied" for as long as it is held.
    return system_error == ERROR_SHARING_VIOLATION || system_error == ERROR_LOCK_VIOLATION ||
        system_error == ERROR_ACCESS_DENIED;
}

void WaitBriefly()
{
    Sleep(10);
}

uint64_t MillisecondsNow()
{
    return GetTickCount64();
}

std::string BareName(const std::string& path)
{
    size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool IsDeviceName(const std::string& name)
{
    // The part before the first dot, without the spaces Windows ignores.
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (char& c : stem)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$")
        return true;
    // COM1 to COM9 and LPT1 to LPT9, and the superscript digits ¹ ² ³ that
    // Windows counts too (UTF-8 C2 B9, C2 B2, C2 B3).
    if (stem.size() >= 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0)) {
        std::string number = stem.substr(3);
        return (number.size() == 1 && number[0] >= '1' && number[0] <= '9') || number == "\xC2\xB9" ||
            number == "\xC2\xB2" || number == "\xC2\xB3";
    }
    return false;
}
