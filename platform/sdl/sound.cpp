// The voice of the sound call (platform/front/device.h) on SDL's own audio
// device.
//
// Every effect is converted once to the one format the device is opened
// with, so a replay only points the voice at its samples and the call
// returns at once. The device is closed when no
// effect has played for a while (its thread would otherwise wake about 43
// times a second writing silence) and opened again by the next effect.
// Opening and closing the device are left to the audio helper
// (audio_helper.h): an effect is given to the voice at once and plays from
// its first sample as soon as the device runs, and the game goes on meanwhile.
#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "platform/front/device.h"
#include "platform/sdl/audio_helper.h"
#include "platform/sdl/platform_differences.h"
#include "platform/sdl/quiet_audio.h"
#include "platform/sdl/sound_device.h"

namespace {

// The format of the effect files, so that they need no conversion; SDL
// converts to whatever the hardware takes.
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
// At the end: how long a chime may wait for its device to open, and the
// audio helper for its last job, so that the game ends within a second
// after its chime whatever the device does.
constexpr uint32_t END_OPEN_WAIT_MS = 500;
constexpr uint32_t END_HELPER_WAIT_MS = 500;
// Larger converted effects are not kept: they play as silence.
constexpr int64_t CONVERTED_LIMIT = 32 * 1024 * 1024;
// How long a move of the sound tests' clock waits for the audio helper to
// do what has come due.
constexpr uint32_t SOUND_CATCH_UP_MS = 5000;

typedef std::shared_ptr<const std::vector<Uint8>> Samples;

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
// The effects in the device's format, by their id; null for one that cannot
// be converted.
std::map<int32_t, Samples> converted;
uint32_t playing_length_ms = 0;
// Until this reading of the clock the voice may still be sounding.
uint32_t busy_until = 0;
std::atomic<uint64_t> play_call_counter{0};
int32_t open_attempts = 0;
std::atomic<uint64_t> first_sample_counter{0};
// What the sound tests have moved the clock on by (SoundClockMs).
std::atomic<uint32_t> clock_advanced_ms{0};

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
    if (!subsystem_started) {
        // The game never asks which audio devices there are. SDL would post
        // an event for each device it finds, from this thread (and from its
        // sound server's thread on a later change), and wake the main
        // thread's wait through its window; at the end the window may be
        // gone by the time that wake-up reaches it, which Xlib takes as a
        // fatal error.
        SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
        SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
        subsystem_started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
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
            open_failed_at = SoundClockMs();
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
        if (open_failed && SoundClockMs() - open_failed_at < RETRY_AFTER_MS)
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

// The audio helper's job after the rest of the device `rested` at the
// clock's `rested_at`: closes it once it has rested a while, unless an
// effect took it again (at once where the job is not done by a thread of
// its own).
void CloseRestedDevice(SDL_AudioDeviceID rested, uint32_t rested_at)
{
    {
        StateGuard guard;
        while (OnAudioHelperThread()) {
            uint32_t waited = SoundClockMs() - rested_at;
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

// The samples of an effect in the device's format, null when they cannot be
// converted or are too large.
Samples Convert(const WavSamples& wav)
{
    const std::vector<int16_t>& samples = wav.samples;
    const size_t length = samples.size() * sizeof samples[0];
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, wav.rate, DEVICE_FORMAT, DEVICE_CHANNELS, DEVICE_RATE);
    if (built < 0 || int64_t(length) * (cvt.needed ? cvt.len_mult : 1) > CONVERTED_LIMIT)
        return nullptr;
    const Uint8* bytes = reinterpret_cast<const Uint8*>(samples.data());
    if (!cvt.needed)
        return std::make_shared<std::vector<Uint8>>(bytes, bytes + length);
    std::vector<Uint8> work(length * size_t(cvt.len_mult));
    SDL_memcpy(work.data(), bytes, length);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt % FRAME_BYTES != 0)
        return nullptr;
    work.resize(size_t(cvt.len_cvt));
    work.shrink_to_fit();
    return std::make_shared<std::vector<Uint8>>(std::move(work));
}

Samples ConvertedOnce(const EffectSamples& effect)
{
    auto known = converted.find(effect.id);
    if (known == converted.end())
        known = converted.emplace(effect.id, Convert(effect.wav)).first;
    return known->second;
}

uint32_t PlayingTimeMs(const Samples& samples)
{
    return uint32_t(uint64_t(samples->size()) * 1000 / (uint64_t(FRAME_BYTES) * DEVICE_RATE));
}

}  // namespace

bool OpenVoice()
{
    return StartOpening() && AwaitOpening(-1);
}

bool VoiceMayPlay()
{
    // A device that cannot open is found out by the play itself.
    return true;
}

void EffectFileWanted(const std::string&)
{
    // The desktop's effect files are made by the build.
}

bool PlayOnVoice(const EffectSamples& effect, bool loop)
{
    Samples samples = ConvertedOnce(effect);
    if (!samples || samples->empty())
        return false;
    play_call_counter = SDL_GetPerformanceCounter();
    if (!StartOpening())
        return false;
    {
        StateGuard guard;
        voice = Voice{samples, 0, loop, false, false};
    }
    // A device that opens at once has taken the effect when the call returns.
    if (!AwaitOpening(OPEN_WAIT_MS) && !ReadVoice().playing)
        return false;
    playing_length_ms = PlayingTimeMs(samples);
    busy_until = SoundClockMs() + playing_length_ms;
    return true;
}

bool VoicePlaying()
{
    return ReadVoice().playing;
}

void StopVoice()
{
    {
        StateGuard guard;
        voice = Voice{};
    }
    busy_until = SoundClockMs();
}

// No longer than the effect's length (and a little) from its first sample,
// so that the time a device takes to open or to warm up is not taken from
// the effect. Still playing past its length is a stalled device: stopped.
void AwaitVoice(int32_t limit_ms)
{
    const uint32_t start = SoundClockMs(), stall_ms = playing_length_ms + 500;
    uint32_t first_sample = 0;
    bool heard = false;
    for (;;) {
        VoiceNow now = ReadVoice();
        uint32_t time = SoundClockMs();
        if (now.started && !heard) {
            heard = true;
            first_sample = time;
        }
        if (!now.playing || time - start >= uint32_t(limit_ms) || (heard && time - first_sample >= stall_ms))
            break;
        SDL_Delay(1);
    }
    VoiceNow after = ReadVoice();
    if (!(after.playing && heard && SoundClockMs() - first_sample < stall_ms))
        StopVoice();
}

// A chime whose device has not opened after a moment may never be heard.
void AwaitVoiceAtEnd(int32_t limit_ms)
{
    uint32_t start = SDL_GetTicks();
    for (;;) {
        VoiceNow now = ReadVoice();
        uint32_t waited = SDL_GetTicks() - start;
        if (!now.playing || waited >= uint32_t(limit_ms) || (!now.started && waited >= END_OPEN_WAIT_MS))
            break;
        SDL_Delay(5);
    }
}

void CloseVoice()
{
    // A rested device is closed now rather than after its while; then the
    // helper's last job is awaited, and a device it opened closed too. A
    // helper that does not come back (a sound server that takes the
    // connection and never answers) is left to the end of the process, and
    // nothing of SDL's audio is touched again: the game ends all the same.
    CloseDevice();
    if (!WaitForAudioHelper(END_HELPER_WAIT_MS)) {
        AbandonAudioHelper();
        return;
    }
    CloseDevice();
    converted.clear();
    if (subsystem_started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_started = false;
    open_failed = false;
    StopAudioHelper();
}

int32_t SoundRestDueMs()
{
    {
        // A loop keeps the device awake.
        StateGuard guard;
        if (!device || (voice.samples && voice.loop))
            return -1;
    }
    int32_t left = int32_t(busy_until + REST_AFTER_MS - SoundClockMs());
    return left < 0 ? 0 : left;
}

void RestSoundDeviceIfDue()
{
    if (SoundRestDueMs() != 0)
        return;
    // Its thread plays nothing from now on; the helper closes it, since the
    // close waits for that thread and for the sound given to it to drain.
    SDL_AudioDeviceID rested = 0;
    uint32_t rested_at = SoundClockMs();
    {
        StateGuard guard;
        rested = resting_device = device;
        device = 0;
        voice = Voice{};
    }
    GiveToAudioHelper([rested, rested_at] { CloseRestedDevice(rested, rested_at); });
}

int64_t LastCallToFirstSampleUs()
{
    uint64_t first = first_sample_counter, call = play_call_counter;
    if (call == 0 || first < call)
        return -1;
    return int64_t((first - call) * 1000000 / SDL_GetPerformanceFrequency());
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

uint32_t SoundClockMs()
{
    return SDL_GetTicks() + clock_advanced_ms;
}

void AdvanceSoundClock(uint32_t ms)
{
    {
        StateGuard guard;
        clock_advanced_ms += ms;
        SDL_CondBroadcast(StateChanged());
    }
    WaitForAudioHelper(SOUND_CATCH_UP_MS);
}
