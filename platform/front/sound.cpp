// The simple sound call over the device's one voice (device.h), the same
// for every real backend: the rules of its flags, the quit chime's, and the
// effect cache. Each effect file is decoded once (platform/shared/
// wav_samples.h) and decoded again only when the file changes.
#include "platform/sound.h"

#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/front/device.h"
#include "platform/front/effect_cache.h"

namespace {

// Larger effect files are not loaded: they play as silence.
constexpr int64_t EFFECT_FILE_LIMIT = 16 * 1024 * 1024;

// A file as it was when it was decoded, or found undecodable (no samples):
// it is not read again until its size or time changes.
struct KnownFile {
    int64_t size = 0;
    int64_t mtime_ns = 0;
    EffectSamples effect;
};

std::map<std::string, KnownFile> known_files;
int32_t next_id = 1;
int32_t decode_attempts = 0;
std::string playing_path;
bool playing_loops = false;

bool ReadWholeFile(const std::string& path, int64_t size, std::vector<uint8_t>& bytes)
{
    int32_t handle = OpenForReading(path);
    if (handle < 0)
        return false;
    bytes.resize(size_t(size));
    int32_t read = ReadFile(handle, bytes.data(), int32_t(size));
    CloseFile(handle);
    return read == int32_t(size);
}

// The effect's samples: decoded on its first play, or again once the file
// has changed; null for silence.
const EffectSamples* Effect(const std::string& path)
{
    int64_t size = 0, mtime_ns = 0;
    // Only a plain file is read: a pipe or a device could block or never end.
    if (FileStamp(path, size, mtime_ns) != 0)
        return nullptr;
    auto known = known_files.find(path);
    if (known == known_files.end() || known->second.size != size || known->second.mtime_ns != mtime_ns) {
        KnownFile file;
        file.size = size;
        file.mtime_ns = mtime_ns;
        file.effect.id = next_id++;
        std::vector<uint8_t> bytes;
        if (size <= EFFECT_FILE_LIMIT) {
            decode_attempts++;
            if (ReadWholeFile(path, size, bytes))
                DecodeWav(bytes.data(), bytes.size(), file.effect.wav);
        }
        known = known_files.insert_or_assign(path, std::move(file)).first;
    }
    return known->second.effect.wav.samples.empty() ? nullptr : &known->second.effect;
}

void StopEffect()
{
    StopVoice();
    playing_path.clear();
    playing_loops = false;
}

}  // namespace

bool OpenSoundSystem()
{
    return OpenVoice();
}

void CloseSoundSystem(int32_t limit_ms)
{
    // The sound of the last command (the quit chime) is heard to its end; a
    // loop would never end and is cut off.
    if (VoicePlaying() && !playing_loops)
        AwaitVoiceAtEnd(limit_ms);
    StopEffect();
    CloseVoice();
    known_files.clear();
}

int32_t sndPlaySound(const char* path, uint32_t flags)
{
    if (!path || !*path || (flags & SND_PURGE)) {
        if (!path || !*path || (playing_path == path && VoicePlaying()))
            StopEffect();
        return 1;
    }
    if ((flags & SND_NOSTOP) && VoicePlaying())
        return 0;
    StopEffect();
    // An effect that cannot sound is neither made nor decoded.
    if (!VoiceMayPlay())
        return 0;
    EffectFileWanted(path);
    const EffectSamples* effect = Effect(path);
    if (!effect)
        return 0;  // a missing or unplayable file is silence
    bool loop = (flags & SND_ASYNC) && (flags & SND_LOOP);
    if (!PlayOnVoice(*effect, loop))
        return 0;
    playing_path = path;
    playing_loops = loop;
    // A Sync effect holds the caller until it ends, at most
    // SND_SYNC_LIMIT_MS; the rest of a longer one plays on.
    if (!(flags & SND_ASYNC))
        AwaitVoice(SND_SYNC_LIMIT_MS);
    return 1;
}

int32_t SoundDecodeAttempts()
{
    return decode_attempts;
}
