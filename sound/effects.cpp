// Playing an effect: the file beside the program, handed to the sound call.
#include "sound/effects.h"

#include <algorithm>

#include "graphics/display.h"
#include "platform/files.h"
#include "platform/sound.h"

namespace {

constexpr size_t SOUND_PATH_LIMIT = 255;

}  // namespace

void PlayEffect(const std::string& file, EffectMode mode)
{
    // The game names its effects with a backslash ("sounds\slide.wav"); on disk
    // the folder is "SOUNDS" and a file's name may be in either case.
    std::string relative = file;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::string path = ResolvePathIgnoringCase(DataDirectory, relative);
    if (path.size() > SOUND_PATH_LIMIT)
        path.resize(SOUND_PATH_LIMIT);
    sndPlaySound(path.c_str(), static_cast<uint32_t>(mode));
}
