// Work of SDL's audio that can take a tenth of a second (opening a device,
// closing one, which waits for its thread and for the sound it was given to
// drain, stopping the driver, which waits for its device-watching thread) is
// done by one helper thread, job after job in the order given, so that the
// game's own thread never waits for it. Where no thread can be made (the
// page), the caller does the job at once.
#pragma once
#include <cstdint>
#include <functional>

void GiveToAudioHelper(std::function<void()> job);
// Whether the caller is the helper thread (and not a caller doing a job at
// once): only there may a job wait.
bool OnAudioHelperThread();
// Returns true once every job given so far has been done, false when that
// takes longer than `limit_ms`.
bool WaitForAudioHelper(uint32_t limit_ms);
// Leaves a helper stuck in a job (a sound server that never answers) to
// the end of the process: its thread is detached, never waited for.
void AbandonAudioHelper();
// Waits for the jobs, then ends the helper thread (a later job starts it
// again).
void StopAudioHelper();
