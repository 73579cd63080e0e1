// The scripted platform: the same interface with no display, for
// whole-program runs in tests and tools. Messages come from a timed script,
// the millisecond clock is virtual (it moves on at every reading and at every
// idle wait, never in real time; a wait for a message jumps to the next
// one), the window is an in-process 640 x 480 image, sound calls are recorded
// instead of played, and a fatal error throws ScriptedFatalError instead of
// ending the process.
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
void ScriptKey(int32_t at_ms, int32_t virtual_key);  // down then up
void ScriptKeyDown(int32_t at_ms, int32_t virtual_key);
void ScriptKeyUp(int32_t at_ms, int32_t virtual_key);
void ScriptClick(int32_t at_ms, int32_t x, int32_t y);  // left down, up 20 ms later
// A key whose keyboard layout types `text` (UTF-8; usually one character,
// "" for none): down with the text joined, up 10 ms later, as the SDL
// backend makes of a key event and its text.
void ScriptTypedKey(int32_t at_ms, int32_t virtual_key, const std::string& text);
// Text typed without key events (an input method): key messages for the
// characters of `text` (UTF-8) from the `from`-th on.
void ScriptText(int32_t at_ms, const std::string& text, size_t from = 0);
void ScriptClose(int32_t at_ms);

// Runs `action` when the virtual clock reaches `at_ms`, at the moment the
// program next looks for a message (tests arrange or inspect the game then).
void ScriptAction(int32_t at_ms, std::function<void()> action);

// Whether the message box's entry field is open now, and how often it was
// opened since the start.
bool ScriptedTextEntryOpen();
int32_t ScriptedTextEntryOpenings();

// Number of script messages not yet taken.
int32_t ScriptPending();
// Number of idle waits since the start: the times the program gave the
// processor away, each ended by a message or its timeout.
int32_t ScriptedIdleWaits();

// The virtual clock; each ReadClock moves it on by one millisecond.
int32_t VirtualClock();
void AdvanceVirtualClock(int32_t milliseconds);
// How much later than asked a timed idle wait ends, as on a loaded machine
// (0 at the start).
void SetScriptedLateWakeMs(int32_t milliseconds);

// The sound calls made since the start, in order.
const std::vector<SoundCall>& RecordedSoundCalls();
// How long a scripted Sync sound lasts; it costs that on the virtual clock,
// SND_SYNC_LIMIT_MS at most.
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
// The two places of the game's files (each ending with '/'), as an installed
// game has them; empty strings, the default, mean the program's folder.
void SetScriptedGameDirectories(const std::string& data, const std::string& save);

// Called after every rectangle copied into the window, with the rectangle
// (tests look at the window in the middle of an animation this way).
void SetWindowCopyObserver(std::function<void(int32_t x, int32_t y, int32_t width, int32_t height)> observer);

// Injected file faults: operation `operation` on a path containing
// `path_part` fails with errno `code` the `after`-th time from now (0 = the
// next time); code 0 adds nothing. A failing write puts half of its bytes on
// the disk first, as a full disk does.
// clang-format off
enum FileOperation : int32_t {
    FILE_OP_OPEN_READ = 1, FILE_OP_CREATE, FILE_OP_READ, FILE_OP_WRITE,
    FILE_OP_FLUSH, FILE_OP_CLOSE, FILE_OP_DELETE, FILE_OP_RENAME, FILE_OP_MKDIR,
    FILE_OP_ACCESS,     // TestWriteAccess: the player may not write the file
    FILE_OP_OWNERSHIP,  // CopyFileOwnership, on the new file's path
    FILE_OP_OPEN_WRITE, // OpenForWriting: a save written in place
};
// clang-format on
void InjectFileFault(FileOperation operation, const std::string& path_part, int32_t code, int32_t after = 0);
void ClearFileFaults();

// A scripted run that has taken every message and idles this long on the
// virtual clock has lost its way: it ends with a ScriptedFatalError.
constexpr int32_t SCRIPT_RUNAWAY_MS = 600000;
