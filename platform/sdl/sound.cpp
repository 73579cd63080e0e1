// The simple sound call on SDL2_mixer: one voice, WAV files by name.
//
// The mixer gets a single channel, so every effect that starts cuts off the
// one before it. Each file is decoded once, on its first play, and kept by
// path, so that a replay only hands the decoded samples to the mixer and the
// call returns at once.
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <map>


namespace {

constexpr int EFFECT_CHANNEL = 0;
// The rate and the single channel of the effect files, so that loading them
// needs no conversion.
constexpr int MIXER_RATE = 22050;
constexpr int MIXER_CHANNELS = 1;
constexpr int MIXER_BUFFER_FRAMES = 512;   // about 23 ms from call to sound

bool sound_open = false;
bool open_tried = false;
std::map<std::string, Mix_Chunk*> decoded_files;   // unplayable files are not kept
std::string playing_path;
bool playing_loops = false;

Mix_Chunk* DecodedFile(const std::string& path)
{
    auto known = decoded_files.find(path);
    if (known != decoded_files.end())
        return known->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk)
        decoded_files[path] = chunk;
    return chunk;
}

// Milliseconds the mixer needs to play `chunk` once.
uint32_t PlayingTimeMs(const Mix_Chunk* chunk)
{
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels) || rate <= 0 || channels <= 0)
        return 0;
    uint64_t frame_bytes = uint64_t(SDL_AUDIO_BITSIZE(format) / 8) * uint64_t(channels);
    return uint32_t(uint64_t(chunk->alen) * 1000 / (frame_bytes * uint64_t(rate)));
}

bool EffectPlaying()
{
    return sound_open && Mix_Playing(EFFECT_CHANNEL) != 0;
}

void StopEffect()
{
    Mix_HaltChannel(EFFECT_CHANNEL);
    playing_path.clear();
    playing_loops = false;
}

}  // namespace

bool OpenSoundSystem()
{
    if (sound_open)
        return true;
    open_tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(MIXER_RATE, MIX_DEFAULT_FORMAT, MIXER_CHANNELS, MIXER_BUFFER_FRAMES) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    sound_open = true;
    return true;
}

void CloseSoundSystem(int32_t limit_ms)
{
    if (!sound_open)
        return;
    // The sound of the last command (the quit chime) is heard to its end, as
    // it was when the sound system outlived the program; a loop would never
    // end and is cut off.
    Uint32 start = SDL_GetTicks();
    while (EffectPlaying() && !playing_loops && SDL_GetTicks() - start < Uint32(limit_ms))
        SDL_Delay(5);
    StopEffect();
    for (auto& [path, chunk] : decoded_files)
        Mix_FreeChunk(chunk);
    decoded_files.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sound_open = false;
}

int32_t sndPlaySound(const char* path, uint32_t flags)
{
    // Like the original call, the sound system is found on first use when
    // start-up has not opened it.
    if (!sound_open && !open_tried)
        OpenSoundSystem();
    if (!sound_open)
        return 0;
    if (!path || !*path) {
        StopEffect();
        return 1;
    }
    if (flags & SND_PURGE) {
        if (EffectPlaying() && playing_path == path)
            StopEffect();
        return 1;
    }
    if ((flags & SND_NOSTOP) && EffectPlaying())
        return 0;
    StopEffect();
    Mix_Chunk* chunk = DecodedFile(path);
    if (!chunk)
        return 0;   // a missing or unplayable file is silence
    bool loop = (flags & SND_ASYNC) && (flags & SND_LOOP);
    if (Mix_PlayChannel(EFFECT_CHANNEL, chunk, loop ? -1 : 0) < 0)
        return 0;
    playing_path = path;
    playing_loops = loop;
    if (!(flags & SND_ASYNC)) {
        // Sync: the caller waits for the end, without handling messages. The
        // wait is bounded by the sound's length, so a stalled device cannot
        // hold the game.
        Uint32 limit = PlayingTimeMs(chunk) + 500;
        Uint32 start = SDL_GetTicks();
        while (EffectPlaying() && SDL_GetTicks() - start < limit)
            SDL_Delay(1);
        StopEffect();
    }
    return 1;
}
