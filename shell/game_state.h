// The program-wide records: the game's state, the latest input and the
// program's identity. Booleans held in integers are -1 for true, 0 for false.
#pragma once
#include <cstdint>
#include <string>

constexpr int32_t TRUE_VALUE = -1;
constexpr int32_t FALSE_VALUE = 0;

struct GameStateRecord {
    int32_t board_size;  // N, 4 to 10; level = N - 3
    int32_t board_top;   // 220 - 20 * N
    int32_t board_left;  // 390 - 20 * N
    int32_t game_running;
    int32_t elapsed_seconds;
    int32_t last_tick_ms;
    int32_t tiles_in_place;
    int32_t quit_requested;
};

struct InputStateRecord {
    int32_t mouse_x;
    int32_t mouse_y;
    int32_t mouse_buttons;  // 1 left held, 2 right held
    int32_t key_char;       // code page 437 character of the key, 0 if none
    int32_t key_scan;       // PC scan code of the key, 0 if none
};

extern GameStateRecord GameState;
extern InputStateRecord InputState;

extern std::string program_name;
extern std::string program_version;
extern std::string release_date;

// Everything back to its value at program start (0 and empty strings).
void ClearProgramState();
