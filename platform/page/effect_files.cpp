// The six effect sounds, made by the page itself once the game runs: with
// the generator that the build runs (resources/sounds/effect_sounds.cpp), so the
// sound folder holds the same bytes as the build's files, and the page
// downloads a few numbers instead of some 300 KB of sound. glimbo_pre.js
// calls this once the game's first picture is on the screen, a few
// milliseconds of the making at a time, so that input and painting never
// wait long behind it; an effect the game plays before it is made is made at
// once (EffectFileWanted).
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <emscripten.h>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/front/device.h"
#include "platform/shared/error_text.h"
#include "resources/sounds/effect_sounds.h"

namespace {

// The sound folder inside the game's folder (PrepareSoundDirectory keeps it).
const char* const SOUND_FOLDER = "SOUNDS";
// The making checks the time after each slice of this many samples (well
// under a millisecond on a slow phone).
constexpr int32_t SLICE_SAMPLES = 512;

struct EffectFiles {
    bool started = false;
    bool finished = false;
    std::string folder;
    std::vector<EffectMaker> makers;
    size_t next = 0;  // the first effect not yet written
};

EffectFiles effect_files;

EM_JS(void, TellEffectsFailed, (const char* text),
      { glimboNotice('Cannot make the effect sounds (' + UTF8ToString(text) + '): the game plays without sound'); });

int32_t MakeFolder(const std::string& path)
{
    int32_t result = MakeDirectory(path);
    return result == -EEXIST ? 0 : result;
}

int32_t WriteEffect(const std::string& path, const std::vector<uint8_t>& bytes)
{
    int32_t handle = CreateNewFile(path);
    if (handle < 0)
        return handle;
    int32_t written = WriteFile(handle, bytes.data(), int32_t(bytes.size()));
    int32_t closed = CloseFile(handle);
    if (written < 0)
        return written;
    if (written != int32_t(bytes.size()))
        return -EIO;
    return closed < 0 ? closed : 0;
}

// A failure ends the making: the page says what failed, and the game plays
// without the effects not yet written.
int32_t Failed(int32_t code)
{
    effect_files.finished = true;
    effect_files.makers.clear();
    TellEffectsFailed(ErrorCodeText(code).c_str());
    return code;
}

int32_t Start()
{
    std::string data = GameDataDirectory();
    effect_files.started = true;
    effect_files.folder = data + SOUND_FOLDER;
    effect_files.makers = EffectMakers();
    int32_t result = MakeFolder(data.substr(0, data.size() - 1));
    if (result == 0)
        result = MakeFolder(effect_files.folder);
    return result < 0 ? Failed(result) : 0;
}

// Writes the effect once made; 0, or the failure's code.
int32_t WriteIfMade(EffectMaker& maker)
{
    if (!EffectMade(maker) || maker.bytes.empty())
        return 0;
    int32_t result = WriteEffect(effect_files.folder + "/" + maker.name, maker.bytes);
    std::vector<uint8_t>().swap(maker.bytes);
    return result < 0 ? Failed(result) : 0;
}

bool SameLetters(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
           });
}

}  // namespace

// Makes the effects on for about `budget_ms`: 1 while some are still to be
// made, 0 once all are written, or the negated error code of the first
// folder or file that could not be made.
extern "C" EMSCRIPTEN_KEEPALIVE int32_t GlimboMakeEffectFiles(double budget_ms)
{
    if (effect_files.finished)
        return 0;
    // The first call only starts, so that no call runs long.
    if (!effect_files.started) {
        int32_t started = Start();
        return started < 0 ? started : 1;
    }
    double start = emscripten_get_now();
    std::vector<EffectMaker>& makers = effect_files.makers;
    while (effect_files.next < makers.size()) {
        EffectMaker& maker = makers[effect_files.next];
        bool made = MakeEffectSamples(maker, SLICE_SAMPLES);
        int32_t result = WriteIfMade(maker);
        if (result < 0)
            return result;
        if (made)
            effect_files.next++;
        if (emscripten_get_now() - start >= budget_ms)
            break;
    }
    if (effect_files.next < makers.size())
        return 1;
    effect_files.finished = true;
    makers.clear();
    return 0;
}

void EffectFileWanted(const std::string& path)
{
    // Before the making starts the effect is silence, as it always was
    // before the first picture (the start-up chime).
    if (!effect_files.started || effect_files.finished)
        return;
    std::string name = path.substr(path.find_last_of('/') + 1);
    for (EffectMaker& maker : effect_files.makers) {
        if (!SameLetters(maker.name, name))
            continue;
        while (!MakeEffectSamples(maker, 1 << 20)) {}
        WriteIfMade(maker);
        return;
    }
}
