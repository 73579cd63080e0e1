// Playing an effect: the file beside the program, handed to the sound call.
#include "sound/effects.h"

#include <algorithm>

#include "graphics/display.h"
#include "platform/files.h"
#include "platform/sound.h"

void PlayEffect(const std::string& file, EffectMode mode)
{
    // The game names its effects with a backslash ("sounds\slide.wav"); on disk
    // the folder is "SOUNDS" and a file's name may be in either case.
    std::string relative = file;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // The whole path, however deep the game's folder: the system says
    // whether it is too long.
    std::string path = ResolvePathIgnoringCase(DataDirectory, relative);
    sndPlaySound(path.c_str(), static_cast<uint32_t>(mode));
}
