// The simple sound call in the page: one voice on the page's Web Audio
// (glimbo_pre.js). Each effect file is decoded once (its samples handed
// to the page, which keeps them as an audio buffer) and decoded again only
// when the file changes. The page makes its audio context at the first
// effect after the player's first click, tap or key: before that a page may
// not sound anyway, and an effect is silence. The page lets the context rest
// while no effect plays.
#include "platform/sound.h"

#include <emscripten.h>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/page/page_internal.h"
#include "platform/shared/wav_samples.h"

namespace {

// Larger effect files are not loaded: they play as silence.
constexpr int64_t EFFECT_FILE_LIMIT = 16 * 1024 * 1024;

EM_JS(int, PageAudioReady, (), { return glimboAudioReady() ? 1 : 0; });
EM_JS(int, PagePlayEffect, (int id, const int16_t* samples, int count, int rate, int loop),
      { return glimboPlayEffect(id, samples, count, rate, Boolean(loop)); });
EM_JS(int, PageEffectPlaying, (), { return glimboEffectPlaying() ? 1 : 0; });
EM_JS(void, PageStopEffect, (), { glimboStopEffect(); });
EM_ASYNC_JS(void, PageAwaitEffect, (int limit_ms), { await glimboAwaitEffect(limit_ms); });
EM_JS(void, PageCloseAudio, (), { glimboCloseAudio(); });

// A file as it was when it was decoded, or found undecodable (no samples):
// it is not read again until its size or time changes. `id` names its
// samples to the page, which keeps each only once.
struct KnownFile {
    int64_t size = 0;
    int64_t mtime_ns = 0;
    int32_t id = 0;
    WavSamples wav;
};

std::map<std::string, KnownFile> known_files;
int32_t next_id = 1;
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
const KnownFile* Effect(const std::string& path)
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
        file.id = next_id++;
        std::vector<uint8_t> bytes;
        if (size <= EFFECT_FILE_LIMIT && ReadWholeFile(path, size, bytes))
            DecodeWav(bytes.data(), bytes.size(), file.wav);
        known = known_files.insert_or_assign(path, std::move(file)).first;
    }
    return known->second.wav.samples.empty() ? nullptr : &known->second;
}

bool EffectPlaying()
{
    return PageEffectPlaying() != 0;
}

void StopEffect()
{
    PageStopEffect();
    playing_path.clear();
    playing_loops = false;
}

}  // namespace

bool OpenSoundSystem()
{
    return PageAudioReady() != 0;
}

void CloseSoundSystem(int32_t limit_ms)
{
    // The sound of the last command (the quit chime) is heard to its end; a
    // loop would never end and is cut off.
    if (EffectPlaying() && !playing_loops)
        PageAwaitEffect(limit_ms);
    StopEffect();
    PageCloseAudio();
    known_files.clear();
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
    // Before the player's first input no effect can sound: none is made or
    // decoded for it.
    if (!PageAudioReady())
        return 0;
    EffectFileWanted(path);
    const KnownFile* effect = Effect(path);
    if (!effect)
        return 0;  // a missing or unplayable file is silence
    bool loop = (flags & SND_ASYNC) && (flags & SND_LOOP);
    const WavSamples& wav = effect->wav;
    if (!PagePlayEffect(effect->id, wav.samples.data(), int32_t(wav.samples.size()), wav.rate, loop ? 1 : 0))
        return 0;
    playing_path = path;
    playing_loops = loop;
    // A Sync effect holds the caller until it ends, at most
    // SND_SYNC_LIMIT_MS; the rest of a longer one plays on.
    if (!(flags & SND_ASYNC))
        PageAwaitEffect(SND_SYNC_LIMIT_MS);
    return 1;
}
