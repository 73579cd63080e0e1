// The audio device behind the sound call rests (is closed) once no effect
// has played for a while, so that its thread stops waking the machine; the
// backend's message wait lets it rest on time. What the sound bench and the
// sound tests read of it. Only a backend with an audio device (SDL) has it;
// the game itself never calls it.
#pragma once
#include <cstdint>

// Milliseconds until the audio device is due to rest; -1 when it is closed
// already or an effect loops.
int32_t SoundRestDueMs();
// Closes the audio device if its rest is due.
void RestSoundDeviceIfDue();

// Microseconds from the last play call that started an effect to the
// moment its first sample was handed to the device; -1 until then. What a
// rested device costs when an effect opens it again.
int64_t LastCallToFirstSampleUs();

// For the sound tests: whether the device is open now (or being opened for
// an effect, which it then plays), and how often since the start an opening
// of the device was tried.
bool SoundDeviceOpen();
int32_t SoundOpenAttempts();

// The clock that the device's rest after quiet, the retry of a device that
// could not be opened and the hold of a Sync effect are timed by, in
// milliseconds: SDL's, moved on by what the sound tests have advanced it.
uint32_t SoundClockMs();
// For the sound tests: moves that clock on by `ms` and waits until the
// audio helper has done what that made due (the close of a rested device),
// so that what they check of those times does not cost the time itself.
void AdvanceSoundClock(uint32_t ms);
