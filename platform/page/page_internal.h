// What the page backend's files share.
#pragma once
#include <string>

// Whether the game's window is open (input is taken only then).
bool PageWindowOpen();

// The game is about to play the effect file at `path`: the page, which
// makes its effects itself after its first picture (effect_files.cpp),
// makes this one at once if it has not come to it yet.
void EffectFileWanted(const std::string& path);
