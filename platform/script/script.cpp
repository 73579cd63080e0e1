// The scripted platform: timed messages and actions, and the virtual clock.
#include "platform/script/script.h"

#include <algorithm>
#include <deque>

#include "platform/clock.h"
#include "platform/script/script_resets.h"
#include "platform/shared/key_state.h"
#include "platform/shared/key_table.h"

namespace {

// Runs a program on a timed script instead of real input and real time. The Script functions put
// messages and actions into one queue kept in time order, and PeekMessage takes them out once the
// virtual clock has reached them. That clock moves on by readings, idle waits and
// AdvanceVirtualClock, not by time passing. StartScriptedPlatform has to come before any queuing,
// since it empties the queue. When the queue has run dry and the program still waits, a
// ScriptedFatalError ends the run.
struct ScriptEntry {
    int32_t at_ms;
    Message message;
    std::function<void()> action;
};

int32_t virtual_clock = 0;
int32_t last_activity_ms = 0;
std::deque<ScriptEntry> script;
std::string program_path = "/tmp/glimbo";
// Empty: the program's folder.
std::string data_directory;
std::string save_directory;
uint32_t ticks_since_midnight = 0;
bool text_entry_open = false;
int32_t text_entry_openings = 0;

// How far the virtual moment `at` lies ahead (negative: behind), across the
// clock's wrap.
int32_t MsFromNow(int32_t at)
{
    // Subtracting as unsigned numbers avoids signed overflow: with the clock at 2147483647, a
    // moment of -2147483648 comes out as 1 ms ahead.
    return int32_t(uint32_t(at) - uint32_t(virtual_clock));
}

int32_t Position(int32_t x, int32_t y)
{
    // x fills the low word and y the high one. Cutting both to 16 bits first keeps a negative x
    // out of y's half: x -1 and y 2 give 0x0002FFFF.
    return int32_t((uint32_t(uint16_t(y)) << 16) | uint16_t(x));
}

// Looks for the message queue left empty by a program that waits on: on
// the virtual clock, or in a loop that polls without ever reading a clock.
int64_t empty_polls = 0;
int32_t idle_waits = 0;
int32_t late_wake_ms = 0;
constexpr int64_t RUNAWAY_POLLS = 20000000;

void CheckRunaway()
{
    // While entries are left the program has something to wait for, however far ahead the next one
    // lies.
    if (!script.empty())
        return;
    // The count of polls ends a loop that never reads the clock, for which the first test would
    // never come true.
    if (MsFromNow(last_activity_ms) < -SCRIPT_RUNAWAY_MS || ++empty_polls > RUNAWAY_POLLS)
        throw ScriptedFatalError{"the script ran out of messages and the program is still waiting", 0};
}

void Queue(const ScriptEntry& entry)
{
    // Keep the script in time order; equal times keep the order of queuing.
    auto place = script.end();
    // The strict comparison keeps equal times in order: with 10, 20, 20 queued, a new 20 goes last
    // and a new 15 before both 20s. Distances from now, unlike raw times, still sort correctly
    // across the clock's wrap.
    while (place != script.begin() && MsFromNow((place - 1)->at_ms) > MsFromNow(entry.at_ms))
        --place;
    script.insert(place, entry);
}

}  // namespace

void StartScriptedPlatform(int32_t start_ms)
{
    virtual_clock = start_ms;
    last_activity_ms = start_ms;
    script.clear();
    empty_polls = 0;
    idle_waits = 0;
    late_wake_ms = 0;
    ResetScriptedWindow();
    ResetScriptedSound();
    ClearFileFaults();
    ResetInputDeviceState();
    text_entry_open = false;
    text_entry_openings = 0;
    data_directory.clear();
    save_directory.clear();
}

void ScriptMessage(int32_t at_ms, int32_t kind, int32_t wparam, int32_t lparam)
{
    Queue(ScriptEntry{at_ms, Message{kind, wparam, lparam}, nullptr});
}

void ScriptAction(int32_t at_ms, std::function<void()> action)
{
    Queue(ScriptEntry{at_ms, Message{MSG_NONE, 0, 0}, std::move(action)});
}

void ScriptMouse(int32_t at_ms, int32_t kind, int32_t x, int32_t y)
{
    ScriptMessage(at_ms, kind, 0, Position(x, y));
}

void ScriptKeyDown(int32_t at_ms, int32_t virtual_key)
{
    ScriptMessage(at_ms, WM_KEYDOWN, virtual_key, MapVirtualKey(virtual_key, 0) << 16);
}

void ScriptKeyUp(int32_t at_ms, int32_t virtual_key)
{
    ScriptMessage(at_ms, WM_KEYUP, virtual_key, MapVirtualKey(virtual_key, 0) << 16);
}

void ScriptKey(int32_t at_ms, int32_t virtual_key)
{
    ScriptKeyDown(at_ms, virtual_key);
    ScriptKeyUp(at_ms + 10, virtual_key);
}

void ScriptTypedKey(int32_t at_ms, int32_t virtual_key, const std::string& text)
{
    // As the SDL backend joins a key and its text: the first character rides
    // on the key message, any further ones follow as text messages.
    std::vector<uint32_t> points = CodePointsOfUtf8(text.c_str());
    Message down{WM_KEYDOWN, virtual_key, MapVirtualKey(virtual_key, 0) << 16};
    down.text = points.empty() ? 0 : CodePage437CharacterOfCodePoint(points[0]);
    Queue(ScriptEntry{at_ms, down, nullptr});
    // Queued for the same moment as the key, so these stay behind it: "ab" gives a key down
    // carrying a, then b, taken from index 1.
    ScriptText(at_ms, text, 1);
    ScriptKeyUp(at_ms + 10, virtual_key);
}

void ScriptText(int32_t at_ms, const std::string& text, size_t from)
{
    std::deque<Message> messages;
    AppendTextKeyMessages(CodePointsOfUtf8(text.c_str()), from, messages);
    for (const Message& message : messages)
        Queue(ScriptEntry{at_ms, message, nullptr});
}

void ScriptClick(int32_t at_ms, int32_t x, int32_t y)
{
    ScriptMouse(at_ms, WM_MOUSEMOVE, x, y);
    ScriptMouse(at_ms, WM_LBUTTONDOWN, x, y);
    ScriptMouse(at_ms + 20, WM_LBUTTONUP, x, y);
}

void ScriptClose(int32_t at_ms)
{
    ScriptMessage(at_ms, WM_CLOSE, 0, 0);
}

int32_t ScriptedIdleWaits()
{
    return idle_waits;
}

int32_t ScriptPending()
{
    // Actions count too, as they wait in the same queue.
    return int32_t(script.size());
}

int32_t VirtualClock()
{
    return virtual_clock;
}

void AdvanceVirtualClock(int32_t milliseconds)
{
    virtual_clock = int32_t(uint32_t(virtual_clock) + uint32_t(milliseconds));
}

void SetScriptedLateWakeMs(int32_t milliseconds)
{
    late_wake_ms = milliseconds;
}

void SetScriptedProgramPath(const std::string& path)
{
    program_path = path;
}

std::string ProgramFilePath()
{
    return program_path;
}

void SetScriptedGameDirectories(const std::string& data, const std::string& save)
{
    data_directory = data;
    save_directory = save;
}

std::string GameDataDirectory()
{
    return data_directory.empty() ? DirectoryOfPath(program_path) : data_directory;
}

std::string GameSaveDirectory()
{
    return save_directory.empty() ? DirectoryOfPath(program_path) : save_directory;
}

void SetScriptedTicksSinceMidnight(uint32_t ticks)
{
    ticks_since_midnight = ticks;
}

uint32_t TicksSinceMidnight()
{
    return ticks_since_midnight;
}

int32_t ReadClock()
{
    // The caller gets the value before the step: two readings from 1000 give 1000 and 1001, so a
    // loop that only watches the clock still reaches its end.
    int32_t now = virtual_clock;
    AdvanceVirtualClock(1);
    return now;
}

bool PeekMessage(Message& message)
{
    if (script.empty() || MsFromNow(script.front().at_ms) > 0) {
        CheckRunaway();
        return false;
    }
    // The entry is copied and taken off the queue before its action runs, so the action may itself
    // queue more. An action is not a message: the search then goes on, and the caller gets the
    // next due message or false.
    ScriptEntry entry = script.front();
    script.pop_front();
    last_activity_ms = virtual_clock;
    empty_polls = 0;
    if (entry.action) {
        entry.action();
        return PeekMessage(message);
    }
    message = entry.message;
    FollowMessage(message);
    return true;
}

void IdleWait(int32_t milliseconds)
{
    idle_waits++;
    CheckRunaway();
    // The virtual clock jumps to the end of the wait, or to the next entry
    // of the script if that comes first.
    if (script.empty()) {
        // A negative wait has no timeout, so with nothing queued it could never end.
        if (milliseconds < 0)
            throw ScriptedFatalError{"the script ran out of messages and the program waits for one", 0};
        AdvanceVirtualClock(milliseconds + late_wake_ms);
        return;
    }
    // An overdue entry counts as 0 ms ahead, so the clock is not turned back.
    int32_t until_next = std::max(0, MsFromNow(script.front().at_ms));
    // Lateness stops at the next entry, which would wake the program anyway. A wait of 50 with 10
    // late moves the clock 60 if the next entry is 200 ahead, but 55 if it is 55 ahead.
    if (milliseconds >= 0 && milliseconds < until_next)
        AdvanceVirtualClock(milliseconds + std::min(late_wake_ms, until_next - milliseconds));
    else
        AdvanceVirtualClock(until_next);
}

void SetTextEntryOpen(bool open)
{
    // Only a change from closed to open counts: open, open, close, open makes two.
    if (open && !text_entry_open)
        text_entry_openings++;
    text_entry_open = open;
}

bool ScriptedTextEntryOpen()
{
    return text_entry_open;
}

int32_t ScriptedTextEntryOpenings()
{
    return text_entry_openings;
}
