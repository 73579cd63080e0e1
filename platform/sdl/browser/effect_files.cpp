// The six effect sounds, made by the page itself once the game runs: with
// the generator that the build runs (resources/sounds/effect_sounds.cpp), so the
// sound folder holds the same bytes as the build's files, and the page
// downloads a few numbers instead of some 300 KB of sound. web/glimbo_pre.js
// calls this once the game's first picture is on the screen, while the game
// waits for the player.
#include <cerrno>
#include <cstdint>
#include <emscripten.h>
#include <string>

#include "platform/files.h"
#include "resources/sounds/effect_sounds.h"

namespace {

// The sound folder inside the game's folder (PrepareSoundDirectory keeps it).
const char* const SOUND_FOLDER = "SOUNDS";

int32_t MakeFolder(const std::string& path)
{
    int32_t result = MakeDirectory(path);
    return result == -EEXIST ? 0 : result;
}

int32_t WriteEffect(const std::string& path, const EffectSound& effect)
{
    int32_t handle = CreateNewFile(path);
    if (handle < 0)
        return handle;
    int32_t written = WriteFile(handle, effect.bytes.data(), int32_t(effect.bytes.size()));
    int32_t closed = CloseFile(handle);
    if (written < 0)
        return written;
    if (written != int32_t(effect.bytes.size()))
        return -EIO;
    return closed < 0 ? closed : 0;
}

}  // namespace

// Returns 0, or the negated error code of the first folder or file that
// could not be made; the page says what failed, and the game plays without
// sound.
extern "C" EMSCRIPTEN_KEEPALIVE int32_t GlimboMakeEffectFiles()
{
    std::string data = GameDataDirectory();
    std::string folder = data + SOUND_FOLDER;
    int32_t result = MakeFolder(data.substr(0, data.size() - 1));
    if (result == 0)
        result = MakeFolder(folder);
    for (const EffectSound& effect : EffectSounds()) {
        if (result == 0)
            result = WriteEffect(folder + "/" + effect.name, effect);
    }
    return result;
}
