// The simple sound call: one voice, WAV files by name.
#pragma once
#include <cstdint>
#include <string>

constexpr uint32_t SND_SYNC = 0x00;
constexpr uint32_t SND_ASYNC = 0x01;
constexpr uint32_t SND_NODEFAULT = 0x02;
constexpr uint32_t SND_LOOP = 0x08;
constexpr uint32_t SND_NOSTOP = 0x10;
constexpr uint32_t SND_PURGE = 0x40;

// Opens the audio device; false when there is none (the game runs silent).
// The game need not call it: the first effect opens the device.
bool OpenSoundSystem();
// Lets an effect that is still playing finish, at most `limit_ms`, then
// closes the audio device.
void CloseSoundSystem(int32_t limit_ms);

// The longest a SND_SYNC effect holds its caller.
constexpr int32_t SND_SYNC_LIMIT_MS = 3000;

// Plays the WAV file `path`. SND_SYNC plays once and returns when it ends,
// or after SND_SYNC_LIMIT_MS, the rest playing on as if started SND_ASYNC;
// SND_ASYNC starts it and returns; SND_ASYNC | SND_LOOP repeats it until
// another effect or a purge; SND_PURGE stops the named file if it plays.
// A new effect cuts off the one playing. Missing or bad files are silence.
int32_t sndPlaySound(const char* path, uint32_t flags);
