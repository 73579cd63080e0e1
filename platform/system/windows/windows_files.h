// What the Windows file services share: paths between the game's UTF-8 and
// the system's UTF-16, and the system's error codes as the negated errno
// values that every file service returns.
//
// The game writes its paths with '/' (the system takes either separator);
// the system's own paths ("C:\Users\...") come back with '/' as well.
#pragma once
#include <cstdint>
#include <string>

// UTF-16 for the system's calls; empty when `path` is no valid UTF-8.
std::wstring WidePath(const std::string& path);
// The same for a path to a file, or why it is none: -EINVAL for a device
// name, which opens the device (it could wait for ever), and -EILSEQ for a
// path that is no valid UTF-8. Every file call takes its path here.
int32_t WideFilePath(const std::string& path, std::wstring& wide);
// WideFilePath, and the attributes of what is there.
int32_t FileAttributesAt(const std::string& path, std::wstring& wide, uint32_t& attributes);
// `name` in `folder`, with one separator between them.
std::string InFolder(const std::string& folder, const std::string& name);
// The system's UTF-16 as UTF-8, with '/' for '\'.
std::string GamePath(const std::wstring& path);

// The negated errno that stands for a system error code (GetLastError).
int32_t NegatedErrno(uint32_t system_error);
// The same for the call that has just failed.
int32_t LastSystemError();

// True for a name that Windows takes for a device in any folder, whatever
// follows it ("CON", "nul.wav", "COM1.txt", "LPT9 .x"): such an entry is
// never a disk file.
bool IsDeviceName(const std::string& name);

// The bare name of a path: what follows its last '/' or '\'.
std::string BareName(const std::string& path);

// Whether a system error may pass with a brief wait: an indexer, a virus
// scanner or another copy of the game holds the file for a moment.
bool IsPassingHold(uint32_t system_error);
uint32_t SystemErrorOfLastCall();
uint64_t MillisecondsNow();
void WaitBriefly();

// Runs `attempt` (a system call that returns true on success) again, for at
// most half a second, while it fails with a passing hold; true when a try
// succeeded, and the last try's error stays the last error.

constexpr uint64_t HOLD_PATIENCE_MS = 500;
template <typename Attempt> bool RetryWhileHeld(Attempt attempt)
{
    const uint64_t start = MillisecondsNow();
    for (;;) {
        if (attempt())
            return true;
        if (!IsPassingHold(SystemErrorOfLastCall()) || MillisecondsNow() - start >= HOLD_PATIENCE_MS)
            return false;
        WaitBriefly();
    }
}
