/*
 * Holds the program-wide state and resets it in one call.
 */
#include "shell/game_state.h"

GameStateRecord GameState;
InputStateRecord InputState;

std::string program_name;
std::string program_version;
std::string release_date;

void ClearProgramState()
{
    // Zeroes every field, so board_size must be set before play.
    GameState = GameStateRecord{};
    InputState = InputStateRecord{};
    program_name.clear();
    program_version.clear();
    release_date.clear();
}
