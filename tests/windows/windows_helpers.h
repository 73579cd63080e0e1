// What the Windows file tests ask of the system directly; kept in a
// translation unit of its own, since windows.h would clash with the game's
// own names (tests/windows/windows_helpers.cpp).
#pragma once
#include <cstdint>
#include <filesystem>

// Makes an empty file under a name the system would otherwise take for a
// device ("CON.WAV"), through a path it takes as it is; false when it
// refuses. RawFileExists and RemoveRawFile look at and remove such a file.
bool MakeRawFile(const std::filesystem::path& path);
bool RawFileExists(const std::filesystem::path& path);
void RemoveRawFile(const std::filesystem::path& path);

void SetReadOnly(const std::filesystem::path& path, bool read_only);

// A symbolic link at `link` to `target`; false, with the system's error,
// when the system makes none.
bool MakeLink(const std::filesystem::path& link, const std::filesystem::path& target, uint32_t& error);

// Another process (this program started again with --hold) that opens
// `path` sharing no deletion and only what `sharing` says ("read", as an
// indexer or a virus scanner may; "read-write"; "none"), and closes it
// after `hold_ms`, or sooner when this object ends. Returns once it holds
// it.
class HoldingProcess {
public:
    HoldingProcess(const std::filesystem::path& path, int hold_ms, const char* sharing = "read");
    ~HoldingProcess();
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;
    bool Holding() const;
    bool Running() const;
    uint32_t Id() const;

private:
    void* process = nullptr;
    void* thread = nullptr;
    uint32_t id = 0;
    std::filesystem::path marker;
};

// The holding process's work when the program was started with --hold PATH
// MS [SHARING]; false when it was not.
bool RunAsHoldingProcess(int argc, char** argv, int& status);

// With --end-session: tells the window named Glimbo that the player's
// session ends, as Windows does when the player logs off
// (WM_QUERYENDSESSION, then WM_ENDSESSION); status 0 when the window agreed
// to end, 1 when there was no such window, 2 when it refused. False when the
// program was started without it.
bool RunAsEndOfSession(int argc, char** argv, int& status);
