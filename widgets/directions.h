#pragma once
// The first lines of a box opened during a game, which stands still meanwhile.
constexpr const char* GAME_PAUSED_BANNER = "***** GAME PAUSED *****||";

// The instructions box, with the pause banner while a game runs.
void ShowDirections();
