// The two places of the game's files in the browser: the effects come packed
// with the page, GLIMBO.CFG lives in the page's IndexedDB storage, mounted
// and loaded before the game starts (web/glimbo_pre.js).
#include "platform/files.h"

std::string GameDataDirectory()
{
    return "/glimbo/";
}

std::string GameSaveDirectory()
{
    return "/save/";
}
