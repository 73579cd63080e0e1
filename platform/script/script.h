// The scripted platform: the same interface with no display, for
// whole-program runs in tests and tools. Messages come from a timed script,
// the millisecond clock is virtual (it moves on at every reading and at every
// idle wait, never in real time), the window is an in-process 640 x 480
// image, sound calls are recorded instead of played, and a fatal error throws
// ScriptedFatalError instead of ending the process.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/messages.h"

struct ScriptedFatalError {
    std::string what;
    int32_t code;
};

struct SoundCall {
    std::string path;
    uint32_t flags;
    int32_t at_ms;
};

// Clears the script, the clock (to `start_ms`), the recorded sounds, the
// key state, the observer and the scripted settings below.
void StartScriptedPlatform(int32_t start_ms = 1000);

// Queues a message to become pending when the virtual clock reaches `at_ms`.
void ScriptMessage(int32_t at_ms, int32_t kind, int32_t wparam, int32_t lparam);

// Convenience forms of the above.
void ScriptMouse(int32_t at_ms, int32_t kind, int32_t x, int32_t y);
void ScriptKey(int32_t at_ms, int32_t virtual_key);          // down then up
void ScriptKeyDown(int32_t at_ms, int32_t virtual_key);
void ScriptKeyUp(int32_t at_ms, int32_t virtual_key);
void ScriptClick(int32_t at_ms, int32_t x, int32_t y);       // left down, up 20 ms later
void ScriptClose(int32_t at_ms);

// Runs `action` when the virtual clock reaches `at_ms`, at the moment the
// program next looks for a message (tests arrange or inspect the game then).
void ScriptAction(int32_t at_ms, std::function<void()> action);

// Number of script messages not yet taken.
int32_t ScriptPending();

// The virtual clock; each ReadClock moves it on by one millisecond.
int32_t VirtualClock();
void AdvanceVirtualClock(int32_t milliseconds);

// The sound calls made since the start, in order.
const std::vector<SoundCall>& RecordedSoundCalls();
// What a scripted Sync sound costs on the virtual clock.
void SetScriptedSyncSoundMs(int32_t milliseconds);

// Seed source for the random generator in scripted runs.
void SetScriptedTicksSinceMidnight(uint32_t ticks);
// Screen size reported in scripted runs (default 1024 x 768).
void SetScriptedScreenSize(int32_t width, int32_t height);
// Client position last asked for by the game.
void GetWindowPosition(int32_t& x, int32_t& y);

// Path of the program file in scripted runs (its folder is the program
// directory).
void SetScriptedProgramPath(const std::string& path);

// Called after every rectangle copied into the window, with the rectangle
// (tests look at the window in the middle of an animation this way).
void SetWindowCopyObserver(std::function<void(int32_t x, int32_t y, int32_t width, int32_t height)> observer);

// Injected file faults: operation `operation` on a path containing
// `path_part` fails with errno `code` the `after`-th time from now (0 = the
// next time); code 0 adds nothing. A failing write puts half of its bytes on
// the disk first, as a full disk does.
enum FileOperation : int32_t {
    FILE_OP_OPEN_READ = 1, FILE_OP_CREATE, FILE_OP_READ, FILE_OP_WRITE,
    FILE_OP_FLUSH, FILE_OP_CLOSE, FILE_OP_DELETE, FILE_OP_RENAME, FILE_OP_MKDIR,
};
void InjectFileFault(FileOperation operation, const std::string& path_part,
                     int32_t code, int32_t after = 0);
void ClearFileFaults();

// A scripted run that has taken every message and idles this long on the
// virtual clock has lost its way: it ends with a ScriptedFatalError.
constexpr int32_t SCRIPT_RUNAWAY_MS = 600000;
