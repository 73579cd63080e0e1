// The scripted platform: the same interface with no display, for
// whole-program runs in tests and tools. Messages come from a timed script,
// the millisecond clock is virtual (it moves on at every reading and at every
// idle wait, never in real time), the window is an in-process 640 x 480
// image, sound calls are recorded instead of played, and a fatal error throws
// ScriptedFatalError instead of ending the process.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "messages.h"

struct ScriptedFatalError {
    std::string what;
    int32_t code;
};

struct SoundCall {
    std::string path;
    uint32_t flags;
    int32_t at_ms;
};

// Switches every platform service to its scripted form and clears the script,
// the clock (to `start_ms`), the recorded sounds and the window image.
void StartScriptedPlatform(int32_t start_ms = 1000);
bool ScriptedPlatformActive();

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
void ScriptAction(int32_t at_ms, void (*action)());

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

// Path of the program file in scripted runs (its folder is the program
// directory).
void SetScriptedProgramPath(const std::string& path);

// Called after every rectangle copied into the window, with the rectangle
// (tests look at the window in the middle of an animation this way).
void SetWindowCopyObserver(void (*observer)(int32_t x, int32_t y, int32_t width, int32_t height));

// A scripted run that has taken every message and idles this long on the
// virtual clock has lost its way: it ends with a ScriptedFatalError.
constexpr int32_t SCRIPT_RUNAWAY_MS = 600000;
