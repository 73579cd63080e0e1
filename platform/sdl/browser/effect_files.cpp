// The six effect sounds, made by the page itself before the game starts:
// the same generator that the build runs (tools/effect_sounds.cpp), so the
// sound folder holds the same bytes as the build's files, and the page
// downloads a few numbers instead of some 300 KB of sound. web/glimbo_pre.js
// calls this once the runtime is up, before main().
#include <cerrno>
#include <cstdio>
#include <emscripten.h>
#include <string>
#include <sys/stat.h>

#include "platform/files.h"
#include "tools/effect_sounds.h"

namespace {

// The sound folder inside the game's folder (PrepareSoundDirectory keeps it).
const char* const SOUND_FOLDER = "SOUNDS";

bool MakeFolder(const std::string& path)
{
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

}  // namespace

// Returns 0, or the negated error code of the first file that could not be
// written; the page says what failed, and the game starts without sound.
extern "C" EMSCRIPTEN_KEEPALIVE int GlimboMakeEffectFiles()
{
    std::string data = GameDataDirectory();
    std::string folder = data + SOUND_FOLDER;
    if (!MakeFolder(data.substr(0, data.size() - 1)) || !MakeFolder(folder))
        return -errno;
    for (const EffectSound& effect : EffectSounds()) {
        std::string path = folder + "/" + effect.name;
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return -errno;
        bool written = std::fwrite(effect.bytes.data(), 1, effect.bytes.size(), file) == effect.bytes.size();
        int error = written ? 0 : errno;
        if (std::fclose(file) != 0 && error == 0)
            error = errno;
        if (!written || error != 0)
            return -(error != 0 ? error : EIO);
    }
    return 0;
}
