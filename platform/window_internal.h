// What the window and the message services share.
#pragma once
#include <cstdint>

struct SDL_Window;
extern SDL_Window* game_window;
extern bool window_system_started;
// Marks the window surface for fetching again after the window changed.
void ForgetWindowSurface();
