// The system calls of the Windows file tests (windows_helpers.h).
#include "tests/windows/windows_helpers.h"

#include <cstdlib>
#include <string>

// The shell's header needs the system's own before it.
// clang-format off
#include "platform/system/windows/windows_api.h"
#include <shellapi.h>
// clang-format on

namespace {

// Opens, locks, links and removes files through direct Windows calls, and also holds the work done
// when the test program is started again with a switch. HoldingProcess starts the running
// executable with --hold, and in that child RunAsHoldingProcess opens the file and then creates a
// marker file beside it. The marker is the only signal between the two: its appearance tells the
// parent that the file is held, and its removal tells the child to let go.
std::wstring RawPath(const std::filesystem::path& path)
{
    // The prefix turns off the system's own path parsing, so the path must already be absolute
    // with backslashes: C:/t/a.wav becomes \\?\C:\t\a.wav.
    return L"\\\\?\\" + std::filesystem::absolute(path).make_preferred().wstring();
}

std::wstring MarkerOf(const std::filesystem::path& path)
{
    return path.wstring() + L".held";
}

}  // namespace

bool MakeRawFile(const std::filesystem::path& path)
{
    HANDLE file = CreateFileW(RawPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

bool RawFileExists(const std::filesystem::path& path)
{
    return GetFileAttributesW(RawPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveRawFile(const std::filesystem::path& path)
{
    DeleteFileW(RawPath(path).c_str());
}

void SetReadOnly(const std::filesystem::path& path, bool read_only)
{
    // This replaces the whole attribute set, so a hidden or archive mark is lost either way.
    SetFileAttributesW(path.c_str(), read_only ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
}

bool MakeLink(const std::filesystem::path& link, const std::filesystem::path& target, uint32_t& error)
{
    if (CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return true;
    // Read at once, since a later system call may overwrite it; on success `error` is left
    // untouched.
    error = GetLastError();
    return false;
}

// Waits up to 500 times 10 ms, about 5 seconds, and returns even if the child failed, so callers
// can check Holding().
HoldingProcess::HoldingProcess(const std::filesystem::path& path, int hold_ms, const char* sharing)
    : marker(MarkerOf(path))
{
    std::wstring program(32768, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), DWORD(program.size())));
    std::wstring command = L"\"" + program + L"\" --hold \"" + path.wstring() + L"\" " + std::to_wstring(hold_ms) +
        L" " + std::wstring(sharing, sharing + std::char_traits<char>::length(sharing));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into its command line, hence the modifiable buffer. On failure
    // `process` stays null, which Holding, Running and the destructor check for.
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return;
    process = info.hProcess;
    thread = info.hThread;
    id = info.dwProcessId;
    // Held once the process says so, or it has ended.
    for (int i = 0; i < 500 && !Holding() && Running(); i++)
        Sleep(10);
}

HoldingProcess::~HoldingProcess()
{
    if (!process)
        return;
    // Let go: the holder closes the file once its marker is gone.
    DeleteFileW(marker.c_str());
    WaitForSingleObject(process, 10000);
    CloseHandle(process);
    CloseHandle(thread);
}

bool HoldingProcess::Holding() const
{
    return process && GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool HoldingProcess::Running() const
{
    // A zero timeout asks without waiting; WAIT_TIMEOUT means the process has not ended.
    return process && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

uint32_t HoldingProcess::Id() const
{
    return id;
}

bool RunAsHoldingProcess(int argc, char** argv, int& status)
{
    if ((argc != 4 && argc != 5) || std::string(argv[1]) != "--hold")
        return false;
    // The path as the system gave it, whatever its letters.
    int wide_count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wide_count);
    if (!wide || wide_count != argc) {
        status = 2;
        return true;
    }
    std::wstring path = wide[2];
    LocalFree(wide);
    std::string sharing = argc == 5 ? argv[4] : "read";
    // No choice includes FILE_SHARE_DELETE, so the file cannot be deleted while held; an unknown
    // word counts as "read".
    DWORD share = sharing == "none" ? 0
        : sharing == "read-write"   ? FILE_SHARE_READ | FILE_SHARE_WRITE
                                    : FILE_SHARE_READ;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        status = 1;
        return true;
    }
    // Created only after the file is open, so that its presence proves the hold.
    HANDLE marker = CreateFileW(MarkerOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                CREATE_ALWAYS, 0, nullptr);
    CloseHandle(marker);
    // Held for hold_ms, or until the test lets go sooner (removes the marker).
    const ULONGLONG until = GetTickCount64() + ULONGLONG(std::atoi(argv[3]));
    while (GetTickCount64() < until && GetFileAttributesW(MarkerOf(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        Sleep(5);
    CloseHandle(file);
    status = 0;
    return true;
}

bool RunAsEndOfSession(int argc, char** argv, int& status)
{
    if (argc != 2 || std::string(argv[1]) != "--end-session")
        return false;
    HWND window = FindWindowW(nullptr, L"Glimbo");
    if (!window) {
        status = 1;
        return true;
    }
    DWORD_PTR agreed = 0;
    // `agreed` starts at 0, so a hung window or no answer within 5 seconds also counts as a
    // refusal.
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &agreed);
    if (!agreed) {
        status = 2;
        return true;
    }
    // The game ends inside this message; no answer comes.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 2000, &ignored);
    status = 0;
    return true;
}
