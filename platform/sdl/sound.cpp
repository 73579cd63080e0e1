// The simple sound call on SDL's own audio device: one voice, WAV files by
// name.
//
// Every effect is decoded once with SDL's WAV loader and converted to the
// one format the device is opened with, so a replay only points the voice at
// its samples and the call returns at once. The device is closed when no
// effect has played for a while (its thread would otherwise wake about 43
// times a second writing silence) and opened again by the next effect.
// Opening and closing the device are left to the audio helper
// (audio_helper.h): an effect is given to the voice at once and plays from
// its first sample as soon as the device runs, and the game goes on meanwhile.
#include "platform/sound.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sdl/audio_helper.h"
#include "platform/sdl/platform_differences.h"
#include "platform/sdl/quiet_audio.h"
#include "platform/sdl/sound_device.h"

namespace {

// The format of the effect files, so that loading them needs no
// conversion; SDL converts to whatever the hardware takes.
constexpr int DEVICE_RATE = 22050;
constexpr SDL_AudioFormat DEVICE_FORMAT = AUDIO_S16SYS;
constexpr int DEVICE_CHANNELS = 1;
constexpr int DEVICE_BUFFER_FRAMES = 512;  // about 23 ms from call to sound
constexpr int32_t FRAME_BYTES = 2;

// Quiet this long, the device rests.
constexpr uint32_t REST_AFTER_MS = 2000;
// A device that could not be opened is tried again no sooner than this.
constexpr uint32_t RETRY_AFTER_MS = 3000;
// An effect waits this long at most for the device it opens; a device that
// is slower to open plays the effect when it is ready.
constexpr uint32_t OPEN_WAIT_MS = 12;
// A device at its rest is closed this long after, unless an effect has
// taken it again meanwhile.
constexpr uint32_t CLOSE_AFTER_REST_MS = 250;
// Larger effect files are not loaded, and larger decoded effects not kept:
// they play as silence.
constexpr int64_t EFFECT_FILE_LIMIT = 16 * 1024 * 1024;
constexpr int64_t DECODED_LIMIT = 32 * 1024 * 1024;

typedef std::shared_ptr<const std::vector<Uint8>> Samples;

// A file as it was when it was decoded, or found undecodable (no samples):
// it is not read again until its size or time changes.
struct KnownFile {
    int64_t size;
    int64_t mtime_ns;
    Samples samples;
};

// The one voice, shared with the device's thread under the state lock.
struct Voice {
    Samples samples;
    size_t position;
    bool loop;
    bool finished;
    bool started;  // its first sample has been handed to the device
};

// Only the audio helper starts and stops the driver (or the main thread once
// the helper is idle).
bool subsystem_started = false;
// Under the state lock: shared by the main thread, the audio helper and the
// device's thread.
// The device that plays the voice, and one at its rest waiting to be closed
// (its thread plays nothing).
SDL_AudioDeviceID device = 0;
SDL_AudioDeviceID resting_device = 0;
bool opening = false;
bool open_failed = false;
uint32_t open_failed_at = 0;
Voice voice{};
std::map<std::string, KnownFile> known_files;
std::string playing_path;
bool playing_loops = false;
// Until this reading of the clock the voice may still be sounding.
uint32_t busy_until = 0;
uint64_t play_call_counter = 0;
int32_t open_attempts = 0;
int32_t decode_attempts = 0;
std::atomic<uint64_t> first_sample_counter{0};

SDL_mutex* StateLock()
{
    static SDL_mutex* state_lock = SDL_CreateMutex();
    return state_lock;
}

SDL_cond* StateChanged()
{
    static SDL_cond* state_changed = SDL_CreateCond();
    return state_changed;
}

// Holds the state lock for its scope.
struct StateGuard {
    StateGuard() { SDL_LockMutex(StateLock()); }
    ~StateGuard() { SDL_UnlockMutex(StateLock()); }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;
};

void FillDevice(void*, Uint8* stream, int length)
{
    int done = 0;
    if (!DeviceWarmedUp(DEVICE_BUFFER_FRAMES, DEVICE_RATE)) {
        SDL_memset(stream, 0, size_t(length));
        return;
    }
    StateGuard guard;
    while (device && done < length && voice.samples && !voice.finished) {
        const std::vector<Uint8>& samples = *voice.samples;
        if (voice.position >= samples.size()) {
            if (voice.loop && !samples.empty()) {
                voice.position = 0;
                continue;
            }
            voice.finished = true;
            break;
        }
        if (!voice.started) {
            voice.started = true;
            first_sample_counter = SDL_GetPerformanceCounter();
        }
        size_t count = std::min(samples.size() - voice.position, size_t(length - done));
        SDL_memcpy(stream + done, samples.data() + voice.position, count);
        voice.position += count;
        done += int(count);
    }
    SDL_memset(stream + done, 0, size_t(length - done));  // signed 16-bit silence
}

// The audio helper's job: starts the driver if need be and opens the device.
void OpenDeviceNow()
{
    QuietAudioLibraries();
    if (!subsystem_started)
        subsystem_started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_AudioDeviceID opened = 0;
    if (subsystem_started) {
        SDL_AudioSpec wanted{};
        wanted.freq = DEVICE_RATE;
        wanted.format = DEVICE_FORMAT;
        wanted.channels = DEVICE_CHANNELS;
        wanted.samples = DEVICE_BUFFER_FRAMES;
        wanted.callback = FillDevice;
        SDL_AudioSpec obtained;
        opened = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    }
    if (opened)
        ResetDeviceWarmUp();
    {
        StateGuard guard;
        opening = false;
        device = opened;
        open_failed = opened == 0;
        if (open_failed) {
            open_failed_at = SDL_GetTicks();
            voice = Voice{};  // the effect that asked is silence
        }
        SDL_CondBroadcast(StateChanged());
    }
    if (opened) {
        SDL_PauseAudioDevice(opened, 0);
    } else if (subsystem_started) {
        // A device plugged in later comes with a fresh start of the driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_started = false;
        ReturnFreeHeap();
    }
}

// Has the device opened unless it is open or being opened already; false
// when it cannot be, or could not be a moment ago.
bool StartOpening()
{
    {
        StateGuard guard;
        if (resting_device && !device && !opening) {
            // The device was still there: it takes the effect at once.
            device = resting_device;
            resting_device = 0;
            SDL_CondBroadcast(StateChanged());
        }
        if (device || opening)
            return true;
        if (open_failed && SDL_GetTicks() - open_failed_at < RETRY_AFTER_MS)
            return false;
        opening = true;
    }
    open_attempts++;
    GiveToAudioHelper(OpenDeviceNow);
    return true;
}

// Waits while the device is being opened, at most `limit_ms` (negative: for
// as long as that takes); true when it is open.
bool AwaitOpening(int32_t limit_ms)
{
    uint32_t start = SDL_GetTicks();
    StateGuard guard;
    while (opening) {
        int32_t left = limit_ms < 0 ? -1 : limit_ms - int32_t(SDL_GetTicks() - start);
        if (limit_ms >= 0 && left <= 0)
            break;
        SDL_CondWaitTimeout(StateChanged(), StateLock(), left < 0 ? SDL_MUTEX_MAXWAIT : uint32_t(left));
    }
    return device != 0;
}

bool OpenDevice()
{
    return StartOpening() && AwaitOpening(-1);
}

// The audio helper's job after the rest of the device `rested`: closes it
// once it has rested a while, unless an effect took it again (at once where
// the job is not done by a thread of its own).
void CloseRestedDevice(SDL_AudioDeviceID rested)
{
    uint32_t start = SDL_GetTicks();
    {
        StateGuard guard;
        while (OnAudioHelperThread()) {
            uint32_t waited = SDL_GetTicks() - start;
            if (resting_device != rested || waited >= CLOSE_AFTER_REST_MS)
                break;
            SDL_CondWaitTimeout(StateChanged(), StateLock(), CLOSE_AFTER_REST_MS - waited);
        }
        if (resting_device != rested)
            return;
        resting_device = 0;
    }
    SDL_CloseAudioDevice(rested);
    ReturnFreeHeap();
}

// Closes the device now, whether it plays or rests.
void CloseDevice()
{
    SDL_AudioDeviceID playing = 0, rested = 0;
    {
        StateGuard guard;
        playing = device;
        rested = resting_device;
        device = resting_device = 0;
        voice = Voice{};
        SDL_CondBroadcast(StateChanged());
    }
    if (playing)
        SDL_CloseAudioDevice(playing);
    if (rested)
        SDL_CloseAudioDevice(rested);
    playing_path.clear();
    playing_loops = false;
}

struct VoiceNow {
    bool playing;
    bool started;
};

VoiceNow ReadVoice()
{
    StateGuard guard;
    bool playing = voice.samples && !voice.finished && (device || opening);
    return VoiceNow{playing, voice.started};
}

bool EffectPlaying()
{
    return ReadVoice().playing;
}

void StopEffect()
{
    {
        StateGuard guard;
        voice = Voice{};
    }
    playing_path.clear();
    playing_loops = false;
    busy_until = SDL_GetTicks();
}

// Holds the caller while a Sync effect plays: at most SND_SYNC_LIMIT_MS,
// and no longer than its length (and a little) from its first sample, so
// that the time a device takes to open or to warm up is not taken from the
// effect. Still playing past its length is a stalled device: stopped; a long
// file's rest plays on in the background like any Async effect.
void AwaitSyncEffect(uint32_t length_ms)
{
    const uint32_t start = SDL_GetTicks(), stall_ms = length_ms + 500;
    uint32_t first_sample = 0;
    bool heard = false;
    for (;;) {
        VoiceNow now = ReadVoice();
        uint32_t time = SDL_GetTicks();
        if (now.started && !heard) {
            heard = true;
            first_sample = time;
        }
        if (!now.playing || time - start >= uint32_t(SND_SYNC_LIMIT_MS) || (heard && time - first_sample >= stall_ms))
            break;
        SDL_Delay(1);
    }
    VoiceNow after = ReadVoice();
    if (!(after.playing && heard && SDL_GetTicks() - first_sample < stall_ms))
        StopEffect();
}

// The samples of a WAV file in the device's format, null when it cannot be
// decoded or is too large.
Samples DecodeFile(const std::string& path)
{
    decode_attempts++;
    SDL_AudioSpec wav_format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav_format, &buffer, &length))
        return nullptr;
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq, DEVICE_FORMAT,
                                  DEVICE_CHANNELS, DEVICE_RATE);
    Samples samples;
    if (built >= 0 && int64_t(length) * (cvt.needed ? cvt.len_mult : 1) <= DECODED_LIMIT) {
        if (!cvt.needed) {
            samples = std::make_shared<std::vector<Uint8>>(buffer, buffer + length);
        } else {
            std::vector<Uint8> work(size_t(length) * size_t(cvt.len_mult));
            SDL_memcpy(work.data(), buffer, length);
            cvt.buf = work.data();
            cvt.len = int(length);
            if (SDL_ConvertAudio(&cvt) == 0) {
                work.resize(size_t(cvt.len_cvt));
                work.shrink_to_fit();
                samples = std::make_shared<std::vector<Uint8>>(std::move(work));
            }
        }
    }
    SDL_FreeWAV(buffer);
    if (samples && samples->size() % FRAME_BYTES != 0)
        return nullptr;
    return samples;
}

// The effect's samples: decoded on its first play, or again once the file
// has changed; null for silence.
Samples EffectSamples(const std::string& path)
{
    int64_t size = 0, mtime_ns = 0;
    // Only a plain file is read: a pipe or a device could block or never end.
    if (FileStamp(path, size, mtime_ns) != 0)
        return nullptr;
    auto known = known_files.find(path);
    if (known != known_files.end() && known->second.size == size && known->second.mtime_ns == mtime_ns)
        return known->second.samples;
    Samples samples = size <= EFFECT_FILE_LIMIT ? DecodeFile(path) : nullptr;
    known_files[path] = KnownFile{size, mtime_ns, samples};
    return samples;
}

uint32_t PlayingTimeMs(const Samples& samples)
{
    return uint32_t(uint64_t(samples->size()) * 1000 / (uint64_t(FRAME_BYTES) * DEVICE_RATE));
}

}  // namespace

bool OpenSoundSystem()
{
    return OpenDevice();
}

void CloseSoundSystem(int32_t limit_ms)
{
    // The sound of the last command (the quit chime) is heard to its end; a
    // loop would never end and is cut off.
    uint32_t start = SDL_GetTicks();
    while (EffectPlaying() && !playing_loops && SDL_GetTicks() - start < uint32_t(limit_ms))
        SDL_Delay(5);
    // A rested device is closed now rather than after its while; then the
    // helper's last job is awaited, and a device it opened closed too.
    CloseDevice();
    WaitForAudioHelper();
    CloseDevice();
    known_files.clear();
    if (subsystem_started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_started = false;
    open_failed = false;
    StopAudioHelper();
}

int32_t sndPlaySound(const char* path, uint32_t flags)
{
    if (!path || !*path || (flags & SND_PURGE)) {
        if (!path || !*path || (playing_path == path && EffectPlaying()))
            StopEffect();
        return 1;
    }
    if ((flags & SND_NOSTOP) && EffectPlaying())
        return 0;
    StopEffect();
    Samples samples = EffectSamples(path);
    if (!samples || samples->empty())
        return 0;  // a missing or unplayable file is silence
    play_call_counter = SDL_GetPerformanceCounter();
    if (!StartOpening())
        return 0;
    bool loop = (flags & SND_ASYNC) && (flags & SND_LOOP);
    {
        StateGuard guard;
        voice = Voice{samples, 0, loop, false, false};
    }
    // A device that opens at once has taken the effect when the call returns.
    if (!AwaitOpening(OPEN_WAIT_MS) && !ReadVoice().playing)
        return 0;
    playing_path = path;
    playing_loops = loop;
    uint32_t length_ms = PlayingTimeMs(samples);
    busy_until = SDL_GetTicks() + length_ms;
    if (!(flags & SND_ASYNC))
        AwaitSyncEffect(length_ms);
    return 1;
}

int32_t SoundRestDueMs()
{
    bool open = false;
    {
        StateGuard guard;
        open = device != 0;
    }
    if (!open || playing_loops)
        return -1;
    int32_t left = int32_t(busy_until + REST_AFTER_MS - SDL_GetTicks());
    return left < 0 ? 0 : left;
}

void RestSoundDeviceIfDue()
{
    if (SoundRestDueMs() != 0)
        return;
    // Its thread plays nothing from now on; the helper closes it, since the
    // close waits for that thread and for the sound given to it to drain.
    SDL_AudioDeviceID rested = 0;
    {
        StateGuard guard;
        rested = resting_device = device;
        device = 0;
        voice = Voice{};
    }
    playing_path.clear();
    playing_loops = false;
    GiveToAudioHelper([rested] { CloseRestedDevice(rested); });
}

int64_t LastCallToFirstSampleUs()
{
    uint64_t first = first_sample_counter;
    if (first < play_call_counter)
        return -1;
    return int64_t((first - play_call_counter) * 1000000 / SDL_GetPerformanceFrequency());
}

bool SoundDeviceOpen()
{
    StateGuard guard;
    return device != 0 || opening;
}

int32_t SoundOpenAttempts()
{
    return open_attempts;
}

int32_t SoundDecodeAttempts()
{
    return decode_attempts;
}
