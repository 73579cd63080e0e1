// The two places of the game's files in the browser: the effects are made by
// the page into the game's folder once its first picture shows
// (effect_files.cpp), GLIMBO.CFG is loaded from the page's IndexedDB storage
// before the game starts and copied back after each save (glimbo_pre.js).
#include "platform/files.h"

std::string GameDataDirectory()
{
    return "/glimbo/";
}

std::string GameSaveDirectory()
{
    return "/save/";
}
