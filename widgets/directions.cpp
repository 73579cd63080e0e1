// How to play, in a message box; opened during a game it is also the pause.
#include "widgets/directions.h"

#include <cstdint>
#include <string>

#include "shell/game_state.h"
#include "widgets/message_box.h"

void ShowDirections()
{
    std::string text = "How to Play Glimbo||";
    if (GameState.game_running)
        text = GAME_PAUSED_BANNER + text;
    text += "The object of Glimbo is to return|";
    text += "the tiles to their proper numerical|";
    text += "order in the least amount of time.||";
    int32_t result = 0;
    std::string entry;
    ShowMessageBox(text, 1, "OK", 0, result, entry);
}
