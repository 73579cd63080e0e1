// The simple sound call on SDL's own audio device: one voice, WAV files by
// name.
//
// Every effect is decoded once with SDL's WAV loader and converted to the
// one format the device is opened with, so a replay only points the voice at
// its samples and the call returns at once. The device is closed when no
// effect has played for a while (its thread would otherwise wake about 43
// times a second writing silence) and opened again by the next effect.
#include "platform/sound.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sdl/platform_parts.h"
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

// The one voice, shared with the audio thread under the device lock.
struct Voice {
    Samples samples;
    size_t position;
    bool loop;
    bool finished;
    bool started;  // its first sample has been handed to the device
};

bool subsystem_started = false;
SDL_AudioDeviceID device = 0;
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

void FillDevice(void*, Uint8* stream, int length)
{
    int done = 0;
    if (!DeviceWarmedUp(DEVICE_BUFFER_FRAMES, DEVICE_RATE)) {
        SDL_memset(stream, 0, size_t(length));
        return;
    }
    while (done < length && voice.samples && !voice.finished) {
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

bool OpenDevice()
{
    if (device)
        return true;
    uint32_t now = SDL_GetTicks();
    if (open_failed && now - open_failed_at < RETRY_AFTER_MS)
        return false;
    open_attempts++;
    QuietAudioLibraries();
    if (!subsystem_started)
        subsystem_started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystem_started) {
        SDL_AudioSpec wanted{};
        wanted.freq = DEVICE_RATE;
        wanted.format = DEVICE_FORMAT;
        wanted.channels = DEVICE_CHANNELS;
        wanted.samples = DEVICE_BUFFER_FRAMES;
        wanted.callback = FillDevice;
        SDL_AudioSpec obtained;
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    }
    open_failed = device == 0;
    if (open_failed) {
        open_failed_at = now;
        // A device plugged in later comes with a fresh start of the driver.
        if (subsystem_started)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_started = false;
        return false;
    }
    voice = Voice{};
    ResetDeviceWarmUp();
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void CloseDevice()
{
    if (!device)
        return;
    SDL_CloseAudioDevice(device);
    device = 0;
    voice = Voice{};
    playing_path.clear();
    playing_loops = false;
}

bool EffectPlaying()
{
    if (!device)
        return false;
    SDL_LockAudioDevice(device);
    bool playing = voice.samples && !voice.finished;
    SDL_UnlockAudioDevice(device);
    return playing;
}

void StopEffect()
{
    if (device) {
        SDL_LockAudioDevice(device);
        voice = Voice{};
        SDL_UnlockAudioDevice(device);
    }
    playing_path.clear();
    playing_loops = false;
    busy_until = SDL_GetTicks();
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
    CloseDevice();
    known_files.clear();
    if (subsystem_started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_started = false;
    open_failed = false;
}

int32_t sndPlaySound(const char* path, uint32_t flags)
{
    if (!path || !*path || (flags & SND_PURGE)) {
        if (device && (!path || !*path || (playing_path == path && EffectPlaying())))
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
    if (!OpenDevice())
        return 0;
    bool loop = (flags & SND_ASYNC) && (flags & SND_LOOP);
    SDL_LockAudioDevice(device);
    voice = Voice{samples, 0, loop, false, false};
    SDL_UnlockAudioDevice(device);
    playing_path = path;
    playing_loops = loop;
    uint32_t length_ms = PlayingTimeMs(samples);
    busy_until = SDL_GetTicks() + length_ms;
    if (!(flags & SND_ASYNC)) {
        // Sync: the caller waits for the end, without handling messages, so
        // the wait is bounded: by the sound's length, against a stalled
        // device, and by a few seconds, against a long file, whose rest then
        // plays on in the background like any Async effect.
        uint32_t limit = std::min(length_ms + 500, uint32_t(SND_SYNC_LIMIT_MS));
        uint32_t start = SDL_GetTicks();
        while (EffectPlaying() && SDL_GetTicks() - start < limit)
            SDL_Delay(1);
        // Still playing past its length is a stalled device: stopped.
        bool plays_on = EffectPlaying() && length_ms >= limit;
        if (!plays_on)
            StopEffect();
    }
    return 1;
}

int32_t SoundRestDueMs()
{
    if (!device || playing_loops)
        return -1;
    int32_t left = int32_t(busy_until + REST_AFTER_MS - SDL_GetTicks());
    return left < 0 ? 0 : left;
}

void RestSoundDeviceIfDue()
{
    if (SoundRestDueMs() == 0)
        CloseDevice();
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
    return device != 0;
}

int32_t SoundOpenAttempts()
{
    return open_attempts;
}

int32_t SoundDecodeAttempts()
{
    return decode_attempts;
}
